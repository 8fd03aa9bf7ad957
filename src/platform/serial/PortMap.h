#pragma once
// Where a port name of the workstation settings ("COM1") is on this
// machine. The configured map wins; without an entry "COMn" is
// /dev/ttyS<n-1>, a path is itself, and any other plain name (letters,
// digits, '_', '.', '-') is a device under /dev.
//
// The map is configured by the environment variable PISTAGEM_SERIAL_PORTS
// ("COM1=/dev/ttyUSB0;COM3=/dev/ttyACM0"), read at each look-up, or in
// code with set() (tests point names at pseudo-terminals).
#include <QString>

namespace pistagem::serial {

class PortMap {
public:
    // The device path for a port name; empty for an empty or unusable name.
    static QString device(const QString& portName);
    static void set(const QString& portName, const QString& device);
    static void reset();
};

} // namespace pistagem::serial
