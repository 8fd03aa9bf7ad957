// Statements the connection keeps parsed on the server: what must not
// change for the caller when a statement is run from the cache.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StatementRecorder.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::db;

namespace {

class PreparedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.admin(QStringLiteral("CREATE TABLE vanto.prep_t (a int); INSERT INTO vanto.prep_t VALUES (1);"
                                " GRANT ALL ON vanto.prep_t TO vanto_user"));
    }
    // The statements the server holds for the connection, read through it
    // by a text of its own each time (so never kept itself).
    QStringList onServer()
    {
        Query q(conn.get());
        q.setSql(QStringLiteral("SELECT /*%1*/ statement FROM pg_prepared_statements ORDER BY statement").arg(++reads));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    QVariant one(const QString& sql, const QVariantMap& values = {})
    {
        Query q(conn.get());
        q.setSql(sql);
        q.bind(values);
        q.open();
        return q.field(0).value();
    }

    testkit::TestDatabase db;
    std::unique_ptr<Connection> conn = db.connect();
    int reads = 0;
};

TEST_F(PreparedTest, TheSameTextWithValuesOfOtherTypesIsAnotherStatement)
{
    // ":v" alone has no type of its own: a number goes as numeric, a date as
    // a timestamp, text as "unknown" (which this context cannot tell, so
    // it is sent again as text). Each kind must keep working once kept.
    const QString sql = QStringLiteral("SELECT :v AS v");
    const QVariant values[] = { QVariant(7), QVariant(QStringLiteral("sete")),
        QVariant(QDateTime(QDate(2026, 3, 1), QTime(8, 0))), QVariant(2.5), QVariant() };
    for (int round = 0; round < 3; ++round)
        for (const QVariant& v : values) {
            const QVariant got = one(sql, { { QStringLiteral("v"), v } });
            if (v.isNull())
                EXPECT_TRUE(got.isNull());
            else
                EXPECT_EQ(got.toString(), v.toString()) << round;
        }
    // numeric, text (unknown), timestamp; the null goes as unknown too
    EXPECT_EQ(conn->preparedCount(), 3);
    // Unknown text that the context types: kept with the type it took.
    const QString cmp = QStringLiteral("SELECT count(*) FROM vanto.prep_t WHERE a = :a");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(one(cmp, { { QStringLiteral("a"), QStringLiteral("1") } }).toInt(), 1);
        EXPECT_EQ(one(cmp, { { QStringLiteral("a"), 2 } }).toInt(), 0);
    }
    try {
        one(cmp, { { QStringLiteral("a"), QStringLiteral("x") } });
        ADD_FAILURE() << "text that is no number";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "22P02");
    }
}

// A statement planned for its values is sent unnamed at every run, so the
// server never settles on one generic plan for it; the same text without
// the flag is kept. (Past the fifth run a kept statement may run with the
// generic plan; one planned for its values never does.)
TEST_F(PreparedTest, AStatementPlannedForItsValuesIsNeverKept)
{
    const QString sql = QStringLiteral("SELECT count(*) FROM vanto.prep_t WHERE a >= :de AND a <= :ate");
    Query porValores(conn.get());
    porValores.setSql(sql);
    porValores.setPlannedForValues(true);
    for (int run = 0; run < 8; ++run) {
        porValores.param(QStringLiteral("de")).setAsInteger(run % 2);
        porValores.param(QStringLiteral("ate")).setAsInteger(run % 2 ? 1000 : 0);
        porValores.open();
        EXPECT_EQ(porValores.field(0).asInteger(), run % 2) << run;
    }
    EXPECT_EQ(conn->preparedCount(), 0);
    EXPECT_TRUE(onServer().isEmpty());
    porValores.setPlannedForValues(false);
    for (int run = 0; run < 2; ++run)
        porValores.open();
    EXPECT_EQ(conn->preparedCount(), 1);
    EXPECT_EQ(onServer().size(), 1);
}

// A benchmark's floor sends the recorded statements again as they went:
// the record says which went kept parsed (from a query's second run on,
// never one planned for its values nor one that is not a query).
TEST_F(PreparedTest, TheRecordSaysWhichStatementsWentKept)
{
    QList<bool> kept;
    setStatementRecorder(*conn, [&kept](const SentStatement& s) { kept << s.kept; });
    const QString sql = QStringLiteral("SELECT count(*) FROM vanto.prep_t WHERE a = :a");
    for (bool forValues : { false, false, false, true }) {
        Query q(conn.get());
        q.setSql(sql);
        q.setPlannedForValues(forValues);
        q.param(QStringLiteral("a")).setAsInteger(1);
        q.open();
    }
    conn->executeDirect(QStringLiteral("SET statement_timeout = 0"));
    conn->executeDirect(QStringLiteral("SET statement_timeout = 0"));
    setStatementRecorder(*conn, {});
    EXPECT_EQ(kept, (QList<bool> { false, true, true, false, false, false }));
}

TEST_F(PreparedTest, OnlyQueriesAreKept)
{
    const struct {
        const char* sql;
        bool kept;
    } cases[] = {
        { "SELECT 1", true },
        { "  -- a note\n /* and /* nested */ one */ (SELECT 2) UNION SELECT 3", true },
        { "with x as (select 4 y) select y from x", true },
        { "VALUES (5)", true },
        { "UPDATE vanto.prep_t SET a = a", true },
        { "SET statement_timeout = 0", false },
        { "SHOW search_path", false },
        { "SELECTED", false },
        { "DO $$ BEGIN PERFORM 1; END $$", false },
        { "CREATE TEMP TABLE IF NOT EXISTS prep_tmp (x int)", false },
    };
    for (const auto& c : cases) {
        const int before = conn->preparedCount();
        for (int i = 0; i < 3; ++i)
            try {
                conn->executeDirect(QString::fromUtf8(c.sql));
            } catch (const DbError&) {
                EXPECT_STREQ(c.sql, "SELECTED"); // a syntax error, never kept
            }
        EXPECT_EQ(conn->preparedCount() - before, c.kept ? 1 : 0) << c.sql;
    }
}

