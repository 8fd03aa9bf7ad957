// Reader ports on real pseudo-terminals: settings reach the terminal,
// packets are framed as they arrive, busy and absent ports refuse to open.
#include "platform/serial/DataPacket.h"
#include "platform/serial/PortMap.h"
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialSetupDialog.h"
#include "platform/ui/Prompter.h"
#include "testkit/Pty.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

using namespace pistagem::serial;

namespace {

// Reads the pty's terminal settings through the slave path. It opens read-only and non-blocking,
// without making the terminal the controlling one. When the open fails, the returned termios stays
// value-initialized, with every flag clear.
termios terminalOf(const QString& path)
{
    termios t {};
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        // The result of tcgetattr is not checked; a failed call leaves t as it was.
        tcgetattr(fd, &t);
        ::close(fd);
    }
    return t;
}

// Each test gets a new pseudo-terminal. "COM5" is mapped to its slave path, and the DataPacket
// attached to the port appends every packet it emits to packets.
class ReaderOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port is named "COM5", and only this mapping makes open() reach the pty.
        PortMap::set(QStringLiteral("COM5"), pty.slavePath());
        port.setObjectName(QStringLiteral("ComPortLeitor"));
        port.setPortName(QStringLiteral("COM5"));
        packet.setPort(&port);
        QObject::connect(&packet, &DataPacket::packet, [this](const QString& p) { packets << p; });
    }
    void TearDown() override
    {
        // Resetting PortMap keeps mappings made in one test, such as COM9, from reaching the next.
        port.close();
        PortMap::reset();
    }
    // Runs the event loop until n packets have arrived or 3000 ms pass. On false, the caller's
    // ASSERT_TRUE stops the test instead of comparing a partial list.
    bool waitPackets(int n)
    {
        return QTest::qWaitFor([&] { return packets.size() >= n; }, 3000);
    }

    testkit::Pty pty;
    SerialPort port;
    DataPacket packet;
    QStringList packets;
};

// Needs no device. toQt turns each setting into QSerialPort's enum, and both StopBits::OneAndHalf
// and StopBits::Two become TwoStop.
TEST(SerialPortMapping, EverySettingHasItsQtCounterpart)
{
    using Q = QSerialPort;
    EXPECT_EQ(SerialPort::toQt(Parity::None), Q::NoParity);
    EXPECT_EQ(SerialPort::toQt(Parity::Even), Q::EvenParity);
    EXPECT_EQ(SerialPort::toQt(Parity::Odd), Q::OddParity);
    EXPECT_EQ(SerialPort::toQt(Parity::Mark), Q::MarkParity);
    EXPECT_EQ(SerialPort::toQt(Parity::Space), Q::SpaceParity);
    EXPECT_EQ(SerialPort::toQt(StopBits::One), Q::OneStop);
    EXPECT_EQ(SerialPort::toQt(StopBits::OneAndHalf), Q::TwoStop);
    EXPECT_EQ(SerialPort::toQt(StopBits::Two), Q::TwoStop);
    EXPECT_EQ(SerialPort::toQt(FlowControl::None), Q::NoFlowControl);
    EXPECT_EQ(SerialPort::toQt(FlowControl::Hardware), Q::HardwareControl);
    EXPECT_EQ(SerialPort::toQt(FlowControl::Software), Q::SoftwareControl);
    // Data bits 5 to 8 convert to the QSerialPort value whose integer equals the bit count.
    for (int bits : { 5, 6, 7, 8 })
        EXPECT_EQ(int(SerialPort::toQtDataBits(bits)), bits);
}

