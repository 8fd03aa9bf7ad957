// A connection lost just as COMMIT is sent fails the commit: it is not
// opened again to send COMMIT to a session with nothing to commit.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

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
            db.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    });
    try {
        conn->commit();
        FAIL() << "a commit on a lost connection must fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
    }
    conn->setTrace({});
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM commit_t")), QStringLiteral("0"));
    // the next statement reconnects
    conn->executeDirect(QStringLiteral("INSERT INTO commit_t VALUES (2)"));
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM commit_t")), QStringLiteral("1"));
}

} // namespace
