/*
 * Tests SettingsText, the NAME=value text of the session settings. The first test runs a table of
 * cases, each looking up one name in one text. The second checks how lines are split and what
 * contains() accepts.
 */
#include "shell/SettingsText.h"

#include "testkit/QtPrint.h"

#include <gtest/gtest.h>

using pistagem::shell::SettingsText;

namespace {
struct Case {
    const char* what;
    const char* text;
    const char* name;
    const char* expected;
};

// Together the rows fix the lookup rules. Names match in any letter case, but blanks around the
// name count. The value is everything after the first '=', with its blanks kept. The first
// matching line wins, and a missing name gives an empty string.
const Case kCases[] = {
    { "upper case as written", "SERVER NAME=db1\r\nUSER NAME=ana", "SERVER NAME", "db1" },
    { "name in another case", "server name=db1\r\nUser Name=ana", "USER NAME", "ana" },
    { "blanks of the value kept", "PASSWORD=  se cret  \r\n", "PASSWORD", "  se cret  " },
    { "blanks of the name count", " USER NAME=ana", "USER NAME", "" },
    { "further '=' belong to the value", "PASSWORD=a=b==c", "PASSWORD", "a=b==c" },
    { "first line of the name wins", "USER NAME=ana\nUSER NAME=bia", "USER NAME", "ana" },
    { "missing name is empty", "SERVER NAME=db1", "DEFAULT COMPANY", "" },
    { "line without '=' is no name", "USER NAME\nUSER NAME=bia", "USER NAME", "bia" },
    { "bare CR ends a line", "SERVER NAME=db1\rUSER NAME=ana\r", "USER NAME", "ana" },
    { "bare LF ends a line", "SERVER NAME=db1\nUSER NAME=ana", "SERVER NAME", "db1" },
    { "empty value", "DEFAULT COMPANY=\r\n", "DEFAULT COMPANY", "" },
    { "accented text", "USER NAME=joão", "user name", "joão" },
    { "empty text", "", "SERVER NAME", "" },
};
} // namespace

TEST(SettingsText, ValuesFollowTheLineRules)
{
    // The case's description is streamed into each failure, so a failing row is named without
    // stopping the others.
    for (const Case& c : kCases)
        EXPECT_EQ(
            SettingsText(QString::fromUtf8(c.text)).value(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.what;
}

TEST(SettingsText, LinesSplitAtEveryKindOfBreak)
{
    EXPECT_EQ(
        SettingsText(QStringLiteral("A=1\r\nB=2\rC=3\nD=4\r\n")).lines(), (QStringList { "A=1", "B=2", "C=3", "D=4" }));
    // A name with an empty value still counts as present, but a line with no '=' defines no name.
    EXPECT_TRUE(SettingsText(QStringLiteral("a=")).contains(QStringLiteral("A")));
    EXPECT_FALSE(SettingsText(QStringLiteral("a")).contains(QStringLiteral("A")));
}