TEST_F(ReaderOnPty, SettingsReachTheTerminal)
{
    // A pseudo-terminal holds the rate, the stop bits and the flow control
    // as asked; it keeps 8 data bits without parity whatever is asked, so
    // those two are checked on what the port asked for.
    struct Case {
        qint32 rate;
        speed_t speed;
        int dataBits;
        StopBits stop;
        Parity parity;
        FlowControl flow;
        // Flags expected in the read-back termios: two stop bits set CSTOPB, and so does 1.5.
        // Hardware flow control sets CRTSCTS and software flow control sets IXON.
        bool cstopb, crtscts, ixon;
    } cases[] = {
        { 9600, B9600, 8, StopBits::One, Parity::None, FlowControl::None, false, false, false },
        { 2400, B2400, 7, StopBits::Two, Parity::Even, FlowControl::Hardware, true, true, false },
        { 38400, B38400, 7, StopBits::One, Parity::Odd, FlowControl::Software, false, false, true },
        { 4800, B4800, 5, StopBits::OneAndHalf, Parity::Mark, FlowControl::None, true, false, false },
        { 19200, B19200, 6, StopBits::One, Parity::Space, FlowControl::None, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // Starting from the port's current settings keeps the fields a row does not set, such as
        // the port name.
        SerialSettings s = port.settings();
        s.baudRate = c.rate;
        s.dataBits = c.dataBits;
        s.stopBits = c.stop;
        s.parity = c.parity;
        s.flowControl = c.flow;
        port.setSettings(s);
        // Each row opens the port, checks it and closes it at the end, so every row applies its
        // settings on a fresh open.
        ASSERT_TRUE(port.open()) << port.errorString().toStdString();
        const termios t = terminalOf(pty.slavePath());
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.cstopb);
        EXPECT_EQ(bool(t.c_cflag & CRTSCTS), c.crtscts);
        EXPECT_EQ(bool(t.c_iflag & IXON), c.ixon);
        // Data bits and parity are checked here, on the settings the port kept, not on the
        // terminal.
        EXPECT_EQ(port.settings(), s);
        port.close();
    }
}

// 14400 has no Bxxxx constant. The port still opens, and QSerialPort reports the rate that was
// asked for.
TEST_F(ReaderOnPty, RatesOutsideTheTermiosTableOpenToo)
{
    port.setBaudRate(14400);
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    EXPECT_EQ(port.device().baudRate(), 14400);
}

TEST_F(ReaderOnPty, PacketsSplitAcrossWritesAndSeveralInOneWrite)
{
    // The stop string is set before open so the first bytes read are framed with it.
    packet.setStopString(QStringLiteral("\r"));
    ASSERT_TRUE(port.open());
    pty.send("0005");
    // The 30 ms pause lets the two halves of the first packet arrive as separate reads.
    QTest::qWait(30);
    pty.send("12082025B\r");
    ASSERT_TRUE(waitPackets(1));
    // One write holds two whole packets and the "00" of a third. Two packets come out at once, and
    // "00" waits for "08\r".
    pty.send("0006\r0007\r00");
    ASSERT_TRUE(waitPackets(3));
    pty.send("08\r");
    ASSERT_TRUE(waitPackets(4));
    EXPECT_EQ(packets, (QStringList { "000512082025B", "0006", "0007", "0008" }));
}

TEST_F(ReaderOnPty, StartAndStopStrings)
{
    packet.setStartString(QStringLiteral("\x02"));
    packet.setStopString(QStringLiteral("\x03"));
    ASSERT_TRUE(port.open());
    // "junk" before the start byte is dropped, and "E1" stays pending until the next write brings
    // "23\x03".
    pty.send("junk\x02"
             "E1");
    QTest::qWait(30);
    pty.send("23\x03\x02"
             "E456\x03");
    ASSERT_TRUE(waitPackets(2));
    EXPECT_EQ(packets, (QStringList { "E123", "E456" }));
}

TEST_F(ReaderOnPty, EmptyStartAndStopDeliverARead)
{
    // Without a stop string a read ends when the line goes quiet, so the
    // halves of one read are one packet and two reads are two.
    packet.setIdleMilliseconds(150);
    ASSERT_TRUE(port.open());
    pty.send("982000");
    QTest::qWait(20);
    // 20 ms is shorter than the 150 ms idle, so both halves join into one packet. The next write
    // goes out only after the first packet was delivered, which takes an idle period.
    pty.send("123456789");
    ASSERT_TRUE(waitPackets(1));
    pty.send("982000999");
    ASSERT_TRUE(waitPackets(2));
    EXPECT_EQ(packets, (QStringList { "982000123456789", "982000999" }));
}

