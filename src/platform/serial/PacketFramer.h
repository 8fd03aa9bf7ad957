#pragma once
// Cuts a serial byte stream into packets between a start string and a stop
// string. Pure: bytes in, packets out; the reader that owns it decides when
// the line has gone idle.
//
//   start and stop set:  bytes before a start are dropped; the packet runs
//                        from after the start to before the stop; a second
//                        start before the stop restarts the packet.
//   stop only:           every stop ends a packet; whatever came before it
//                        (since the last stop) is the packet.
//   start only:          a packet runs from one start to the next start, or
//                        to the moment the line goes idle (flush()).
//   neither:             a packet is whatever arrived until the line went
//                        idle, so a read split across several arrivals
//                        still comes out whole.
// Start and stop strings are not part of the packet. Empty packets carry
// nothing and are not delivered.
#include <QByteArray>
#include <QList>
#include <optional>

namespace pistagem::serial {

class PacketFramer {
public:
    void setStart(const QByteArray& start);
    void setStop(const QByteArray& stop);
    const QByteArray& start() const { return start_; }
    const QByteArray& stop() const { return stop_; }

    // Takes the bytes of one arrival; returns the packets they completed.
    QList<QByteArray> feed(const QByteArray& data);
    // The line went idle: without a stop string, the open packet ends here.
    std::optional<QByteArray> flush();
    // True while bytes wait that flush() would deliver.
    bool flushPending() const;
    // Drops everything buffered (the reader emptied its buffers).
    void reset();

private:
    QByteArray start_, stop_, buf_;
    bool inPacket_ = false;
};

} // namespace pistagem::serial
