// The packet framer over a table of cases. Each case feeds arrivals in
// order; "|" in an arrival list marks the line going idle (flush).
#include "platform/serial/PacketFramer.h"

#include <gtest/gtest.h>

using pistagem::serial::PacketFramer;

namespace {

// One table row: the strings handed to setStart and setStop (empty where a case uses one delimiter
// or none), the arrivals fed in order, and the packets expected in the order they come out.
struct FramerCase {
    const char* name;
    QByteArray start, stop;
    QList<QByteArray> arrivals; // "|" = idle
    QList<QByteArray> packets;
};

// Replays a case on a fresh framer, so no state crosses rows. Both strings are set before any byte
// is fed, because changing a string drops what is buffered (see
// ChangingAStringDropsWhatWasBuffered).
QList<QByteArray> run(const FramerCase& c)
{
    PacketFramer f;
    f.setStart(c.start);
    f.setStop(c.stop);
    QList<QByteArray> out;
    for (const QByteArray& a : c.arrivals) {
        // The comparison is against the whole arrival, so a "|" byte inside a longer arrival is
        // fed as data.
        if (a == "|") {
            // flush returns a packet only when one is pending. On an empty buffer, as in "neither,
            // nothing before idle", nothing is added.
            if (auto p = f.flush())
                out << *p;
        } else {
            // feed returns every packet the arrival completes, which may be none or several:
            // "AAA\rBBB\rCC" gives two and keeps "CC".
            out << f.feed(a);
        }
    }
    return out;
}

// Fixture for the table; each kCases row runs as its own test instance.
class FramerTable : public ::testing::TestWithParam<FramerCase> { };

TEST_P(FramerTable, CutsPackets)
{
    const FramerCase& c = GetParam();
    // The case name is streamed so a failing instance names its row. QList equality checks the
    // count, the order and the bytes.
    EXPECT_EQ(run(c), c.packets) << c.name;
}

// The size limit has a sharp bound. Exactly kMaxPacket bytes before the stop are kept, and
// kMaxPacket + 1 are dropped whole. The framer then resumes at the next delimiter, so "\rOK\r"
// after the long run yields only "OK".
const FramerCase kCases[] = {
    { "stop alone, one packet", "", "\r", { "0005120820\r" }, { "0005120820" } },
    { "stop alone, split across arrivals", "", "\r", { "00", "05", "12\r" }, { "000512" } },
    { "stop alone, several in one arrival", "", "\r", { "AAA\rBBB\rCC" }, { "AAA", "BBB" } },
    { "stop alone, rest completed later", "", "\r", { "AAA\rBB", "B\r" }, { "AAA", "BBB" } },
    { "stop string of two bytes split between arrivals", "", "\r\n", { "ABC\r", "\nDEF\r\n" }, { "ABC", "DEF" } },
    { "stop alone, idle does not end a packet", "", "\r", { "ABC", "|", "DEF\r" }, { "ABCDEF" } },
    { "CR stop on CR LF input leaves the LF", "", "\r", { "AB\r\nCD\r\n" }, { "AB", "\nCD" } },
    { "empty packets are not delivered", "", "\r", { "\r\rA\r" }, { "A" } },
    { "start and stop", "\x02", "\x03",
        { "\x02"
          "123\x03" },
        { "123" } },
    { "start and stop, noise before start dropped", "\x02", "\x03",
        { "xx\x02"
          "123\x03yy\x02"
          "45\x03" },
        { "123", "45" } },
    { "start and stop, everything split", "<S>", "<E>", { "<", "S>1", "2<", "E", ">" }, { "12" } },
    { "start and stop, restart before stop", "\x02", "\x03",
        { "\x02"
          "12\x02"
          "34\x03" },
        { "34" } },
    { "start and stop, stop without start ignored", "\x02", "\x03",
        { "12\x03\x02"
          "34\x03" },
        { "34" } },
    { "start alone, next start ends packet", "#", "", { "#AB#CD" }, { "AB" } },
    { "start alone, idle ends packet", "#", "", { "#AB#CD", "|" }, { "AB", "CD" } },
    { "start alone, split then idle", "#", "", { "#A", "B", "|" }, { "AB" } },
    { "start alone, bytes before first start dropped", "#", "", { "zz#AB", "|" }, { "AB" } },
    { "neither, split arrivals form one packet at idle", "", "", { "E12", "345", "|" }, { "E12345" } },
    { "neither, two reads separated by idle", "", "", { "AAA", "|", "BBB", "|" }, { "AAA", "BBB" } },
    { "neither, nothing before idle", "", "", { "|" }, {} },
    // the start string inside the stop string: the packets are the same
    // however the bytes arrive
    { "start inside the stop, one arrival", "\x02", "\x02\x03",
        { "\x02"
          "data\x02\x03" },
        { "data" } },
    { "start inside the stop, stop split", "\x02", "\x02\x03",
        { "\x02"
          "data\x02",
            "\x03" },
        { "data" } },
    { "start inside the stop, a true restart", "\x02", "\x02\x03",
        { "\x02"
          "old\x02",
            "new\x02\x03" },
        { "new" } },
    { "start at the end of the stop, split", "\x03", "\x02\x03",
        { "\x03"
          "ab\x02",
            "\x03" },
        { "ab" } },
    // a packet longer than the limit is lost whole; the next one is read
    { "stop alone, over-long packet dropped", "", "\r", { QByteArray(PacketFramer::kMaxPacket + 1, 'x'), "\rOK\r" },
        { "OK" } },
    { "stop alone, longest packet kept", "", "\r", { QByteArray(PacketFramer::kMaxPacket, 'x'), "\r" },
        { QByteArray(PacketFramer::kMaxPacket, 'x') } },
    { "start and stop, over-long packet dropped", "\x02", "\x03",
        { "\x02", QByteArray(PacketFramer::kMaxPacket + 5, 'x'),
            "\x03\x02"
            "OK\x03" },
        { "OK" } },
    { "start alone, over-long packet dropped at idle", "#", "",
        { "#", QByteArray(PacketFramer::kMaxPacket + 1, 'x'), "|", "#AB", "|" }, { "AB" } },
};

INSTANTIATE_TEST_SUITE_P(Cases, FramerTable, ::testing::ValuesIn(kCases));

// After a start with no stop, 64 arrivals of 16 KiB (1 MiB in all) give no packet. buffered() must
// never pass kMaxPacket + 1 at any point.
TEST(PacketFramer, AReaderThatNeverStopsDoesNotGrowTheBuffer)
{
    PacketFramer f;
    f.setStart("\x02");
    f.setStop("\x03");
    f.feed("\x02");
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(f.feed(QByteArray(16 * 1024, 'x')).isEmpty());
        EXPECT_LE(f.buffered(), PacketFramer::kMaxPacket + 1);
    }
    // The \x03 ends the over-long packet, which is dropped. The \x02 after it opens "1", which is
    // delivered, so the framer recovers.
    EXPECT_EQ(f.feed("\x03\x02"
                     "1\x03"),
        QList<QByteArray> { "1" });
}

// "half" waits under stop "\r". After setStop("\n") only "new" comes out, not "halfnew".
TEST(PacketFramer, ChangingAStringDropsWhatWasBuffered)
{
    PacketFramer f;
    f.setStop("\r");
    EXPECT_TRUE(f.feed("half").isEmpty());
    f.setStop("\n");
    EXPECT_EQ(f.feed("new\n"), QList<QByteArray> { "new" });
}

} // namespace
