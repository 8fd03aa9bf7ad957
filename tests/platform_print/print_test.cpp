/*
 * Tests the printing layer: Windows-1252 encoding, mapping port names to a spooler, device or
 * file, writes to ports, running the lp spooler, and the replaceable pause. Several tests change
 * process-wide state (the environment, the port maps, the spooler command, the pause handler) and
 * reset it at the end so later tests start from defaults. The spooler is tested twice: once with
 * shell scripts standing in for lp, and once against a sandboxed CUPS scheduler that the test
 * skips when it cannot start.
 */
#include "platform/base/Environment.h"
#include "platform/base/Error.h"
#include "platform/print/Cp1252.h"
#include "platform/print/Pause.h"
#include "platform/print/PortMap.h"
#include "platform/print/PrinterPort.h"
#include "platform/print/Spooler.h"
#include "platform/serial/PortMap.h"
#include "testkit/CupsSandbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::print;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing file yields a marker that never equals an expected label, so the failure shows
    // plainly in the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper stops only the helper; the calling test then fails when it
    // reads the script's output.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    // The owner-execute bit lets the spooler code start the script as a program.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TEST(Cp1252, EncodesTheWholeCodePageAndReplacesTheRest)
{
    for (int b = 0; b < 256; ++b) {
        // These five byte values are unassigned in Windows-1252, so they are not expected to
        // survive a round trip.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(toCp1252(fromCp1252(one)), one) << "byte " << b;
    }
    EXPECT_EQ(toCp1252(QStringLiteral("Ação €1,5 – “x” Ž")),
        QByteArray("A\xE7\xE3o \x80"
                   "1,5 \x96 \x93x\x94 \x8E"));
    // Outside the code page: a snowman and a character beyond the BMP.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u2603b") + QString::fromUcs4(U"\U0001F404")), QByteArray("a?b?"));
    EXPECT_EQ(fromCp1252(QByteArray("\x80\x99\xFF")), QStringLiteral("€™ÿ"));
}