// The lamp is bound to the port before opening, so it must follow both the open and the close. The
// spy records every connectedChanged emission.
TEST_F(ReaderOnPty, LampFollowsTheConnectionAndBuffersCanBeEmptied)
{
    SerialLamp lamp;
    lamp.setPort(&port);
    lamp.setHints(QStringLiteral("Leitor Ativado"), QStringLiteral("Leitor Desativado"));
    EXPECT_FALSE(lamp.isLit());
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("Leitor Desativado"));
    QSignalSpy spy(&port, &SerialPort::connectedChanged);
    ASSERT_TRUE(port.open());
    EXPECT_TRUE(lamp.isLit());
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("Leitor Ativado"));
    packet.setStopString(QStringLiteral("\r"));
    pty.send("HALF");
    QTest::qWait(50);
    // "HALF" is waiting for a stop. The expected list holding only "WHOLE" shows clearBuffers left
    // none of it behind.
    port.clearBuffers();
    pty.send("WHOLE\r");
    ASSERT_TRUE(waitPackets(1));
    EXPECT_EQ(packets, QStringList { "WHOLE" });
    port.close();
    EXPECT_FALSE(lamp.isLit());
    // Two emissions in all: true on open and false on close. Setting the stop string and clearing
    // the buffers emit nothing.
    ASSERT_EQ(spy.size(), 2);
    EXPECT_TRUE(spy[0][0].toBool());
    EXPECT_FALSE(spy[1][0].toBool());
}

TEST_F(ReaderOnPty, BusyAndAbsentPortsDoNotOpen)
{
    ASSERT_TRUE(port.open());
    // A second port on the same COM5 while the first still holds it. Its open fails, it stays
    // closed and errorString says why.
    SerialPort other;
    other.setPortName(QStringLiteral("COM5"));
    EXPECT_FALSE(other.open());
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(other.errorString().isEmpty());

    SerialPort absent;
    // COM9 maps to a path that does not exist, so open also fails for an absent device.
    PortMap::set(QStringLiteral("COM9"), QStringLiteral("/dev/pistagem-no-such-device"));
    absent.setPortName(QStringLiteral("COM9"));
    EXPECT_FALSE(absent.open());
}

// Defaults without overrides: COMn maps to /dev/ttyS(n-1) whatever the case, so COM1 gives
// /dev/ttyS0 and com12 gives /dev/ttyS11. Bare names get /dev/ prepended and /dev paths pass
// through. A path with ".." and the empty name both give an empty string.
TEST(PortMap, NamesToDevices)
{
    // Reset first so mappings left by other tests do not change the defaults checked here.
    PortMap::reset();
    EXPECT_EQ(PortMap::device(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(PortMap::device(QStringLiteral("com12")), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(PortMap::device(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(PortMap::device(QStringLiteral("/dev/ttyACM0")), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(PortMap::device(QStringLiteral("../etc/passwd")), QString());
    EXPECT_EQ(PortMap::device(QString()), QString());
    // An override set for COM1 is found by the lowercase "com1" too.
    PortMap::set(QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(PortMap::device(QStringLiteral("com1")), QStringLiteral("/dev/ttyUSB3"));
    PortMap::reset();
}

TEST(SerialSetupDialog, OkGivesThePortTheChosenSettings)
{
    using pistagem::ui::Prompter;
    SerialPort port;
    // Prompter calls this answerer with the prompt, so no user is waited for. It finds the
    // dialog's combo boxes by object name, sets port, rate and parity, and returns Accepted.
    Prompter::setAnswerer([](const pistagem::ui::Prompt& p) {
        auto* d = p.widget;
        d->findChild<QComboBox*>(QStringLiteral("cbPorta"))->setCurrentText(QStringLiteral("COM2"));
        auto* rate = d->findChild<QComboBox*>(QStringLiteral("cbVelocidade"));
        // findText locates the entry by its shown text; setting that index selects it.
        rate->setCurrentIndex(rate->findText(QStringLiteral("4800")));
        auto* par = d->findChild<QComboBox*>(QStringLiteral("cbParidade"));
        par->setCurrentIndex(par->findText(QStringLiteral("Espaço")));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(SerialSetupDialog::configure(port));
    EXPECT_EQ(port.settings().port, QStringLiteral("COM2"));
    EXPECT_EQ(port.settings().baudRate, 4800);
    EXPECT_EQ(port.settings().parity, Parity::Space);
    // The history records each prompt under the dialog's name, so this checks which dialog was
    // shown.
    ASSERT_EQ(Prompter::history().last().dialog, QStringLiteral("SerialSetupDialog"));

    // A rejected dialog makes configure return false and leaves the settings of the accepted run
    // (4800) unchanged.
    Prompter::setAnswerer([](const pistagem::ui::Prompt&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(SerialSetupDialog::configure(port));
    EXPECT_EQ(port.settings().baudRate, 4800);
    // An empty answerer is set back so later tests do not get this one.
    Prompter::setAnswerer({});
}

} // namespace
