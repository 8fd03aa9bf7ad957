#pragma once
// A real pseudo-terminal pair for serial reader tests: the test writes to
// (and reads from) the master side as the device would; the code under test
// opens the slave path as its serial port.
#include <QByteArray>
#include <QString>

namespace testkit {

class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // e.g. "/dev/pts/7"
    const QString& slavePath() const { return slavePath_; }
    // The device sends these bytes (one write).
    void send(const QByteArray& bytes);
    // What the code under test wrote to the device so far (non-blocking).
    QByteArray received();

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

} // namespace testkit
