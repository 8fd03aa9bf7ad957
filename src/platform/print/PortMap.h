#pragma once
// Where a printer port name of the label layouts leads on this machine.
//
//   "TSPRN"                the default destination of the print spooler
//                          (CUPS), raw; "PRN" too where the caller says so
//   LPTn, COMn, PRN        a device: LPTn -> /dev/usb/lp<n-1>,
//                          COMn -> the serial ports' map (serial/PortMap.h:
//                          /dev/ttyS<n-1> unless configured),
//                          PRN -> /dev/usb/lp0; each replaceable here, and
//                          more names can be added
//   any other name         a file of that name
//
// Names are compared without regard to case and a trailing ':' is ignored
// ("lpt1:" is LPT1). The map is configured by the environment variable
// PISTAGEM_PRINTER_PORTS ("LPT1=/dev/usb/lp1;COM3=/dev/ttyUSB0") or by
// setDevice().
#include <QString>

namespace pistagem::print {

enum class PrnMeaning { Device, Spooler };

struct PortTarget {
    enum class Kind { Spooler, Device, File };
    Kind kind = Kind::File;
    QString path; // device or file path; empty for the spooler
};

class PortMap {
public:
    static PortTarget resolve(const QString& port, PrnMeaning prn = PrnMeaning::Device);
    // The device of a mapped name, or empty when the name is not mapped.
    static QString device(const QString& port);

    static void setDevice(const QString& port, const QString& device);
    // Back to the defaults plus the environment's entries.
    static void reset();
};

} // namespace pistagem::print
