#pragma once
// Plays a sound file and sounds the system beep. The module has no audio
// library of its own: a file is played by the first of the desktop's
// command-line players found on PATH (paplay, pw-play, aplay), started
// detached with an argument list. Tests replace both with recorders.
#include <QString>
#include <functional>

namespace pistagem::ui {

class SoundPlayer {
public:
    // True when a player was started for the file.
    static bool play(const QString& path);
    static void beep();

    // Tests
    static void setPlayer(std::function<bool(const QString&)> player);
    static void setBeeper(std::function<void()> beeper);
    static void reset();
};

} // namespace pistagem::ui
