#pragma once
// The packet side of a reader: attached to a SerialPort, it frames what the
// port receives (PacketFramer) and hands each packet on as text (8-bit,
// Latin-1). Without a stop string a packet ends when the line has been
// quiet for idleMilliseconds().
#include "platform/serial/PacketFramer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace pistagem::serial {

class SerialPort;

class DataPacket : public QObject {
    Q_OBJECT
public:
    explicit DataPacket(QObject* parent = nullptr);

    void setPort(SerialPort* port);
    SerialPort* port() const { return port_; }

    QString startString() const { return QString::fromLatin1(framer_.start()); }
    QString stopString() const { return QString::fromLatin1(framer_.stop()); }
    void setStartString(const QString& s) { framer_.setStart(s.toLatin1()); }
    void setStopString(const QString& s) { framer_.setStop(s.toLatin1()); }

    int idleMilliseconds() const { return idle_.interval(); }
    void setIdleMilliseconds(int ms) { idle_.setInterval(ms); }

    // Bytes as the port delivered them (tests of a station feed them here).
    void receive(const QByteArray& data);

Q_SIGNALS:
    void packet(const QString& text);

private:
    void onIdle();

    PacketFramer framer_;
    QPointer<SerialPort> port_;
    QMetaObject::Connection dataConn_, clearConn_;
    QTimer idle_;
};

} // namespace pistagem::serial
