// Reader settings in the ini file: one section per reader, other sections
// and foreign files left alone.
#include "platform/serial/IniFile.h"
#include "platform/serial/SerialSettings.h"
#include "testkit/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistagem::serial;

namespace {

// Puts exactly these bytes in the file, replacing any earlier content. This lets a test start from
// hand-written text, such as CR LF lines or a file that is not ini.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Two sections are stored in one file, then the first is stored again after a change. The bytes
// show sections in the order first stored, keys in a fixed order and a blank line between
// sections. They also show 1.5 written for OneAndHalf and enum names spelled out.
TEST(SerialSettings, StoredSectionReadsBackAndKeepsOtherReaders)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
    SerialSettings leitor;
    leitor.port = QStringLiteral("COM3");
    leitor.baudRate = 4800;
    leitor.dataBits = 7;
    leitor.stopBits = StopBits::OneAndHalf;
    leitor.parity = Parity::Mark;
    leitor.flowControl = FlowControl::Software;
    SerialSettings rfid;
    rfid.port = QStringLiteral("COM4");
    rfid.parity = Parity::Space;
    rfid.flowControl = FlowControl::Hardware;
    ASSERT_TRUE(leitor.store(ini, QStringLiteral("ComPortLeitor")));
    ASSERT_TRUE(rfid.store(ini, QStringLiteral("ComPortRFID")));
    // storing the first again does not disturb the second
    leitor.baudRate = 19200;
    ASSERT_TRUE(leitor.store(ini, QStringLiteral("ComPortLeitor")));

    // The rfid section shows the defaults of the fields it never set: 9600 baud, 8 data bits, 1
    // stop bit.
    EXPECT_EQ(testkit::fileBytes(ini),
        QByteArray("[ComPortLeitor]\nPort=COM3\nBaudRate=19200\nDataBits=7\nStopBits=1.5\n"
                   "Parity=Mark\nFlowControl=Software\n\n[ComPortRFID]\nPort=COM4\n"
                   "BaudRate=9600\nDataBits=8\nStopBits=1\nParity=Space\nFlowControl=Hardware\n"));
    SerialSettings a, b;
    // The section is asked for in lower case and is still found.
    ASSERT_TRUE(a.load(ini, QStringLiteral("comportleitor")));
    ASSERT_TRUE(b.load(ini, QStringLiteral("ComPortRFID")));
    EXPECT_EQ(a, leitor);
    EXPECT_EQ(b, rfid);
}

// load returns false both for a missing file and for a file without the section. In both cases the
// settings keep their defaults (COM1, 9600).
TEST(SerialSettings, MissingFileOrSectionKeepsDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
    SerialSettings s;
    EXPECT_FALSE(s.load(ini, QStringLiteral("ComPort")));
    EXPECT_EQ(s, SerialSettings());
    writeAll(ini, "[Outro]\nPort=COM9\n");
    EXPECT_FALSE(s.load(ini, QStringLiteral("ComPort")));
    EXPECT_EQ(s.port, QStringLiteral("COM1"));
    EXPECT_EQ(s.baudRate, 9600);
}

// The section is found, so load returns true. Each value that does not parse ("fast", 9 data bits,
// 3 stop bits) keeps its default. "odd" in lower case is read as Odd, and CR LF line ends are
// accepted.
TEST(SerialSettings, UnreadableValuesKeepWhatWasThere)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
    writeAll(ini, "[ComPort]\r\nPort=COM2\r\nBaudRate=fast\r\nDataBits=9\r\nStopBits=3\r\nParity=odd\r\n");
    SerialSettings s;
    ASSERT_TRUE(s.load(ini, QStringLiteral("ComPort")));
    EXPECT_EQ(s.port, QStringLiteral("COM2"));
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, StopBits::One);
    EXPECT_EQ(s.parity, Parity::Odd);
}

// Text after the section header makes this not an ini file. load returns false, and store refuses
// without touching the bytes.
TEST(SerialSettings, AFileThatIsNotIniIsNeitherReadNorOverwritten)
{
    // the label-printer port file has the same name in another folder
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PORT.INI"));
    writeAll(path, "[PORTA] LPT1");
    SerialSettings s;
    s.port = QStringLiteral("COM7");
    EXPECT_FALSE(s.load(path, QStringLiteral("ComPort")));
    EXPECT_FALSE(s.store(path, QStringLiteral("ComPort")));
    EXPECT_EQ(testkit::fileBytes(path), QByteArray("[PORTA] LPT1"));
}

// "a" finds "[A]". Port is replaced in place, Extra is kept and the new key New goes at the end of
// that section, before "[B]". The leading comment line stays.
TEST(IniFile, ReplacesOnlyTheGivenKeysOfTheSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeAll(path, "; comment\n[A]\nPort=COM1\nExtra=keep\n[B]\nPort=COM2\n");
    ASSERT_TRUE(IniFile::writeSection(path, QStringLiteral("a"),
        { { QStringLiteral("Port"), QStringLiteral("COM5") }, { QStringLiteral("New"), QStringLiteral("1") } }));
    EXPECT_EQ(testkit::fileBytes(path), QByteArray("; comment\n[A]\nPort=COM5\nExtra=keep\nNew=1\n[B]\nPort=COM2\n"));
}

} // namespace
