#include "platform/serial/PacketFramer.h"

namespace pistagem::serial {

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
}

QList<QByteArray> PacketFramer::feed(const QByteArray& data)
{
    QList<QByteArray> out;
    buf_.append(data);
    for (;;) {
        if (!inPacket_) {
            if (start_.isEmpty()) {
                inPacket_ = true;
            } else {
                const qsizetype i = buf_.indexOf(start_);
                if (i < 0) {
                    // keep only what may be the beginning of a start string
                    const qsizetype keep = qMin<qsizetype>(buf_.size(), start_.size() - 1);
                    buf_ = buf_.right(keep);
                    break;
                }
                buf_.remove(0, i + start_.size());
                inPacket_ = true;
            }
        }
        const qsizetype restart = start_.isEmpty() ? -1 : buf_.indexOf(start_);
        const qsizetype end = stop_.isEmpty() ? -1 : buf_.indexOf(stop_);
        if (!stop_.isEmpty()) {
            if (restart >= 0 && (end < 0 || restart < end)) {
                // a new start before the stop: the unfinished packet is dropped
                buf_.remove(0, restart + start_.size());
                continue;
            }
            if (end < 0)
                break;
            if (end > 0)
                out.append(buf_.left(end));
            buf_.remove(0, end + stop_.size());
            inPacket_ = false;
            continue;
        }
        // no stop string: a start ends the packet before it
        if (restart < 0)
            break;
        if (restart > 0)
            out.append(buf_.left(restart));
        buf_.remove(0, restart + start_.size());
    }
    return out;
}

bool PacketFramer::flushPending() const
{
    return stop_.isEmpty() && inPacket_ && !buf_.isEmpty();
}

std::optional<QByteArray> PacketFramer::flush()
{
    if (!flushPending())
        return std::nullopt;
    QByteArray p = buf_;
    buf_.clear();
    inPacket_ = false;
    return p;
}

} // namespace pistagem::serial
