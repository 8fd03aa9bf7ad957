#include "platform/serial/PacketFramer.h"

namespace pistagem::serial {
namespace {

enum class Match { None, Partial, Full };

// Whether `what` begins at `pos` of `buf`: Partial when the buffer ends
// before it could tell (the rest of the buffer is a beginning of it).
Match matchAt(const QByteArray& buf, qsizetype pos, const QByteArray& what)
{
    const qsizetype have = buf.size() - pos;
    const qsizetype n = qMin(have, what.size());
    if (QByteArrayView(buf).sliced(pos, n) != QByteArrayView(what).first(n))
        return Match::None;
    return n == what.size() ? Match::Full : Match::Partial;
}

} // namespace

void PacketFramer::setStart(const QByteArray& start)
{
    if (start != start_) {
        start_ = start;
        reset();
    }
}

void PacketFramer::setStop(const QByteArray& stop)
{
    if (stop != stop_) {
        stop_ = stop;
        reset();
    }
}

void PacketFramer::reset()
{
    buf_.clear();
    inPacket_ = false;
    overflow_ = false;
    scanned_ = 0;
}

void PacketFramer::beginPacket()
{
    inPacket_ = true;
    overflow_ = false;
    scanned_ = 0;
}

QList<QByteArray> PacketFramer::feed(const QByteArray& data)
{
    QList<QByteArray> out;
    buf_.append(data);
    for (;;) {
        if (!inPacket_) {
            if (start_.isEmpty()) {
                beginPacket();
            } else {
                const qsizetype i = buf_.indexOf(start_);
                if (i < 0) {
                    // keep only what may be the beginning of a start string
                    const qsizetype keep = qMin<qsizetype>(buf_.size(), start_.size() - 1);
                    buf_ = buf_.right(keep);
                    break;
                }
                buf_.remove(0, i + start_.size());
                beginPacket();
            }
        }
        // buf_[0, scanned_) is packet content: at none of those positions
        // does a stop or a start begin. Each further position is decided
        // only once enough bytes are in to tell, so the packets do not
        // depend on how the bytes arrive; at one position a stop goes
        // before a start.
        bool ended = false;
        while (scanned_ < buf_.size()) {
            if (!stop_.isEmpty()) {
                const Match m = matchAt(buf_, scanned_, stop_);
                if (m == Match::Partial)
                    return out;
                if (m == Match::Full) {
                    if (!overflow_ && scanned_ > 0)
                        out.append(buf_.left(scanned_));
                    buf_.remove(0, scanned_ + stop_.size());
                    inPacket_ = false;
                    ended = true;
                    break;
                }
            }
            if (!start_.isEmpty()) {
                const Match m = matchAt(buf_, scanned_, start_);
                if (m == Match::Partial)
                    return out;
                if (m == Match::Full) {
                    // with a stop string, a new start drops the unfinished
                    // packet; without one, it ends the packet before it
                    if (stop_.isEmpty() && !overflow_ && scanned_ > 0)
                        out.append(buf_.left(scanned_));
                    buf_.remove(0, scanned_ + start_.size());
                    beginPacket();
                    continue;
                }
            }
            if (++scanned_ > kMaxPacket) {
                // Too long to be a reading: the packet is lost and its bytes
                // are not kept while the line goes on sending it.
                buf_.remove(0, scanned_);
                scanned_ = 0;
                overflow_ = true;
            }
        }
        if (!ended)
            break;
    }
    return out;
}

bool PacketFramer::flushPending() const
{
    return stop_.isEmpty() && inPacket_ && (!buf_.isEmpty() || overflow_);
}

std::optional<QByteArray> PacketFramer::flush()
{
    if (!flushPending())
        return std::nullopt;
    const bool lost = overflow_;
    QByteArray p = buf_;
    reset();
    if (lost || p.isEmpty())
        return std::nullopt;
    return p;
}

} // namespace pistagem::serial
