// A read sent ahead of its open(): the server runs it while the caller does
// other work, and the open takes its rows, or sends it afresh when what it
// holds may no longer be the answer.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StatementRecorder.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::db;

namespace {

class SendAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.admin(QStringLiteral("CREATE TABLE vanto.ahead_t (a int); INSERT INTO vanto.ahead_t VALUES (1), (2), (3);"
                                " GRANT ALL ON vanto.ahead_t TO vanto_user"));
        setStatementRecorder(*conn, [this](const SentStatement& s) { sent << QString::fromUtf8(s.text); });
    }
    void TearDown() override { setStatementRecorder(*conn, {}); }

    static QList<int> rows(Query& q)
    {
        QList<int> out;
        for (q.first(); !q.eof(); q.next())
            out << int(q.field(0).asInteger());
        return out;
    }
    int timesSent(const QString& text) const { return int(sent.count(text)); }
    // Another statement on the connection while the read is on its way.
    int other()
    {
        Query q(conn.get());
        q.setSql(QStringLiteral("SELECT count(*) FROM vanto.ahead_t"));
        q.open();
        return int(q.field(0).asInteger());
    }

    testkit::TestDatabase db;
    std::unique_ptr<Connection> conn = db.connect();
    QStringList sent;
};

const QString kDesde = QStringLiteral("SELECT a FROM vanto.ahead_t WHERE a >= :a ORDER BY a");
const QString kDesdePg = QStringLiteral("SELECT a FROM vanto.ahead_t WHERE a >= $1 ORDER BY a");

// Sent once, whatever goes out between the send and the open: the first
// run unnamed, then parsed and kept, then run by name.
TEST_F(SendAheadTest, TheOpenTakesTheRowsOfTheReadSentAhead)
{
    for (int round = 1; round <= 3; ++round) {
        Query q(conn.get());
        q.setSql(kDesde);
        q.param(QStringLiteral("a")).setAsInteger(2);
        q.sendAhead();
        EXPECT_EQ(other(), 3);
        q.open();
        EXPECT_EQ(rows(q), (QList<int> { 2, 3 })) << round;
        EXPECT_EQ(timesSent(kDesdePg), round);
    }
    EXPECT_EQ(conn->preparedCount(), 2); // the read and the other statement
}

TEST_F(SendAheadTest, OtherValuesOrATransactionSendItAfresh)
{
    Query q(conn.get());
    q.setSql(kDesde);
    q.param(QStringLiteral("a")).setAsInteger(2);
    q.sendAhead();
    q.param(QStringLiteral("a")).setAsInteger(3);
    q.open();
    EXPECT_EQ(rows(q), QList<int> { 3 });
    EXPECT_EQ(timesSent(kDesdePg), 2);

    // A transaction begun after the send may write what the read answers.
    q.sendAhead();
    conn->startTransaction();
    Query ins(conn.get());
    ins.setSql(QStringLiteral("INSERT INTO vanto.ahead_t VALUES (4)"));
    ins.execSql();
    q.open();
    EXPECT_EQ(rows(q), (QList<int> { 3, 4 }));
    EXPECT_EQ(timesSent(kDesdePg), 4);
    // Inside one nothing goes ahead: the open sends it.
    q.sendAhead();
    EXPECT_EQ(timesSent(kDesdePg), 4);
    q.open();
    EXPECT_EQ(rows(q), (QList<int> { 3, 4 }));
    EXPECT_EQ(timesSent(kDesdePg), 5);
    conn->rollback();
    q.open();
    EXPECT_EQ(rows(q), QList<int> { 3 });
}

// A read that fails, or whose connection is lost on its way, troubles no
// statement in between: its open sends it again and meets what any
// statement meets.
TEST_F(SendAheadTest, AFailedReadIsSentAgainByItsOpen)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT 1 / :z AS x"));
    q.param(QStringLiteral("z")).setAsInteger(0);
    q.sendAhead();
    EXPECT_EQ(other(), 3);
    try {
        q.open();
        ADD_FAILURE() << "a division by zero";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_EQ(other(), 3);

    Query lento(conn.get());
    lento.setSql(QStringLiteral("SELECT count(*) FROM vanto.ahead_t, pg_sleep(:s)"));
    lento.param(QStringLiteral("s")).setAsFloat(0.5);
    lento.sendAhead();
    const int pid = conn->serverProcessId();
    db.terminateBackend(pid);
    lento.param(QStringLiteral("s")).setAsFloat(0.5);
    lento.open();
    EXPECT_EQ(lento.field(0).asInteger(), 3);
    EXPECT_NE(conn->serverProcessId(), pid);
}

} // namespace
