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

#include <QDir>
#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testkit {

namespace detail {

// The connection's next COMMIT waits for the standby (see above).
inline void commitWaits(pistagem::db::Connection& c)
{
    auto armed = std::make_shared<bool>(true);
    c.setTrace([&c, armed](const QString& sql) {
        if (*armed && sql == QLatin1String("COMMIT")) {
            *armed = false;
            PQclear(PQexec(c.handle(), "SET LOCAL synchronous_commit = on"));
        }
    });
}

// Polls `sql` (as the administrator) until it gives "1"; a watch, not a
// clock: it ends as soon as the state is there.
inline void await(const TestDatabase& db, const QString& sql)
{
    for (int i = 0; i < 3000 && db.adminValue(sql) != QLatin1String("1"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Until a session other than `pid` waits for a lock.
inline void awaitLookUp(const TestDatabase& db, int pid)
{
    await(db,
        QStringLiteral("SELECT least(count(*), 1) FROM pg_stat_activity WHERE datname = current_database()"
                       " AND pid <> %1 AND wait_event_type = 'Lock'")
            .arg(pid));
}

inline QString commitWaiting(int pid)
{
    return QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1"
                          " AND wait_event = 'SyncRep' AND query = 'COMMIT'")
        .arg(pid);
}

} // namespace detail

inline std::thread loseCommitAnswer(const TestDatabase& db, pistagem::db::Connection& c)
{
    const int pid = c.serverProcessId();
    detail::commitWaits(c);
    return std::thread([&db, pid] {
        detail::await(db, detail::commitWaiting(pid));
        db.terminateBackend(pid);
    });
}

// The connection's next COMMIT in flight: made on the server and waiting
// for the standby when the client shuts its own socket. The backend lives
// on, still waiting, with every lock its transaction took, and its rows
// are seen by nobody; the client gets the lost answer (08007) at once.
// `AtLookUp`: the wait ends (the backend is ended, the transaction made)
// once another session of the database waits for a lock, as a look-up for
// the lost save does. `Held`: it waits until `release()`.
class CommitInFlight {
public:
    enum Release { AtLookUp, Held };
    CommitInFlight(const TestDatabase& db, pistagem::db::Connection& c, Release release)
        : db_(db)
        , pid_(c.serverProcessId())
    {
        const int socket = PQsocket(c.handle());
        detail::commitWaits(c);
        thread_ = std::thread([this, socket, release] {
            detail::await(db_, detail::commitWaiting(pid_));
            ::shutdown(socket, SHUT_RDWR);
            if (release == Held)
                return;
            detail::awaitLookUp(db_, pid_);
            this->release();
        });
    }
    ~CommitInFlight() { join(); }
    // Until the socket is shut (Held) or the wait has ended (AtLookUp).
    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // Ends the waiting backend: its transaction is made.
    void release() const { db_.terminateBackend(pid_); }
    // Held, once the socket is shut: ends the wait as AtLookUp does, when
    // another session next waits for a lock (a station's later look-up).
    void releaseAtLookUp()
    {
        join();
        thread_ = std::thread([this] {
            detail::awaitLookUp(db_, pid_);
            release();
        });
    }
    int pid() const { return pid_; }

private:
    const TestDatabase& db_;
    int pid_;
    std::thread thread_;
};

// The connection's next COMMIT never reaches the server: as it goes out,
// the client's socket is swapped for one whose other end is closed, so the
// client gets the lost answer (08007) while the backend, its own socket
// kept open here, sits idle in the transaction with every lock it took,
// until `undo()` closes that socket: the backend ends and its transaction
// is undone.
class CommitNeverSent {
public:
    CommitNeverSent(const TestDatabase& db, pistagem::db::Connection& c)
        : db_(db)
        , c_(c)
        , pid_(c.serverProcessId())
    {
        auto armed = std::make_shared<bool>(true);
        c.setTrace([this, armed](const QString& sql) {
            if (!*armed || sql != QLatin1String("COMMIT"))
                return;
            *armed = false;
            const int socket = PQsocket(c_.handle());
            kept_ = ::dup(socket);
            int par[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM, 0, par) == 0) {
                ::close(par[1]);
                ::dup2(par[0], socket);
                ::close(par[0]);
            }
        });
    }
    ~CommitNeverSent() { undo(); }
    void undo()
    {
        c_.setTrace({});
        if (kept_ < 0)
            return;
        ::close(kept_);
        kept_ = -1;
        detail::await(db_,
            QStringLiteral("SELECT CASE WHEN count(*) = 0 THEN 1 ELSE 0 END FROM pg_stat_activity WHERE pid = %1")
                .arg(pid_));
    }
    int pid() const { return pid_; }

private:
    const TestDatabase& db_;
    pistagem::db::Connection& c_;
    int pid_;
    int kept_ = -1;
};

// The two ways a station's next COMMIT loses its answer after the server
// made the transaction, for a table of cases: `Ended`, the backend ended
// while the COMMIT waits (loseCommitAnswer); `InFlight`, the client's
// socket shut while it waits, the wait ending when the station looks the
// save up (CommitInFlight::AtLookUp).
enum class Loss { Ended, InFlight };
inline const char* lossName(Loss l)
{
    return l == Loss::Ended ? "Ended" : "InFlight";
}

class LostAnswer {
public:
    LostAnswer(const TestDatabase& db, pistagem::db::Connection& c, Loss loss)
        : c_(c)
    {
        if (loss == Loss::Ended)
            ended_ = loseCommitAnswer(db, c);
        else
            inFlight_ = std::make_unique<CommitInFlight>(db, c, CommitInFlight::AtLookUp);
    }
    ~LostAnswer() { join(); }
    // Once the save has returned: the watch ended, the trace removed.
    void join()
    {
        if (ended_.joinable())
            ended_.join();
        if (inFlight_)
            inFlight_->join();
        c_.setTrace({});
    }

private:
    pistagem::db::Connection& c_;
    std::thread ended_;
    std::unique_ptr<CommitInFlight> inFlight_;
};

// The connection's next COMMIT held, its answer lost, the save made or not
// as the test says: in flight (made once `end()` ends its wait) or never
// sent (undone by `end()`).
class HeldCommit {
public:
    HeldCommit(const TestDatabase& db, pistagem::db::Connection& c, bool made)
    {
        if (made)
            inFlight_ = std::make_unique<CommitInFlight>(db, c, CommitInFlight::Held);
        else
            neverSent_ = std::make_unique<CommitNeverSent>(db, c);
    }
    void end()
    {
        if (inFlight_)
            inFlight_->release();
        else
            neverSent_->undo();
    }

private:
    std::unique_ptr<CommitInFlight> inFlight_;
    std::unique_ptr<CommitNeverSent> neverSent_;
};

// How many sessions of this database wait for the lock of a lost save's
// transaction, as the stations' look-ups of it do (readable by the module's
// own role too). Other tests' databases in the cluster have look-ups of
// their own.
inline QString saveLookUpsWaiting()
{
    return QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 8501 AND NOT granted"
                          " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())");
}