TEST(PortMap, ResolvesPortNames)
{
    // Entries are separated by semicolons and matched without regard to case: com3 answers COM3
    // and ZEBRA answers Zebra.
    Environment::set(QStringLiteral("PISTAGEM_PRINTER_PORTS"), QStringLiteral("com3=/dev/ttyUSB0; ZEBRA=/dev/usb/lp7"));
    // The map is reset after the variable is set so that resolve picks up these entries.
    PortMap::reset();
    serial::PortMap::set(QStringLiteral("COM5"), QStringLiteral("/dev/ttyACM1"));
    struct Case {
        const char* port;
        PrnMeaning prn;
        PortTarget::Kind kind;
        // Worked mappings: LPTn becomes /dev/usb/lp(n-1) and COMn becomes /dev/ttyS(n-1), so COM12
        // gives ttyS11; a trailing colon is ignored; LPT0 has no device and falls back to a file;
        // PRN follows the PrnMeaning passed in; unknown names and paths are files.
        const char* path;
    } cases[] = {
        { "TSPRN", PrnMeaning::Device, PortTarget::Kind::Spooler, "" },
        { "tsprn", PrnMeaning::Device, PortTarget::Kind::Spooler, "" },
        { "PRN", PrnMeaning::Spooler, PortTarget::Kind::Spooler, "" },
        { "PRN", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/usb/lp0" },
        { "LPT1", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/usb/lp0" },
        { "lpt2:", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/usb/lp1" },
        { "COM1", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/ttyS0" },
        { "COM12", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/ttyS11" },
        { "COM3", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/ttyUSB0" },
        { "COM5", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/ttyACM1" }, // the serial ports' map
        { "Zebra", PrnMeaning::Device, PortTarget::Kind::Device, "/dev/usb/lp7" },
        { "LPT0", PrnMeaning::Device, PortTarget::Kind::File, "LPT0" },
        { "/tmp/etiqueta.txt", PrnMeaning::Device, PortTarget::Kind::File, "/tmp/etiqueta.txt" },
        { "GENERIC", PrnMeaning::Spooler, PortTarget::Kind::File, "GENERIC" },
    };
    for (const Case& c : cases) {
        const PortTarget t = PortMap::resolve(QString::fromUtf8(c.port), c.prn);
        EXPECT_EQ(t.kind, c.kind) << c.port;
        EXPECT_EQ(t.path, QString::fromUtf8(c.path)) << c.port;
    }
    // The environment and both maps are global, so they are restored for the tests that run after
    // this one.
    Environment::reset();
    PortMap::reset();
    serial::PortMap::reset();
}

TEST(PrinterPort, FileIsCreatedOrEmptiedAtEachOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("porta.txt"));
    writeToPort(path, "first label, longer than the second\r\n");
    writeToPort(path, "second\r\n");
    // Only the second, shorter label remains, so each open truncates the file and leaves no tail
    // of the first.
    EXPECT_EQ(readAll(path), QByteArray("second\r\n"));

    // A port kept open takes several writes.
    PrinterPort p(path);
    p.open();
    p.write("a\r\n");
    p.write("b\r\n");
    p.close();
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\r\n"));
}

TEST(PrinterPort, MappedDeviceIsWrittenAndFailuresCarryTheReason)
{
    QTemporaryDir dir;
    PortMap::setDevice(QStringLiteral("LPT3"), dir.filePath(QStringLiteral("lp2")));
    // The mapped name matches in lower case too, and the bytes go to the mapped path rather than a
    // file named lpt3.
    writeToPort(QStringLiteral("lpt3"), "^XA^XZ");
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("lp2"))), QByteArray("^XA^XZ"));
    PortMap::reset();

    try {
        writeToPort(dir.filePath(QStringLiteral("no/such/folder/port")), "x");
        FAIL() << "no error";
    } catch (const Error& e) {
        // The error names the path that could not be opened.
        EXPECT_TRUE(e.message().contains(QStringLiteral("no/such/folder/port"))) << e.what();
    }
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        PortMap::setDevice(QStringLiteral("LPT4"), QStringLiteral("/dev/full"));
        // /dev/full refuses every write, so this checks that a failed write throws, not just a
        // failed open; it runs only where that device exists.
        EXPECT_THROW(writeToPort(QStringLiteral("LPT4"), QByteArray(100, 'x')), Error);
        PortMap::reset();
    }
}

TEST(Spooler, StartsLpWithAnArgumentListAndTheBytesOnItsInput)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("fake-lp"));
    // Records each argument on its own line and the job's bytes, beside
    // itself (whatever the folder's path holds).
    writeScript(script,
        "d=$(dirname \"$0\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/args\"; done\ncat > \"$d/job\"\n");
    SpoolCommand cmd = Spooler::command();
    EXPECT_EQ(cmd.program, QStringLiteral("lp"));
    cmd.program = script;
    Spooler::setCommand(cmd);
    // The label contains shell metacharacters; the job file below receives them unchanged, and the
    // argument list stays fixed, which shows lp is started with separate arguments and no shell.
    writeToPort(QStringLiteral("TSPRN"), "^XA^FDa; rm -rf / $(x)^FS^XZ\r\n");
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("args"))), QByteArray("-s\n-o\nraw\n-t\npistagem\n"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("job"))), QByteArray("^XA^FDa; rm -rf / $(x)^FS^XZ\r\n"));

    // A job the spooler refuses fails with its message.
    const QString refusing = dir.filePath(QStringLiteral("refusing-lp"));
    // This script reads all its input, writes one line to stderr and exits with status 1; the
    // Error message below is exactly that line, without its newline.
    writeScript(refusing, "cat >/dev/null\necho 'lp: Error - no default destination available.' >&2\nexit 1\n");
    cmd.program = refusing;
    Spooler::setCommand(cmd);
    try {
        writeToPort(QStringLiteral("TSPRN"), "x");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("lp: Error - no default destination available."));
    }
    // The spooler command is global, so it goes back to the default for later tests.
    Spooler::resetCommand();
}

TEST(Spooler, RealSchedulerDeliversTheBytesToTheDefaultDestination)
{
    testkit::CupsSandbox cups;
    if (!cups.start())
        GTEST_SKIP() << "CUPS cannot run here: " << cups.why().toStdString();
    const QByteArray label = QStringLiteral("^XA^FO50,50^A0N,40,40^FDCarcaça Nº 0012^FS^XZ\r\n").toUtf8();
    PrinterPort port(QStringLiteral("TSPRN"));
    port.open();
    port.write(label.left(10));
    // The label is written in two pieces, yet one job holding the whole label is expected, so the
    // open-write-close sequence sends a single job.
    port.write(label.mid(10));
    port.close();
    EXPECT_EQ(cups.nextJob(), label) << cups.errorLog().toStdString();
}

TEST(Pause, HandlerReplacesTheSleep)
{
    QList<int> seen;
    // While the handler is set, pause records the delay instead of sleeping.
    setPauseHandler([&](int ms) { seen << ms; });
    pause(200);
    pause(200);
    // An empty handler takes the recording handler out again, so later calls to pause no longer
    // reach this test's list.
    setPauseHandler({});
    EXPECT_EQ(seen, (QList<int> { 200, 200 }));
}
