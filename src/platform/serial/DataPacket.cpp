/*
 * Passes each arrival from the attached port through the framer and emits the packets it completes
 * as Latin-1 text, while a single-shot timer ends a packet that only idleness can close.
 */
#include "platform/serial/DataPacket.h"

#include "platform/serial/SerialPort.h"

namespace pistagem::serial {

DataPacket::DataPacket(QObject* parent)
    : QObject(parent)
{
    idle_.setSingleShot(true);
    idle_.setInterval(60);
    connect(&idle_, &QTimer::timeout, this, &DataPacket::onIdle);
}

void DataPacket::setPort(SerialPort* port)
{
    if (port_ == port)
        return;
    disconnect(dataConn_);
    disconnect(clearConn_);
    port_ = port;
    // Bytes buffered from the previous port must not join the packets of the new one.
    framer_.reset();
    if (port) {
        dataConn_ = connect(port, &SerialPort::dataReceived, this, &DataPacket::receive);
        clearConn_ = connect(port, &SerialPort::buffersCleared, this, [this] { framer_.reset(); });
    }
}

void DataPacket::receive(const QByteArray& data)
{
    const QList<QByteArray> packets = framer_.feed(data);
    // Each arrival restarts the quiet period, so the timer fires only after a full interval with
    // no bytes.
    if (framer_.flushPending())
        idle_.start();
    else
        idle_.stop();
    QPointer<DataPacket> self(this);
    for (const QByteArray& p : packets) {
        Q_EMIT packet(QString::fromLatin1(p));
        if (!self) // a handler closed the screen
            return;
    }
}

void DataPacket::onIdle()
{
    if (auto p = framer_.flush())
        Q_EMIT packet(QString::fromLatin1(*p));
}

} // namespace pistagem::serial
