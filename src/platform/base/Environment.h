#pragma once
// Environment variables and the computer's name, behind one seam so that
// tests can play a terminal-server client or another workstation.
#include <QString>
#include <optional>

namespace pistagem {

class Environment {
public:
    // An environment variable; a test override wins over the process's.
    static QString value(const QString& name);
    static bool contains(const QString& name);
    // The computer's name: the host name's first label, upper case.
    static QString computerName();

    // Tests
    static void set(const QString& name, const std::optional<QString>& value);
    static void setComputerName(const std::optional<QString>& name);
    static void reset();
};

} // namespace pistagem
