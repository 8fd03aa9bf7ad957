// The command code format, both ways.
#include "stations/comandos/CommandCode.h"

#include "platform/base/Error.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pistagem::stations;

namespace {

// Each helper's printed text against the expected one: the number is padded to four digits after a
// one-character prefix and a space ("S 0001"), a longer number is printed whole ("R 12345"),
// function keys are "F" plus the number with no padding, and a reason is "MD" glued to its code
// with no space.
TEST(CommandCode, PrintedTexts)
{
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        { confirmCode(), "900000" },
        { functionKeyCode(2), "F2" },
        { functionKeyCode(8), "F8" },
        { sexCode(1), "S 0001" },
        { sexCode(2), "S 0002" },
        { ageCode(3), "I 0003" },
        { breedCode(25), "R 0025" },
        { speciesCode(12), "1 0012" },
        { typificationCode(2), "2 0002" },
        { qualityCode(7), "3 0007" },
        { carcassTypificationCode(9999), "4 9999" },
        { breedCode(12345), "R 12345" },
        // the reason sheet prints "MD" + the reason code
        { reasonCode(QStringLiteral("AB")), "MDAB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// The parser takes a code with or without the space ("S0002" reads as sex 2), and gives nullopt
// for anything it cannot map. That covers a function key past 12, a sex other than 1 or 2, a
// letter after the prefix, a sign, a number beyond qint64, "MD" with no reason, and the empty
// string.
TEST(CommandCode, ReadBack)
{
    const struct {
        const char* text;
        std::optional<CommandCode> expected;
    } cases[] = {
        { "900000", CommandCode { CommandKind::Confirm, 0, {} } },
        { "F2", CommandCode { CommandKind::FunctionKey, 2, {} } },
        { "F12", CommandCode { CommandKind::FunctionKey, 12, {} } },
        { "F13", std::nullopt },
        { "S 0001", CommandCode { CommandKind::Sex, 1, {} } },
        { "S0002", CommandCode { CommandKind::Sex, 2, {} } },
        { "S 0003", std::nullopt },
        { "SB0001", std::nullopt }, // never a sex code
        { "I 0003", CommandCode { CommandKind::Age, 3, {} } },
        { "R 0025", CommandCode { CommandKind::Breed, 25, {} } },
        { "1 0012", CommandCode { CommandKind::Species, 12, {} } },
        { "2 0002", CommandCode { CommandKind::Typification, 2, {} } },
        { "3 0007", CommandCode { CommandKind::Quality, 7, {} } },
        { "4 0003", CommandCode { CommandKind::CarcassTypification, 3, {} } },
        { "MDAB", CommandCode { CommandKind::Reason, 0, QStringLiteral("AB") } },
        { "MD", std::nullopt },
        { "I XX", std::nullopt },
        { "I -0005", std::nullopt },
        { "3 99999999999999999999", std::nullopt },
        { "", std::nullopt },
    };
    // Each text in the table is parsed and compared with its case. The message names the text that
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(parseCommandCode(QString::fromLatin1(c.text)), c.expected) << c.text;
    // every printed code reads back as what it selects
    for (const CommandCode& c : { CommandCode { CommandKind::Age, 42, {} }, CommandCode { CommandKind::Quality, 7, {} },
             CommandCode { CommandKind::FunctionKey, 5, {} }, CommandCode { CommandKind::Confirm, 0, {} } })
        EXPECT_EQ(parseCommandCode(formatCommandCode(c)), c);
}

// Formatting throws pistagem::Error for every code whose text would not parse back: negative
// numbers (down to qint64 min), function keys outside 1..12, and sex 3.
TEST(CommandCode, RefusesCodesThatCannotReadBack)
{
    const CommandCode refused[] = {
        { CommandKind::Age, -5, {} },
        { CommandKind::Quality, std::numeric_limits<qint64>::min(), {} },
        { CommandKind::Breed, -1, {} },
        { CommandKind::FunctionKey, 0, {} },
        { CommandKind::FunctionKey, 13, {} },
        { CommandKind::Sex, 3, {} },
    };
    for (const CommandCode& c : refused)
        EXPECT_THROW(formatCommandCode(c), pistagem::Error) << c.number;
    // qint64 max prints in full, 19 digits, and parses back to the same number. So the 20-digit "3
    // 99999999999999999999" above is refused only because it is past this bound.
    EXPECT_EQ(qualityCode(std::numeric_limits<qint64>::max()), "3 9223372036854775807");
    EXPECT_EQ(
        parseCommandCode(qualityCode(std::numeric_limits<qint64>::max()))->number, std::numeric_limits<qint64>::max());
}

} // namespace