TEST_F(PreparedTest, AStatementAfterItsTableWasAltered)
{
    const QString sql = QStringLiteral("SELECT * FROM vanto.prep_t");
    Query q(conn.get());
    q.setSql(sql);
    for (int i = 0; i < 2; ++i)
        q.open();
    ASSERT_EQ(conn->preparedCount(), 1);
    // Outside a transaction the new columns simply come back.
    db.admin(QStringLiteral("ALTER TABLE vanto.prep_t ADD COLUMN b int DEFAULT 2"));
    q.open();
    EXPECT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.value("B").toInt(), 2);
    // Inside one the server refuses it and the transaction has failed; the
    // caller sees the server's error, and after the rollback all is well.
    conn->startTransaction();
    db.admin(QStringLiteral("ALTER TABLE vanto.prep_t ADD COLUMN c int DEFAULT 3"));
    try {
        q.open();
        ADD_FAILURE() << "kept statement ran with other result columns";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "0A000");
    }
    conn->rollback();
    q.open();
    EXPECT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.value("C").toInt(), 3);
    // A statement whose columns stay the same just runs after the change.
    const QString keep = QStringLiteral("SELECT a FROM vanto.prep_t WHERE a = :a");
    for (int i = 0; i < 2; ++i)
        one(keep, { { QStringLiteral("a"), 1 } });
    conn->startTransaction();
    db.admin(QStringLiteral("ALTER TABLE vanto.prep_t ADD COLUMN d int; CREATE INDEX ON vanto.prep_t (a)"));
    EXPECT_EQ(one(keep, { { QStringLiteral("a"), 1 } }).toInt(), 1);
    conn->commit();
}

TEST_F(PreparedTest, AFailedTransactionKeepsNothingHalfMade)
{
    const QString insert = QStringLiteral("INSERT INTO vanto.prep_t (a) VALUES (:a)");
    conn->startTransaction();
    one(QStringLiteral("SELECT count(*) FROM vanto.prep_t"));
    Query ins(conn.get());
    ins.setSql(insert);
    ins.param("a").setValue(10);
    ins.execSql(); // sent once: not kept yet
    EXPECT_THROW(conn->executeDirect(QStringLiteral("SELECT 1/0")), DbError);
    // the second run would keep it, but the server refuses everything now
    ins.param("a").setValue(11);
    try {
        ins.execSql();
        ADD_FAILURE() << "ran in a failed transaction";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_EQ(conn->preparedCount(), 0);
    conn->rollback();
    for (int a : { 12, 13 }) {
        ins.param("a").setValue(a);
        EXPECT_EQ(ins.execSql(), 1);
    }
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT string_agg(a::text, ',' ORDER BY a) FROM vanto.prep_t")),
        QStringLiteral("1,12,13"));
    // Kept inside a transaction that is rolled back, it stays usable.
    conn->startTransaction();
    for (int a : { 14, 15 }) {
        ins.param("a").setValue(a);
        ins.execSql();
    }
    conn->rollback();
    ins.param("a").setValue(16);
    EXPECT_EQ(ins.execSql(), 1);
    EXPECT_EQ(onServer(), QStringList { QStringLiteral("INSERT INTO vanto.prep_t (a) VALUES ($1)") });
}

TEST_F(PreparedTest, AReconnectOrADroppedStatementStartsAfresh)
{
    const QString sql = QStringLiteral("SELECT a FROM vanto.prep_t WHERE a = :a");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(one(sql, { { QStringLiteral("a"), 1 } }).toInt(), 1);
    ASSERT_EQ(conn->preparedCount(), 1);
    const int pid = conn->serverProcessId();
    db.terminateBackend(pid);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(one(sql, { { QStringLiteral("a"), 1 } }).toInt(), 1);
    EXPECT_NE(conn->serverProcessId(), pid);
    EXPECT_EQ(conn->preparedCount(), 1);
    EXPECT_EQ(onServer().size(), 1);
    // Someone drops every statement of the session behind the cache's back.
    conn->executeDirect(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_EQ(one(sql, { { QStringLiteral("a"), 1 } }).toInt(), 1);
    EXPECT_EQ(onServer().size(), 1);
    conn->close();
    EXPECT_EQ(conn->preparedCount(), 0);
}

TEST_F(PreparedTest, TheLeastRecentlyRunGoBeyondTheLimit)
{
    conn->setPreparedLimit(3);
    auto run = [&](int n) { return one(QStringLiteral("SELECT %1").arg(n)).toInt(); };
    for (int n : { 1, 1, 2, 2, 3, 3, 1, 4, 4, 5, 5 })
        EXPECT_EQ(run(n), n);
    EXPECT_EQ(conn->preparedCount(), 3);
    EXPECT_EQ(onServer(), (QStringList { "SELECT 1", "SELECT 4", "SELECT 5" }));
    conn->setPreparedLimit(1);
    EXPECT_EQ(onServer(), (QStringList { "SELECT 5" }));
    conn->setPreparedLimit(0); // nothing kept from now on
    for (int n : { 6, 6, 6 })
        EXPECT_EQ(run(n), n);
    EXPECT_EQ(conn->preparedCount(), 0);
    EXPECT_TRUE(onServer().isEmpty());
}

} // namespace
