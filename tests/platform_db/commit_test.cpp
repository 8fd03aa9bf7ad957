// A connection lost just as COMMIT is sent fails the commit: it is not
// opened again to send COMMIT to a session with nothing to commit. Its
// outcome is not known (08007): the server may have made the transaction
// before the answer was lost.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "testkit/LostCommit.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <thread>

using namespace pistagem::db;

namespace {

TEST(CommitTest, ConnectionLostAtCommitFailsTheCommit)
{
    testkit::TestDatabase db;
    db.admin(QStringLiteral("CREATE TABLE commit_t (v int); GRANT ALL ON commit_t TO vanto_user"));
    auto conn = db.connect();
    conn->open();
    const int pid = conn->serverProcessId();
    conn->startTransaction();
    conn->executeDirect(QStringLiteral("INSERT INTO commit_t VALUES (1)"));
    conn->setTrace([&](const QString& sql) {
        if (sql == QLatin1String("COMMIT"))
            db.terminateBackend(pid);
    });
    try {
        conn->commit();
        FAIL() << "a commit on a lost connection must fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_EQ(e.sqlState(), "08007");
    }
    conn->setTrace({});
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM commit_t")), QStringLiteral("0"));
    // the next statement reconnects
    conn->executeDirect(QStringLiteral("INSERT INTO commit_t VALUES (2)"));
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM commit_t")), QStringLiteral("1"));
}

// The server makes the transaction and waits for a synchronous standby
// that never answers; the backend is ended while it waits. The COMMIT is
// reported as not known, never as undone, and the row is there after the
// reconnect.
TEST(CommitTest, CommitMadeWhoseAnswerIsLostIsNotKnownAndItsRowIsFound)
{
    testkit::TestDatabase db;
    db.admin(QStringLiteral("CREATE TABLE commit_t (v int); GRANT ALL ON commit_t TO vanto_user"));
    auto conn = db.connect();
    const int pid = conn->serverProcessId();
    std::thread perda = testkit::loseCommitAnswer(db, *conn);
    conn->startTransaction();
    conn->executeDirect(QStringLiteral("INSERT INTO commit_t VALUES (7)"));
    try {
        conn->commit();
        ADD_FAILURE() << "the commit's answer was lost";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_EQ(e.sqlState(), "08007");
        EXPECT_TRUE(e.message().contains(QStringLiteral("não se sabe se a transação foi gravada")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("desfeita"))) << e.message().toStdString();
    }
    perda.join();
    conn->setTrace({});
    EXPECT_FALSE(conn->inTransaction());
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT count(*) FROM commit_t WHERE v = 7"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_NE(conn->serverProcessId(), pid);
}

// A transaction begun with a first statement: its rows come back with the
// BEGIN (one round trip, traced as one text), the transaction stays open
// for the work; a first statement that fails leaves no transaction behind.
TEST(CommitTest, TransactionBegunWithAFirstStatementGivesItsRowsOrEndsAtOnce)
{
    testkit::TestDatabase db;
    auto conn = db.connect();
    conn->open();
    QStringList sent;
    conn->setTrace([&](const QString& sql) { sent << sql; });
    const auto rows = conn->startTransaction(
        Connection::Isolation::ReadCommitted, QStringLiteral("SELECT pg_current_xact_id()::text, pg_backend_pid()"));
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(sent.size(), 1) << sent.join('|').toStdString();
    EXPECT_TRUE(conn->inTransaction());
    const QString transacao = rows->value(0, 0).toString();
    EXPECT_EQ(rows->value(0, 1).toInt(), conn->serverProcessId());
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT pg_current_xact_id()::text"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), transacao) << "the work runs in the transaction begun";
    conn->commit();
    EXPECT_EQ(
        db.adminValue(QStringLiteral("SELECT pg_xact_status('%1'::xid8)").arg(transacao)), QStringLiteral("committed"));

    EXPECT_THROW(conn->startTransaction(Connection::Isolation::ReadCommitted, QStringLiteral("SELECT 1/0")), DbError);
    EXPECT_FALSE(conn->inTransaction());
    q.setSql(QStringLiteral("SELECT 2"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 2) << "the session is usable, no failed transaction left open";

    // The first statement goes as every other statement does, beside the
    // BEGIN, never as a text of several run as one.
    EXPECT_THROW(
        conn->startTransaction(Connection::Isolation::ReadCommitted, QStringLiteral("SELECT 1; SELECT 2")), DbError);
    EXPECT_FALSE(conn->inTransaction());
    conn->setTrace({});
}

// A transaction begun with a first statement whose backend is ended while
// that statement waits for a lock: the transaction never reached its
// COMMIT, so it is undone, and said so, never "not known".
TEST(CommitTest, FirstStatementLostWhileItWaitsUndoesTheTransaction)
{
    testkit::TestDatabase db;
    auto dono = db.connect();
    dono->executeDirect(QStringLiteral("SELECT pg_advisory_lock(8599)"));
    auto conn = db.connect();
    const int pid = conn->serverProcessId();
    std::thread fim([&] {
        testkit::detail::awaitLookUp(db, dono->serverProcessId());
        db.terminateBackend(pid);
    });
    try {
        conn->startTransaction(
            Connection::Isolation::ReadCommitted, QStringLiteral("SELECT 1 FROM pg_advisory_xact_lock(8599)"));
        ADD_FAILURE() << "its backend was ended";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_NE(e.sqlState(), "08007");
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita: ")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("não se sabe"))) << e.message().toStdString();
    }
    fim.join();
    EXPECT_FALSE(conn->inTransaction());
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT 2"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 2) << "the next statement reconnects";
}

// What names the database among every server's: read once a session (a
// second ask sends nothing), the same for every session of the database,
// read again after a reconnect, and another for another database of the
// same cluster.
TEST(CommitTest, ServerIdentityIsTheClustersAndTheDatabasesReadOnceASession)
{
    testkit::TestDatabase db, outro;
    auto conn = db.connect();
    conn->open();
    const QString identidade = conn->serverIdentity();
    EXPECT_EQ(identidade,
        db.adminValue(QStringLiteral("SELECT concat(system_identifier, '/', (SELECT oid FROM pg_database"
                                     " WHERE datname = current_database())) FROM pg_control_system()")));
    QStringList sent;
    conn->setTrace([&](const QString& sql) { sent << sql; });
    EXPECT_EQ(conn->serverIdentity(), identidade);
    EXPECT_TRUE(sent.isEmpty()) << sent.join('|').toStdString();
    conn->setTrace({});
    EXPECT_EQ(db.connect()->serverIdentity(), identidade);
    const QString copia = outro.copyNow();
    auto outroConn = outro.connect();
    const QString doOutro = outroConn->serverIdentity();
    EXPECT_NE(doOutro, identidade);
    EXPECT_EQ(doOutro.section(QLatin1Char('/'), 0, 0), identidade.section(QLatin1Char('/'), 0, 0));
    // the database made again under its name: the session that reaches it
    // (the next statement's reconnect) reads it anew
    outro.putInPlace(copia);
    Query q(outroConn.get());
    q.setSql(QStringLiteral("SELECT 1"));
    q.open();
    EXPECT_EQ(outroConn->connectCount(), 2);
    EXPECT_NE(outroConn->serverIdentity(), doOutro);
}

} // namespace
