// A list bound to one parameter arrives as one array, element for element,
// whatever the elements hold; the statement's text never changes.
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::db;

namespace {

// Runs one statement with the values bound and returns the first column of the first row as text,
// or "<null>" when that value is null, so a null result is not mistaken for an empty string.
QString one(Connection& c, const QString& sql, const QVariantMap& values)
{
    Query q(&c);
    q.setSql(sql);
    q.bind(values);
    q.open();
    return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
}

TEST(ArrayBind, ListsArriveAsArraysElementForElement)
{
    testkit::TestDatabase db;
    auto c = db.connect();
    struct Case {
        const char* what;
        QVariantList list;
        const char* sql;
        QString expected;
    };
    // The numbers case holds 9007199254740993, which is 2^53 + 1 and has no exact double, so its
    // expected text shows the element arrived as an integer. The empty case compares with ANY, so
    // the empty list must work as a number array, and the count is 0.
    const Case cases[] = {
        { "numbers", { 3, 1.5, qlonglong(9007199254740993) }, "SELECT array_to_string(:V, '|')",
            "3|1.5|9007199254740993" },
        { "texts that look like syntax",
            { QStringLiteral("O'X"), QStringLiteral("a,b"), QStringLiteral("{x}"), QStringLiteral("q\"q"),
                QStringLiteral("b\\s"), QStringLiteral("%"), QStringLiteral("NULL"), QStringLiteral(" ") },
            "SELECT string_agg(format('[%s]', v), '') FROM unnest(CAST(:V AS VARCHAR[])) v",
            "[O'X][a,b][{x}][q\"q][b\\s][%][NULL][ ]" },
        { "a null element", { 1, QVariant(), 2 }, "SELECT array_to_string(:V, '|', '-')", "1|-|2" },
        { "dates", { QDate(2026, 1, 31), QDateTime(QDate(2026, 2, 1), QTime(13, 5)) },
            "SELECT array_to_string(:V, '|')", "2026-01-31 00:00:00|2026-02-01 13:05:00" },
        { "empty, compared as a number list", {}, "SELECT count(*) FROM generate_series(1, 3) g WHERE g = ANY(:V)",
            "0" },
        { "membership", { 2, 3 }, "SELECT count(*) FROM generate_series(1, 3) g WHERE g = ANY(:V)", "2" },
    };
    // Every case binds its list under the one name V and passes the case's name into the failure
    // message, so a failure shows which list went wrong.
    for (const Case& k : cases)
        EXPECT_EQ(one(*c, QString::fromUtf8(k.sql), { { QStringLiteral("V"), QVariant(k.list) } }), k.expected)
            << k.what;
    // A string list too.
    EXPECT_EQ(one(*c, QStringLiteral("SELECT cardinality(:V)"),
                  { { QStringLiteral("V"), QStringList { QStringLiteral("a"), QStringLiteral("b") } } }),
        QStringLiteral("2"));
    // bind() skips names the statement does not hold.
    EXPECT_EQ(one(*c, QStringLiteral("SELECT :A + 1"), { { QStringLiteral("A"), 1 }, { QStringLiteral("B"), 2 } }),
        QStringLiteral("2"));
}

} // namespace
