#pragma once
// The answer to a connection's next COMMIT lost after the server made the
// transaction. The test cluster names a synchronous standby that never
// connects; every session commits with synchronous_commit off (the
// cluster's setting) and never waits for it. Just before this connection's
// next COMMIT goes out, that one transaction turns it on (SET LOCAL, on the
// connection's own socket), so the COMMIT is made on the server and then
// waits for the standby; the returned thread ends the backend once
// pg_stat_activity shows that wait. Join it after the commit returned.
// Every other statement and commit, before and after, runs as usual.
#include "platform/db/Connection.h"
#include "testkit/TestDatabase.h"

#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <thread>

namespace testkit {

inline std::thread loseCommitAnswer(const TestDatabase& db, pistagem::db::Connection& c)
{
    const int pid = c.serverProcessId();
    auto armed = std::make_shared<bool>(true);
    c.setTrace([&c, armed](const QString& sql) {
        if (*armed && sql == QLatin1String("COMMIT")) {
            *armed = false;
            PQclear(PQexec(c.handle(), "SET LOCAL synchronous_commit = on"));
        }
    });
    return std::thread([&db, pid] {
        const QString waiting = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1"
                                               " AND wait_event = 'SyncRep' AND query = 'COMMIT'")
                                    .arg(pid);
        // a watch, not a clock: it ends as soon as the COMMIT waits
        for (int i = 0; i < 3000 && db.adminValue(waiting) != QLatin1String("1"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        db.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    });
}

} // namespace testkit
