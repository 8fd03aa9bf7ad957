/*
 * Checks the text routines of U_VANTO7 that need no database: plain substitution, substitution and
 * named-block switching in a query's SQL lines, the digit test, and the station names taken from
 * the ClientName variable or the computer name. The station tests fake both through Environment
 * and reset it after each test.
 */
#include "common/U_VANTO7.h"
#include "platform/base/Environment.h"

#include "testkit/QtPrint.h"

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::common;

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning)
{
    struct Case {
        const char *text, *old, *repl, *expected;
    };
    // Each match is replaced and the scan resumes after it, never inside the replacement: in "aaa"
    // the "aa" at 0 becomes "a" and the last "a" is kept, giving "aa"; an empty search text leaves
    // the text as is, and matching is case-sensitive.
    const Case cases[] = {
        { "aaa", "aa", "a", "aa" },
        { "WHERE 1=1 /*AND*/", "/*AND*/", "AND X = 1", "WHERE 1=1 AND X = 1" },
        { "abcabc", "b", "bb", "abbcabbc" },
        { "abc", "", "x", "abc" },
        { "ABC", "b", "x", "ABC" },
        { "", "a", "b", "" },
        { "xx", "x", "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.old), QString::fromUtf8(c.repl)),
            QString::fromUtf8(c.expected))
            << c.text << " / " << c.old;
}

TEST(SubstituiTextoSQL, WorksLineByLine)
{
    db::Query q;
    // The marker is split over two lines, so only the whole one on the second line is replaced.
    q.sql() << "SELECT 1 FROM DUAL /*A"
            << "ND*/ WHERE 1=1 /*AND*/";
    SubstituiTextoSQL(q, QStringLiteral("/*AND*/"), QStringLiteral("AND X = :X"));
    EXPECT_EQ(q.sql(), (QStringList { "SELECT 1 FROM DUAL /*A", "ND*/ WHERE 1=1 AND X = :X" }));
    // Replacing reparses the parameters, so the inserted :X becomes a parameter.
    EXPECT_TRUE(q.hasParam(QStringLiteral("X")));
}

TEST(AtivaDesativaBlocosSQL, SwitchesNamedBlocks)
{
    struct Case {
        const char* what;
        const char* text;
        QStringList blocks;
        bool activate;
        const char* expected;
    };
    const Case cases[] = {
        { "deactivate", "SELECT 1 /*A(I)*/ AND X = :P /*A(F)*/ FROM DUAL", { "A" }, false,
            "SELECT 1 /*A(R) AND X = **P A(R)*/ FROM DUAL" },
        { "activate", "SELECT 1 /*A(R) AND X = **P A(R)*/ FROM DUAL", { "A" }, true,
            "SELECT 1 /*A(I)*/ AND X = :P /*A(F)*/ FROM DUAL" },
        { "twice under one name", "/*A(I)*/:P/*A(F)*/ x /*A(I)*/:Q/*A(F)*/", { "A" }, false,
            "/*A(R)**PA(R)*/ x /*A(R)**QA(R)*/" },
        { "closing missing", "SELECT /*A(I)*/ :P FROM DUAL", { "A" }, false, "SELECT /*A(I)*/ :P FROM DUAL" },
        { "opening missing", "SELECT :P /*A(F)*/ FROM DUAL", { "A" }, false, "SELECT :P /*A(F)*/ FROM DUAL" },
        { "other names untouched", "/*A(I)*/:P/*A(F)*/ /*B(I)*/:Q/*B(F)*/", { "B", "C" }, false,
            "/*A(I)*/:P/*A(F)*/ /*B(R)**QB(R)*/" },
        { "closing before opening", "/*A(F)*/ :P /*A(I)*/", { "A" }, false, "/*A(F)*/ :P /*A(I)*/" },
        { "already active", "/*A(I)*/:P/*A(F)*/", { "A" }, true, "/*A(I)*/:P/*A(F)*/" },
    };
    for (const Case& c : cases) {
        db::Query q;
        q.setSql(QString::fromUtf8(c.text));
        AtivaDesativaBlocosSQL(q, c.blocks, c.activate);
        EXPECT_EQ(q.sqlText(), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST(AtivaDesativaBlocosSQL, BlocksOverLinesKeepTheirLinesAndParameters)
{
    db::Query q;
    q.sql() << "SELECT 1 FROM DUAL"
            << "/*F(I)*/"
            << "WHERE X = :X"
            << "/*F(F)*/"
            << "AND Y = :Y";
    AtivaDesativaBlocosSQL(q, { QStringLiteral("F") }, false);
    // Marker lines keep their places, so the statement keeps its line count; only X, inside the
    // block, stops being a parameter.
    EXPECT_EQ(q.sql(), (QStringList { "SELECT 1 FROM DUAL", "/*F(R)", "WHERE X = **X", "F(R)*/", "AND Y = :Y" }));
    EXPECT_FALSE(q.hasParam(QStringLiteral("X")));
    EXPECT_TRUE(q.hasParam(QStringLiteral("Y")));
    AtivaDesativaBlocosSQL(q, { QStringLiteral("F") }, true);
    EXPECT_TRUE(q.hasParam(QStringLiteral("X")));
}

TEST(ContemNaoNumerico, AnyCharacterOutsideTheDigits)
{
    const std::pair<const char*, bool> cases[]
        = { { "0123456789", false }, { "12a", true }, { "1 2", true }, { "-1", true }, { "1,5", true }, { "٣", true } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ContemNaoNumerico(QString::fromUtf8(text)), expected) << text;
}

class StationNameTest : public ::testing::Test {
protected:
    // Undoes the faked computer name and variables so other tests see the real environment.
    void TearDown() override { Environment::reset(); }
};

TEST_F(StationNameTest, ClientNameOrComputerName)
{
    // Falling back gives "BALANCA-01-LINH", the computer name uppercased and cut to its first 15
    // characters.
    Environment::setComputerName(QStringLiteral("balanca-01-linha-abate"));
    struct Case {
        std::optional<QString> client;
        const char* station;
        const char* zpl;
    };
    const QString longName = QStringLiteral("terminal-de-abate-16");
    // ClientName is used, uppercased, when the routine accepts it: of the console spellings only
    // lowercase "console" passes, values such as "abc", blank or unset fall back to the computer
    // name, and spaces around an accepted value are kept.
    const Case cases[] = {
        { QStringLiteral("console"), "CONSOLE", "CONSOLE" },
        { QStringLiteral("Console"), "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { QStringLiteral("  Console  "), "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { QStringLiteral("MS Sans Serif"), "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { QStringLiteral("abc"), "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { QStringLiteral(" abc "), "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { QStringLiteral("  "), "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { std::nullopt, "BALANCA-01-LINH", "BALANCA-01-LINH" },
        { QStringLiteral(" caixa "), " CAIXA ", " CAIXA " },
        { QStringLiteral("posto?"), "BALANCA-01-LINH", "POSTO?" },
        { QString::fromUtf8("postoÿ"), "BALANCA-01-LINH", "POSTOÿ" },
        { QString::fromUtf8("estação"), "ESTAçãO", "ESTAçãO" },
        { longName, "TERMINAL-DE-ABATE-16", "BALANCA-01-LINH" },
        { QStringLiteral("posto-quinze-15"), "POSTO-QUINZE-15", "POSTO-QUINZE-15" },
    };
    // NomeEstacao and NomeEstacaoZPL differ: "posto?" and "postoÿ" fall back only in NomeEstacao,
    // a 20-character name is kept whole by NomeEstacao but makes NomeEstacaoZPL fall back, and a
    // 15-character name passes both; only ASCII letters are uppercased, as "ESTAçãO" shows.
    for (const Case& c : cases) {
        Environment::set(QStringLiteral("ClientName"), c.client);
        EXPECT_EQ(NomeEstacao(), QString::fromUtf8(c.station)) << c.client.value_or("<unset>").toStdString();
        EXPECT_EQ(NomeEstacaoZPL(), QString::fromUtf8(c.zpl)) << c.client.value_or("<unset>").toStdString();
    }
}
