#pragma once
// The answer to a connection's next COMMIT lost after the server made the
// transaction. The test cluster names a synchronous standby that never
// connects; every session commits with synchronous_commit off (the
// cluster's setting) and never waits for it. This one turns it on for its
// own session, so its COMMIT is made on the server and then waits for the
// standby; the returned thread ends the backend once pg_stat_activity shows
// that wait. Join it after the commit returned. A reconnect commits as
// every other session does again.
#include "platform/db/Connection.h"
#include "testkit/TestDatabase.h"

#include <chrono>
#include <thread>

namespace testkit {

inline std::thread loseCommitAnswer(const TestDatabase& db, pistagem::db::Connection& c)
{
    c.executeDirect(QStringLiteral("SET synchronous_commit = on"));
    const int pid = c.serverProcessId();
    return std::thread([&db, pid] {
        const QString waiting = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1"
                                               " AND wait_event = 'SyncRep' AND query = 'COMMIT'")
                                    .arg(pid);
        // a watch, not a clock: it ends as soon as the COMMIT waits
        for (int i = 0; i < 6000 && db.adminValue(waiting) != QLatin1String("1"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        db.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    });
}

} // namespace testkit
