/*
 * Plays a file through a function a test has installed, or else by starting the first command-line
 * player found on PATH. beep likewise goes to an installed function or to the application beep.
 * The installed functions are shared by the whole process and stay until reset.
 */
#include "platform/ui/SoundPlayer.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

namespace pistagem::ui {
namespace {
std::function<bool(const QString&)> g_player;
std::function<void()> g_beeper;

bool playWithDesktopPlayer(const QString& path)
{
    // Only the first player found is tried; its start result is returned even when starting fails.
    for (const char* name : { "paplay", "pw-play", "aplay" }) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (exe.isEmpty())
            continue;
        QStringList args;
        if (qstrcmp(name, "aplay") == 0)
            args << QStringLiteral("-q");
        args << path;
        return QProcess::startDetached(exe, args);
    }
    return false;
}
} // namespace

bool SoundPlayer::play(const QString& path)
{
    return g_player ? g_player(path) : playWithDesktopPlayer(path);
}

void SoundPlayer::beep()
{
    if (g_beeper)
        g_beeper();
    else
        QApplication::beep();
}

void SoundPlayer::setPlayer(std::function<bool(const QString&)> player)
{
    g_player = std::move(player);
}
void SoundPlayer::setBeeper(std::function<void()> beeper)
{
    g_beeper = std::move(beeper);
}
void SoundPlayer::reset()
{
    g_player = nullptr;
    g_beeper = nullptr;
}

} // namespace pistagem::ui
