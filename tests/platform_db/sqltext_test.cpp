/*
 * Checks two text helpers: parseNamedParameters, which rewrites :name placeholders into numbered
 * $n markers and returns the distinct names in order of first use, and Query::setSql, which splits
 * statement text into lines. The parameterized cases copy quoted strings, E'..' strings with
 * backslash escapes, quoted identifiers, line comments, nested block comments, dollar-quoted
 * bodies and :: casts through unchanged. Names match case-insensitively, so :a and :A share $1.
 * The longest name is taken, so :DATA_ABATE is its own parameter.
 */
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using pistagem::db::parseNamedParameters;

// One rewrite case: the input SQL, the text expected back, and the parameter names in $n order,
// each keeping the spelling of its first occurrence.
struct ParamCase {
    const char* sql;
    const char* expected;
    QStringList names;
};

class SqlTextTest : public ::testing::TestWithParam<ParamCase> { };

TEST_P(SqlTextTest, RewritesNamedParameters)
{
    const ParamCase& c = GetParam();
    // The SQL literal is read as UTF-8, and the rewritten text is compared as std::string, so a
    // mismatch prints as readable text.
    const auto parsed = parseNamedParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text.toStdString(), c.expected);
    EXPECT_EQ(parsed.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlTextTest,
    ::testing::Values(
        ParamCase { "select :a, :B from t where x = :A", "select $1, $2 from t where x = $1", { "a", "B" } },
        ParamCase { "select 1 where c = ':x' and d = :y", "select 1 where c = ':x' and d = $1", { "y" } },
        ParamCase { "select 'it''s :no' || :yes", "select 'it''s :no' || $1", { "yes" } },
        ParamCase { "select x::numeric, :p::text", "select x::numeric, $1::text", { "p" } },
        ParamCase { "select 1 -- :c\n, :d", "select 1 -- :c\n, $1", { "d" } },
        ParamCase { "select /* :c */ :d /*A(R) x = **P A(R)*/", "select /* :c */ $1 /*A(R) x = **P A(R)*/", { "d" } },
        ParamCase { "select * from t where k = :1 and j = :1", "select * from t where k = $1 and j = $1", { "1" } },
        ParamCase { "select \"a:b\", :x", "select \"a:b\", $1", { "x" } },
        ParamCase { "do $$ begin v := :x; end $$", "do $$ begin v := :x; end $$", {} },
        ParamCase { "select :DATA, :DATA_ABATE", "select $1, $2", { "DATA", "DATA_ABATE" } },
        ParamCase { "select E'a\\':x', :y", "select E'a\\':x', $1", { "y" } },
        // block comments nest; a dollar tag may hold digits; the E of ELSE
        // does not open an E'..' string
        ParamCase { "select /* a /* b */ :x */ :y", "select /* a /* b */ :x */ $1", { "y" } },
        ParamCase { "select $t1$ :x $t1$, :y", "select $t1$ :x $t1$, $1", { "y" } },
        ParamCase { "select case when a then 'x' ELSE'C:\\' END = :c",
            "select case when a then 'x' ELSE'C:\\' END = $1", { "c" } },
        ParamCase { "select e'\\' :x', :y", "select e'\\' :x', $1", { "y" } }));

// A statement's text is kept as lines, whatever ends them.
TEST(QuerySqlLines, CrLfCrAndLfEachEndALine)
{
    pistagem::db::Query q;
    // Each pair holds raw text and the lines expected from sql(). A trailing terminator gives a
    // final empty line, and empty text still gives one empty line.
    const std::pair<const char*, QStringList> casos[] = {
        { "a\r\nb\rc\nd\n", { "a", "b", "c", "d", "" } },
        { "", { "" } },
        { "\n\r\n\r", { "", "", "", "" } },
        { "select 1", { "select 1" } },
        { "x\n\ny", { "x", "", "y" } },
    };
    for (const auto& [texto, linhas] : casos) {
        q.setSql(QString::fromLatin1(texto));
        EXPECT_EQ(q.sql(), linhas) << texto;
    }
}
