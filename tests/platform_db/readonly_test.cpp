/*
 * Checks openReadOnly and cloneSettings. openReadOnly opens a Query so that a write made through
 * it fails with DbError. cloneSettings makes a second, unopened connection from the first one's
 * settings. Outside a transaction the read-only open leaves none behind, and the connection stays
 * writable. Inside the caller's transaction it keeps the caller's earlier work and read-write
 * mode. Each test creates ro_t with one row, plus ro_bump, a function that updates it, so a plain
 * SELECT can try to write.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ReadOnly.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::db;

namespace {

class ReadOnlyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.admin(QStringLiteral(
            "CREATE TABLE ro_t (v int); INSERT INTO ro_t VALUES (1); GRANT ALL ON ro_t TO vanto_user; "
            "CREATE FUNCTION ro_bump() RETURNS int LANGUAGE sql AS "
            "'UPDATE ro_t SET v = v + 1 RETURNING v'; GRANT EXECUTE ON FUNCTION ro_bump() TO vanto_user"));
    }
    // The values of all rows in ascending order, comma-joined, e.g. "1,5,6".
    QString v() const { return db.adminValue(QStringLiteral("SELECT string_agg(v::text, ',' ORDER BY v) FROM ro_t")); }

    testkit::TestDatabase db;
    std::unique_ptr<Connection> conn = db.connect();
};

TEST_F(ReadOnlyTest, OutsideATransactionReadsAndRefusesWrites)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT v FROM ro_t"));
    openReadOnly(q);
    EXPECT_EQ(q.value(QStringLiteral("V")).toInt(), 1);
    EXPECT_FALSE(conn->inTransaction());
    q.setSql(QStringLiteral("SELECT ro_bump() X"));
    EXPECT_THROW(openReadOnly(q), DbError);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(v(), QStringLiteral("1"));
    // The connection is still read-write afterwards.
    conn->executeDirect(QStringLiteral("INSERT INTO ro_t VALUES (2)"));
    EXPECT_EQ(v(), QStringLiteral("1,2"));
}

TEST_F(ReadOnlyTest, InsideTheCallersTransactionKeepsItsWorkAndMode)
{
    conn->startTransaction();
    conn->executeDirect(QStringLiteral("INSERT INTO ro_t VALUES (5)"));
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT ro_bump() X"));
    // The refused write must not spoil the caller's transaction: the count still sees the
    // uncommitted 5, and the later insert and commit keep both.
    EXPECT_THROW(openReadOnly(q), DbError);
    q.setSql(QStringLiteral("SELECT count(*) N FROM ro_t"));
    openReadOnly(q);
    EXPECT_EQ(q.value(QStringLiteral("N")).toInt(), 2);
    ASSERT_TRUE(conn->inTransaction());
    conn->executeDirect(QStringLiteral("INSERT INTO ro_t VALUES (6)"));
    conn->commit();
    EXPECT_EQ(v(), QStringLiteral("1,5,6"));
}

TEST_F(ReadOnlyTest, ACloneCommitsApartFromTheOriginalsTransaction)
{
    auto clone = conn->cloneSettings();
    EXPECT_FALSE(clone->isOpen());
    conn->startTransaction();
    conn->executeDirect(QStringLiteral("INSERT INTO ro_t VALUES (7)"));
    clone->open();
    clone->executeDirect(QStringLiteral("INSERT INTO ro_t VALUES (8)"));
    // The clone has its own server session, so it commits outside conn's transaction; the rollback
    // drops 7 and keeps 8.
    EXPECT_NE(clone->serverProcessId(), conn->serverProcessId());
    conn->rollback();
    EXPECT_EQ(v(), QStringLiteral("1,8"));
}

} // namespace
