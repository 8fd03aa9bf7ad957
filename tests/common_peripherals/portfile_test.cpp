// The label-printer port file, byte for byte, in the current folder.
#include "common/PortFile.h"
#include "platform/base/Error.h"
#include "testkit/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pistagem::common::PortFile;

namespace {

// PortFile works in the current folder, so each test switches into a fresh temporary folder and
// switches back in TearDown.
class PortFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
};

// The file is "[PORTA] " followed by the port name, with no line end. It is written one byte per
// character in Latin-1, so "EXPEDIÇÃO" takes nine bytes after the prefix. Reading it back gives
// the same name.
TEST_F(PortFileTest, WrittenAndReadBackByteForByte)
{
    struct Case {
        QString port;
        QByteArray bytes;
    } cases[] = {
        { QStringLiteral("LPT1"), QByteArray("[PORTA] LPT1") },
        { QStringLiteral("\\\\SERVIDOR\\ZEBRA 01"), QByteArray("[PORTA] \\\\SERVIDOR\\ZEBRA 01") },
        { QStringLiteral("EXPEDIÇÃO"), QByteArray("[PORTA] EXPEDI\xC7\xC3O") },
    };
    for (const Case& c : cases) {
        PortFile::write(c.port);
        EXPECT_EQ(PortFile::path(), QDir(dir.path()).absoluteFilePath(QStringLiteral("PORT.INI")));
        EXPECT_EQ(testkit::fileBytes(PortFile::path()), c.bytes);
        EXPECT_EQ(PortFile::read(), c.port);
    }
    // After the longer UNC case, the file holds only the last case's 17 bytes. Each write
    // therefore replaces the old content instead of appending to it.
    EXPECT_EQ(testkit::fileBytes(PortFile::path()).size(), QByteArray("[PORTA] EXPEDI\xC7\xC3O").size());
}

TEST_F(PortFileTest, ReadingTakesTheFirstLineFromItsEighthCharacter)
{
    // With no file, exists is false and read returns an empty name.
    EXPECT_FALSE(PortFile::exists());
    EXPECT_EQ(PortFile::read(), QString());
    struct Case {
        QByteArray content;
        QString port;
    } cases[] = {
        { "[PORTA] COM2\r\n[ComPort]\r\nPort=COM1", QStringLiteral("COM2") },
        { "[PORTA]   TSPRN  ", QStringLiteral("TSPRN") },
        { "[PORTA]", QString() },
        { "", QString() },
        { "XXXXXXXLPT2", QStringLiteral("LPT2") },
    };
    // The first seven characters are skipped without being checked, and the rest of the first line
    // is trimmed. "[PORTA]   TSPRN  " gives "TSPRN", "XXXXXXXLPT2" gives "LPT2", and content of
    // seven characters or fewer gives an empty name.
    for (const Case& c : cases)
        EXPECT_EQ(PortFile::portFrom(c.content), c.port) << c.content.constData();
}

TEST_F(PortFileTest, AFileThatCannotBeWrittenRaises)
{
    // a folder in the file's place cannot be replaced
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PORT.INI")));
    // A file inside the PORT.INI folder keeps that folder from being removed. The write then
    // cannot put a file there and throws pistagem::Error.
    QFile(QDir(dir.path()).filePath(QStringLiteral("PORT.INI/x"))).open(QIODevice::WriteOnly);
    EXPECT_THROW(PortFile::write(QStringLiteral("LPT1")), pistagem::Error);
}

} // namespace
