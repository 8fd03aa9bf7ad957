#include "testkit/Failover.h"

#include "testkit/Programs.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <stdexcept>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace testkit {

namespace {

// Polls `check` until it holds; a watch, not a clock (at most a minute).
template <class F> void awaitUntil(const char* what, F&& check)
{
    for (int i = 0; i < 6000; ++i) {
        if (check())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error(std::string("failover: waited too long for ") + what);
}

// The WAL of the run's cluster from its last checkpoint on, held for one
// copy of it by a replication slot of its own, made before the copy starts
// and given to it: what the copy streams is then kept whatever the other
// tests do meanwhile. (pg_basebackup's own temporary slot is made only once
// the copy's starting checkpoint is done, and the immediate checkpoints of
// the run, one at every DROP DATABASE, may recycle the WAL between the two,
// or end the stream once its slot is moved back into that WAL.) Dropped when
// it goes; a program stopped before that leaves it to the run's end, when
// the cluster goes.
class HeldWal {
public:
    HeldWal()
        : name_(QStringLiteral("pistagem_copia_%1_%2").arg(getpid()).arg(counter()++))
    {
        for (int tentativa = 1;; ++tentativa) {
            run(QStringLiteral("SELECT pg_create_physical_replication_slot('%1', true)").arg(name_));
            // A checkpoint running as the slot was made may have read the
            // slots' horizon before the slot joined it, and found the slot's
            // WAL obsolete; once a checkpoint begun afterwards is done, a
            // slot that still holds its WAL holds it for good.
            run(QStringLiteral("CHECKPOINT"));
            if (run(QStringLiteral("SELECT restart_lsn IS NOT NULL AND wal_status <> 'lost'"
                                   " FROM pg_replication_slots WHERE slot_name = '%1'")
                        .arg(name_))
                == QLatin1String("t"))
                return;
            drop();
            if (tentativa == 5)
                throw std::runtime_error("failover: no replication slot of the run's cluster held its WAL");
        }
    }
    ~HeldWal()
    {
        try {
            drop();
        } catch (...) {
        }
    }
    HeldWal(const HeldWal&) = delete;
    HeldWal& operator=(const HeldWal&) = delete;
    const QString& name() const { return name_; }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    static QString run(const QString& sql)
    {
        return TestDatabase::adminValueAt(
            TestDatabase::socketDir(), TestDatabase::port(), QStringLiteral("postgres"), sql);
    }
    // (the copy's stream may still be letting it go)
    void drop() const
    {
        awaitUntil("the copy's slot to be dropped", [this] {
            run(QStringLiteral("SELECT pg_drop_replication_slot(slot_name) FROM pg_replication_slots"
                               " WHERE slot_name = '%1' AND NOT active")
                    .arg(name_));
            return run(QStringLiteral("SELECT count(*) FROM pg_replication_slots WHERE slot_name = '%1'").arg(name_))
                == QLatin1String("0");
        });
    }

    QString name_;
};

} // namespace

Failover::Failover(TestDatabase& db)
    : db_(db)
    , port_(TestDatabase::port())
{
    // Short: a socket's path holds at most 107 bytes.
    QByteArray pasta = "/tmp/pistagem-fo-XXXXXX";
    if (!mkdtemp(pasta.data()))
        throw std::runtime_error("failover: no temporary folder");
    base_ = QString::fromLocal8Bit(pasta);
    try {
        for (const char* socket : { "a", "b" })
            runProgram(QStringLiteral("mkdir"), { folder(socket) });
        if (runningAsRoot())
            runProgram(QStringLiteral("chown"), { QStringLiteral("-R"), QStringLiteral("postgres:postgres"), base_ });
        // The run's cluster as it stands, the test's database in it (its
        // socket's folder as the server's user reaches it).
        {
            const HeldWal wal;
            runProgram(serverProgram(QStringLiteral("pg_basebackup")),
                { QStringLiteral("-h"), QFileInfo(TestDatabase::socketDir()).canonicalFilePath(), QStringLiteral("-p"),
                    TestDatabase::port(), QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-D"),
                    folder("p"), QStringLiteral("-X"), QStringLiteral("stream"), QStringLiteral("-S"), wal.name(),
                    QStringLiteral("-c"), QStringLiteral("fast"), QStringLiteral("--no-sync") },
                {}, true);
        }
        startServer("p", "a");
        primary_ = true;
        db_.reachAt(folder("a"), port_);
        // The other databases of the run's cluster go, so the standby copies
        // only what the test needs: templates made plain first, except one
        // the copy caught half dropped (invalid: it can only be dropped).
        const auto outros = [&](const QString& tambem) {
            return adminValue("a",
                QStringLiteral("SELECT string_agg(datname, ' ') FROM pg_database"
                               " WHERE datname NOT IN ('postgres', 'template0', 'template1', '%1')%2")
                    .arg(db_.name(), tambem))
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        for (const QString& d : outros(QStringLiteral(" AND datistemplate AND datconnlimit <> -2")))
            adminValue("a", QStringLiteral("ALTER DATABASE \"%1\" IS_TEMPLATE false").arg(d));
        for (const QString& d : outros({}))
            adminValue("a", QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(d));
    } catch (const std::exception& e) {
        // what the primary's server said, for the test's report
        QFile log(folder("p") + QStringLiteral(".log"));
        const QByteArray dito = log.open(QIODevice::ReadOnly) ? log.readAll().right(2000) : QByteArray();
        removeAll();
        throw std::runtime_error(e.what() + std::string("\n(the primary's log ends:)\n") + dito.toStdString());
    }
}

Failover::~Failover()
{
    removeAll();
}

void Failover::removeAll()
{
    for (const char* data : { "s", "p" }) {
        try {
            if ((data[0] == 's' && standby_) || (data[0] == 'p' && primary_))
                stopServer(data, "immediate");
        } catch (...) {
        }
    }
    standby_ = primary_ = false;
    db_.reachAt({}, {});
    try {
        if (!base_.isEmpty())
            runProgram(QStringLiteral("rm"), { QStringLiteral("-rf"), base_ });
    } catch (...) {
    }
    base_.clear();
}

QString Failover::folder(const char* name) const
{
    return base_ + QLatin1Char('/') + QLatin1String(name);
}

void Failover::startServer(const char* data, const char* socket) const
{
    // this copy's own address: its socket folder alone, no TCP; and a small
    // share of memory, as it holds one test's database (lines read last win)
    QFile conf(folder(data) + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append))
        throw std::runtime_error("failover: cannot set the server's address");
    conf.write(
        QStringLiteral("\nlisten_addresses = ''\nport = %1\nunix_socket_directories = '%2'\nshared_buffers = 16MB\n")
            .arg(port_, folder(socket))
            .toUtf8());
    conf.close();
    runProgram(serverProgram(QStringLiteral("pg_ctl")),
        { QStringLiteral("-D"), folder(data), QStringLiteral("-l"), folder(data) + QStringLiteral(".log"),
            QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start") },
        {}, true);
}

void Failover::stopServer(const char* data, const char* mode) const
{
    runProgram(serverProgram(QStringLiteral("pg_ctl")),
        { QStringLiteral("-D"), folder(data), QStringLiteral("-m"), QLatin1String(mode), QStringLiteral("-w"),
            QStringLiteral("stop") },
        {}, true);
}

QString Failover::adminValue(const char* socket, const QString& sql) const
{
    return TestDatabase::adminValueAt(folder(socket), port_, QStringLiteral("postgres"), sql);
}

void Failover::startStandby()
{
    runProgram(serverProgram(QStringLiteral("pg_basebackup")),
        { QStringLiteral("-h"), folder("a"), QStringLiteral("-p"), port_, QStringLiteral("-U"),
            QStringLiteral("postgres"), QStringLiteral("-D"), folder("s"), QStringLiteral("-X"),
            QStringLiteral("stream"), QStringLiteral("-c"), QStringLiteral("fast"), QStringLiteral("--no-sync"),
            QStringLiteral("-R") },
        {}, true);
    startServer("s", "b");
    standby_ = true;
    awaitUntil("the standby's stream", [this] {
        return adminValue("a", QStringLiteral("SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming'"))
            == QLatin1String("1");
    });
}

void Failover::awaitReplay() const
{
    // The primary's WAL to its last record, on disk and so sent.
    const QString fim = adminValue("a", QStringLiteral("SELECT pg_switch_wal()"));
    awaitUntil("the standby's replay", [&] {
        return adminValue("b", QStringLiteral("SELECT pg_last_wal_replay_lsn() >= '%1'::pg_lsn").arg(fim))
            == QLatin1String("t");
    });
}

void Failover::stopStandby()
{
    // at once: a standby restarted goes on from its last restartpoint
    stopServer("s", "immediate");
    standby_ = false;
}

void Failover::promote()
{
    stopServer("p", "immediate");
    primary_ = false;
    if (standby_)
        stopServer("s", "immediate");
    startServer("s", "a");
    standby_ = true;
    runProgram(serverProgram(QStringLiteral("pg_ctl")),
        { QStringLiteral("-D"), folder("s"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
            QStringLiteral("promote") },
        {}, true);
}

QString Failover::nextTransaction() const
{
    return db_.adminValue(QStringLiteral("SELECT pg_snapshot_xmax(pg_current_snapshot())::text"));
}

void Failover::carryTransactionsTo(const QString& id) const
{
    db_.admin(QStringLiteral("DO $$ BEGIN\n"
                             "  WHILE pg_snapshot_xmax(pg_current_snapshot()) < '%1'::xid8 LOOP\n"
                             "    PERFORM pg_current_xact_id();\n"
                             "    COMMIT;\n"
                             "  END LOOP;\n"
                             "END $$")
                  .arg(id));
}

} // namespace testkit