// Until `n` sessions wait for it (two screens asking at once).
inline void awaitSaveLookUps(const TestDatabase& db, int n)
{
    detail::await(db, QStringLiteral("SELECT CASE WHEN (%1) = %2 THEN 1 ELSE 0 END").arg(saveLookUpsWaiting()).arg(n));
}

namespace detail {

// Until the workstation folder `folder` holds a lost save's question or
// not, as `held` says (a watch: it ends as soon as it does, or after 30 s).
inline void awaitQuestions(const QString& folder, bool held)
{
    const QDir d(folder);
    for (int i = 0; i < 60000 && d.entryList({ QStringLiteral("pendente_*.json") }, QDir::Files).isEmpty() == held; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

} // namespace detail

// Until the workstation folder `folder` holds a lost save's question.
inline void awaitQuestionOnDisk(const QString& folder)
{
    detail::awaitQuestions(folder, true);
}

// Until it holds none any more (another screen took it).
inline void awaitNoQuestionOnDisk(const QString& folder)
{
    detail::awaitQuestions(folder, false);
}

// The module's sessions opened from now on wait at their set-up until
// `release()`, while those open already go on: the set-up clears the
// session table of sessions that are gone, and a row of one is held. A
// screen whose connection was lost (with its COMMIT's answer) so waits to
// look its save up, and another screen can ask first.
class NewSessionsHeld {
public:
    explicit NewSessionsHeld(const TestDatabase& db)
        : holder_(db.connect())
    {
        db.admin(QStringLiteral("INSERT INTO vanto.clausula_in_sessao (pid, chave) VALUES (0, 0)"));
        holder_->startTransaction();
        PQclear(PQexec(holder_->handle(), "SELECT 1 FROM vanto.clausula_in_sessao WHERE pid = 0 FOR UPDATE"));
    }
    ~NewSessionsHeld() { release(); }
    void release()
    {
        if (holder_->inTransaction())
            holder_->rollback();
    }

private:
    std::unique_ptr<pistagem::db::Connection> holder_;
};

} // namespace testkit
