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
// nothing and are not delivered. The packets are those of the whole stream,
// however its bytes are split into arrivals (where a stop and a start could
// both begin at one place, the stop counts). A packet that grows beyond
// kMaxPacket bytes is dropped whole, and its bytes are not kept while they
// go on arriving: a reader that never sends its stop string costs no more
// memory than that.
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
    // Bytes held for the packet being read.
    qsizetype buffered() const { return buf_.size(); }

    static constexpr qsizetype kMaxPacket = 64 * 1024;

private:
    void beginPacket();

    QByteArray start_, stop_, buf_;
    bool inPacket_ = false;
    bool overflow_ = false; // the open packet outgrew kMaxPacket
    qsizetype scanned_ = 0; // buf_ bytes known to be packet content
};

} // namespace pistagem::serial
