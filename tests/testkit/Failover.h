#pragma once
// A test database on a primary with a streaming standby of its own, for
// what a plant with a standby lives through: the primary lost, the standby
// promoted at its address. Both are real servers beside the run's cluster:
// the primary a copy of the run's cluster as it stands (pg_basebackup, so
// nothing is loaded again), keeping the test's database alone; the standby
// made from the primary as a plant makes one (pg_basebackup -R). Socket
// only (no TCP), each in a short folder of its own under the system's
// temporary folder; run as the server's user when the tests run as root;
// stopped and removed when the object goes.
//
//     testkit::Failover failover(db); // db reached on the primary from now on
//     failover.startStandby();
//     ... a save on the primary ...
//     failover.awaitReplay();         // (or stopStandby(): it never gets it)
//     failover.promote();             // the primary lost, the standby in its place
#include "testkit/TestDatabase.h"

#include <QString>

namespace testkit {

class Failover {
public:
    // The primary, started; `db` (made and loaded already) is reached there
    // until the object goes.
    explicit Failover(TestDatabase& db);
    ~Failover();
    Failover(const Failover&) = delete;
    Failover& operator=(const Failover&) = delete;

    // A streaming standby of the primary, at an address of its own.
    void startStandby();
    // Until the standby has replayed all the primary has written.
    void awaitReplay() const;
    // The standby stops: it receives nothing more from the primary.
    void stopStandby();
    // The primary is lost (stopped at once, as in a crash) and the standby
    // starts at its address and is promoted; `db` is reached there.
    void promote();

    // The next transaction id the server at the address would give.
    QString nextTransaction() const;
    // Work of other stations on the server at the address, until it gives
    // transaction ids from `id` on: every id below it is a transaction of
    // that server's, committed.
    void carryTransactionsTo(const QString& id) const;

private:
    // Stops what runs and removes the folder.
    void removeAll();
    QString folder(const char* name) const;
    void startServer(const char* data, const char* socket) const;
    void stopServer(const char* data, const char* mode) const;
    QString adminValue(const char* socket, const QString& sql) const;

    TestDatabase& db_;
    QString base_; // the temporary folder holding both servers
    QString port_;
    bool standby_ = false, primary_ = false;
};

} // namespace testkit
