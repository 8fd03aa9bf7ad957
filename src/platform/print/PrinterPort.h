#pragma once
// One use of a label printer port: open, write, close. A file port is
// created or emptied when it opens; a device is written as it is; the
// spooler collects the bytes and submits them as one raw job at close().
// Every failure is a pistagem::Error carrying the system's reason.
#include "platform/print/PortMap.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace pistagem::print {

class PrinterPort {
public:
    explicit PrinterPort(const QString& port, PrnMeaning prn = PrnMeaning::Device);
    ~PrinterPort(); // closes without raising when still open
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    void open();
    void write(const QByteArray& bytes);
    void close();
    bool isOpen() const { return open_; }

    const QString& port() const { return port_; }
    const PortTarget& target() const { return target_; }

private:
    QString port_;
    PortTarget target_;
    bool open_ = false;
    std::unique_ptr<QFile> file_;
    QByteArray job_;
};

// Writes the bytes to the port in one open, write and close.
void writeToPort(const QString& port, const QByteArray& bytes, PrnMeaning prn = PrnMeaning::Device);

} // namespace pistagem::print
