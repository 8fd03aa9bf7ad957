// The packet framer against a model that reads the whole stream at once:
// however the bytes are split into arrivals, the packets are the model's.
//
// Input: one byte of lengths (start 0-3, stop 0-3) and repetition, one byte
// that seeds the arrival sizes, the start and stop strings, then the
// stream. Most bytes map onto a four-letter alphabet so that strings meet.
#include "FuzzCheck.h"
#include "platform/serial/PacketFramer.h"

#include <QByteArray>
#include <QList>

using pistagem::serial::PacketFramer;

namespace {

char letter(unsigned char b)
{
    static const char alphabet[] = { '\x02', '\x03', 'a', 'b' };
    return b < 192 ? alphabet[b % 4] : char(b);
}

bool at(const QByteArray& s, qsizetype p, const QByteArray& what)
{
    return !what.isEmpty() && QByteArrayView(s).sliced(p).startsWith(what);
}

// The stream ends inside what may be `what`: the next bytes would tell.
bool undecided(const QByteArray& s, qsizetype p, const QByteArray& what)
{
    return s.size() - p < what.size() && QByteArrayView(what).startsWith(QByteArrayView(s).sliced(p));
}

// The whole stream, with the line going idle at its end: the packets that
// its bytes decide (where they end inside what may be a start or a stop
// string, the packet waits for the next bytes).
QList<QByteArray> model(const QByteArray& start, const QByteArray& stop, const QByteArray& s)
{
    QList<QByteArray> out;
    const qsizetype n = s.size();
    qsizetype p = 0;
    auto open = [&](qsizetype from) -> qsizetype { // the content's first byte, or -1
        if (start.isEmpty())
            return from;
        const qsizetype i = s.indexOf(start, from);
        return i < 0 ? -1 : i + start.size();
    };
    auto deliver = [&](qsizetype b, qsizetype e) {
        if (e > b && e - b <= PacketFramer::kMaxPacket)
            out << s.mid(b, e - b);
    };
    qsizetype begin = open(0);
    if (begin < 0)
        return out;
    p = begin;
    while (p < n) {
        if (at(s, p, stop)) {
            deliver(begin, p);
            begin = open(p + stop.size());
            if (begin < 0)
                return out;
            p = begin;
            continue;
        }
        if (!stop.isEmpty() && undecided(s, p, stop))
            return out; // and no idle ends a packet that has a stop string
        if (at(s, p, start)) {
            if (stop.isEmpty())
                deliver(begin, p);
            begin = p = p + start.size();
            continue;
        }
        if (!start.isEmpty() && undecided(s, p, start))
            break;
        ++p;
    }
    if (stop.isEmpty())
        deliver(begin, n);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int startLen = data[0] % 4, stopLen = (data[0] / 4) % 4, rep = data[0] / 16;
    unsigned seed = data[1];
    size_t i = 2;
    QByteArray start, stop, one;
    for (int k = 0; k < startLen && i < size; ++k)
        start += letter(data[i++]);
    for (int k = 0; k < stopLen && i < size; ++k)
        stop += letter(data[i++]);
    for (; i < size; ++i)
        one += letter(data[i]);
    // long repetitions reach the packet size limit
    const QByteArray stream = rep >= 12 ? one.repeated((rep - 11) * 20) : one;

    const QList<QByteArray> expected = model(start, stop, stream);

    PacketFramer f;
    f.setStart(start);
    f.setStop(stop);
    QList<QByteArray> got;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype len = (seed >> 16) % 9 == 8 ? 4096 : 1 + (seed >> 16) % 8;
        got << f.feed(stream.mid(pos, len));
        FUZZ_CHECK(f.buffered() <= PacketFramer::kMaxPacket + 8);
        pos += len;
    }
    if (auto p = f.flush())
        got << *p;
    FUZZ_CHECK(got == expected);
    return 0;
}
