/*
 * Gives each test a PostgreSQL database of its own, made lazily by ensure() as a copy of a
 * template and dropped by the destructor together with any copies still pending from copyNow.
 * Administration goes through runAdmin, which opens a fresh libpq session as postgres for each
 * statement and closes it again. Application work goes through connect(). loadShared lets test
 * programs share one prebuilt template: the first to take an advisory lock builds it under a
 * temporary name and renames it, and from_ is then switched to it before ensure() copies it. After
 * reachAt, host() and hostPort() send later administration to another server.
 */
#include "testkit/TestDatabase.h"

#include "platform/db/Query.h"
#include "testkit/Programs.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace testkit {
namespace {
// Numbers the databases of this process; together with the process id in the name, this keeps
// programs sharing one cluster from picking the same name. It is atomic, so construction from any
// thread gets distinct numbers.
std::atomic<int> g_counter { 0 };

// The session is closed on every path. With wantValue, the result is the first column of the first
// row as text, or an empty string when there is no row or the value is NULL; without it, the
// result is always empty. A failure to connect or a failed statement throws runtime_error carrying
// the server's message.
QString runAdmin(const QString& host, const QString& port, const QString& db, const QString& sql, bool wantValue)
{
    const QString conninfo = QStringLiteral("host=%1 port=%2 user=postgres dbname=%3").arg(host, port, db);
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("admin connect failed: " + msg);
    }
    // Notices, such as that of DROP DATABASE IF EXISTS for a missing database, are dropped instead
    // of going to stderr through libpq's default processor.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    // PQexec accepts several semicolon-separated statements in one string, which lets admin() run
    // whole fixture files; the status checked is that of the last result.
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    QString value;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
        throw std::runtime_error("admin SQL failed: " + msg + " in: " + sql.toStdString());
    }
    if (wantValue && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        value = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    PQfinish(c);
    return value;
}
// Always targets the run's own cluster, whatever reachAt has set.
QString runAdmin(const QString& db, const QString& sql, bool wantValue)
{
    return runAdmin(TestDatabase::socketDir(), TestDatabase::port(), db, sql, wantValue);
}

} // namespace

// Throws instead of falling back to a default, so a test started outside ctest fails at once.
QString TestDatabase::socketDir()
{
    const QString d = qEnvironmentVariable("PISTAGEM_TEST_PGHOST");
    if (d.isEmpty())
        throw std::runtime_error("PISTAGEM_TEST_PGHOST is not set: run the tests through ctest");
    return d;
}

QString TestDatabase::port()
{
    return qEnvironmentVariable("PISTAGEM_TEST_PGPORT", QStringLiteral("55433"));
}

TestDatabase::TestDatabase()
    : TestDatabase(QStringLiteral("pistagem_template"))
{
}

// Names take the form t_<pid>_<n>: the third database of process 4242 is t_4242_2. Nothing is
// created until ensure().
TestDatabase::TestDatabase(const QString& from)
    : TestDatabase(QStringLiteral("t_%1_%2").arg(getpid()).arg(g_counter++), from)
{
}

// options_ is appended to CREATE DATABASE by ensure(); every other constructor leaves it empty.
TestDatabase::TestDatabase(const Template0& empty)
    : TestDatabase(QStringLiteral("template0"))
{
    options_ = empty.options;
}

TestDatabase::TestDatabase(const QString& name, const QString& from)
    : name_(name)
    , from_(from)
{
}

// A database that was never made needs no drop. Otherwise each pending copy and the database
// itself are dropped on the run's cluster, and after reachAt on the other server too. FORCE ends
// sessions still connected, and failures are swallowed because a destructor must not throw.
TestDatabase::~TestDatabase()
{
    if (!created_)
        return;
    for (const QString& d : copies_ + QStringList { name_ }) {
        for (const bool here : { true, false }) {
            if (!here && host_.isEmpty())
                continue;
            try {
                runAdmin(here ? socketDir() : host_, here ? port() : port_, QStringLiteral("postgres"),
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d), false);
            } catch (...) {
            }
        }
    }
}

// The name is <name>_c<k>, with k the number of copies not yet put in place. ensure() runs first
// because a database that was never made cannot serve as a template.
QString TestDatabase::copyNow() const
{
    ensure();
    const QString copy = name_ + QStringLiteral("_c") + QString::number(copies_.size());
    runAdmin(host(), hostPort(), QStringLiteral("postgres"),
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copy, name_), false);
    copies_ << copy;
    return copy;
}

void TestDatabase::putInPlace(const QString& copy) const
{
    // Only a pending copy from copyNow is accepted. Removing it from copies_ stops the destructor
    // from dropping it under a name it no longer has; after the rename it carries name_, which is
    // dropped anyway.
    if (!copies_.removeOne(copy))
        throw std::runtime_error("putInPlace: not a copy of this database: " + copy.toStdString());
    runAdmin(host(), hostPort(), QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_),
        false);
    runAdmin(host(), hostPort(), QStringLiteral("postgres"),
        QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(copy, name_), false);
    // The renamed copy lacks the per-database setting, because CREATE DATABASE TEMPLATE does not
    // copy it.
    setSearchPath();
}

QByteArray TestDatabase::dump() const
{
    ensure();
    // pg_dump's custom format (-Fc) is what restore hands to pg_restore.
    return runProgram(serverProgram(QStringLiteral("pg_dump")),
        { QStringLiteral("-Fc"), QStringLiteral("-h"), host(), QStringLiteral("-p"), hostPort(), QStringLiteral("-U"),
            QStringLiteral("postgres"), QStringLiteral("-d"), name_ });
}

void TestDatabase::restore(const QByteArray& dump) const
{
    ensure();
    // The database is made again empty from template0, so the restored objects do not collide with
    // those of the run's template.
    runAdmin(host(), hostPort(), QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_),
        false);
    runAdmin(host(), hostPort(), QStringLiteral("postgres"),
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name_), false);
    setSearchPath();
    // With --exit-on-error, pg_restore stops at the first failing object instead of carrying on.
    runProgram(serverProgram(QStringLiteral("pg_restore")),
        { QStringLiteral("--exit-on-error"), QStringLiteral("-h"), host(), QStringLiteral("-p"), hostPort(),
            QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), name_ },
        dump);
}

void TestDatabase::reachAt(const QString& socketDir, const QString& port)
{
    // ensure() makes the database on the run's cluster first, so the destructor still has it to
    // drop there. An empty socketDir makes host() fall back to the run's cluster.
    ensure();
    host_ = socketDir;
    port_ = port;
}

void TestDatabase::setSearchPath() const
{
    // (a database's settings are not copied with it)
    runAdmin(host(), hostPort(), QStringLiteral("postgres"),
        QStringLiteral("ALTER DATABASE %1 SET search_path = oracle, public, pg_catalog").arg(name_), false);
}

// created_ is mutable, so const members such as name() can make the database on demand. It is
// always made on the run's cluster, because this runAdmin overload ignores reachAt.
void TestDatabase::ensure() const
{
    if (created_)
        return;
    runAdmin(QStringLiteral("postgres"),
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 %3").arg(name_, from_, options_), false);
    created_ = true;
    setSearchPath();
}

void TestDatabase::loadShared(const QString& key, const std::function<void(const TestDatabase&)>& load) const
{
    // The key becomes part of database names and SQL text: at most 50 plain characters, so s_<key>
    // stays within PostgreSQL's 63-byte identifier limit.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]{1,50}$"));
    if (!plain.match(key).hasMatch())
        throw std::runtime_error("loadShared: the key is not a plain name: " + key.toStdString());
    // A database already made cannot become a copy, so load runs on it directly, on top of what
    // the test has added.
    if (created_) {
        load(*this);
        return;
    }
    const QString shared = QStringLiteral("s_") + key;
    // One program builds it while the others wait on the same lock (the
    // lock goes with the session). It is built under a name of its own and
    // renamed when whole, so that a program that stops half-way leaves
    // nothing another would copy.
    const QString conninfo = QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(socketDir(), port());
    // One session is held for the whole build, because pg_advisory_lock belongs to its session.
    // done() closes it on every path, which also frees the lock if the unlock was never reached.
    PGconn* lock = PQconnectdb(conninfo.toUtf8().constData());
    const auto done = [&] { PQfinish(lock); };
    const auto exec = [&](const QString& sql) {
        PGresult* r = PQexec(lock, sql.toUtf8().constData());
        const auto st = PQresultStatus(r);
        QString value;
        if (st == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            value = QString::fromUtf8(PQgetvalue(r, 0, 0));
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            throw std::runtime_error("shared database " + shared.toStdString() + ": " + msg);
        return value;
    };
    try {
        if (PQstatus(lock) != CONNECTION_OK)
            throw std::runtime_error("admin connect failed: " + std::string(PQerrorMessage(lock)));
        // hashtext maps the shared name to the lock's integer key, so programs asking for the same
        // key wait on each other while other keys do not block.
        exec(QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(shared));
        // count(*) arrives as text. A waiter that gets the lock after the builder renamed its
        // database sees "1" and goes straight to copying.
        if (exec(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(shared)) == "0") {
            // Because building is a TestDatabase of its own, its destructor drops the half-built
            // b_<pid>_<n> database if load throws.
            TestDatabase building(QStringLiteral("b_%1_%2").arg(getpid()).arg(g_counter++), from_);
            load(building);
            // ANALYZE runs once here, so every copy starts with planner statistics.
            building.admin(QStringLiteral("ANALYZE"));
            exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building.name_, shared));
            // After the rename, clearing created_ makes building's destructor skip the drop; the
            // shared template must stay.
            building.created_ = false;
            // A database marked IS_TEMPLATE is also refused by DROP DATABASE until the mark is
            // removed.
            exec(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(shared));
        }
        exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(shared));
    } catch (...) {
        done();
        throw;
    }
    done();
    // From here on, ensure() copies the shared database instead of the original from_.
    from_ = shared;
    ensure();
}

QString TestDatabase::database() const
{
    ensure();
    return QStringLiteral("%1:%2/%3").arg(host(), hostPort(), name_);
}

QString TestDatabase::settingsText(const QString& company) const
{
    // Lines are CRLF-separated, for example "SERVER NAME=<socketdir>:55433/t_4242_0" followed by
    // user, password and "DEFAULT COMPANY=1".
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(database(), appUser(), appPassword(), company);
}

std::unique_ptr<pistagem::db::Connection> TestDatabase::connect() const
{
    ensure();
    auto c = std::make_unique<pistagem::db::Connection>();
    c->setDatabase(database());
    c->setUserName(appUser());
    c->setPassword(appPassword());
    c->setAfterConnect([](pistagem::db::Connection& conn) {
        conn.executeDirect(QStringLiteral("SET ROLE vanto_user"));
        conn.executeDirect(QStringLiteral("SELECT vanto.set_nls_parameters()"));
    });
    c->open();
    return c;
}

void TestDatabase::admin(const QString& sql) const
{
    ensure();
    // Uses host(), so after reachAt it runs on the other server.
    runAdmin(host(), hostPort(), name_, sql, false);
}
QString TestDatabase::adminValue(const QString& sql) const
{
    ensure();
    return runAdmin(host(), hostPort(), name_, sql, true);
}

QString TestDatabase::adminValueAt(
    const QString& socketDir, const QString& port, const QString& dbname, const QString& sql)
{
    return runAdmin(socketDir, port, dbname, sql, true);
}

void TestDatabase::terminateBackend(int pid) const
{
    // An id of 0 or less is no backend. The failure is recorded without throwing, so the test goes
    // on to report the rest.
    if (pid <= 0) {
        ADD_FAILURE() << "no backend to end: process id " << pid << " (its connection was closed when the id was read)";
        return;
    }
    // a minute at most to be gone: a watch, not a clock
    if (adminValue(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(pid)) != QLatin1String("t")) {
        ADD_FAILURE() << "backend " << pid
                      << " was not ended: no backend of the server has that id (or it did not end within a minute)";
        return;
    }
    // The count rises only when the server confirms the backend is gone, so expectEndedAtEach can
    // detect rounds whose fault never happened.
    ++ended_;
}

void TestDatabase::endBackendAtStatement(pistagem::db::Connection& c, int k) const
{
    if (k < 0) {
        c.setTrace({});
        return;
    }
    // The connection is opened before counting starts, so the statements a fresh open sends are
    // not counted.
    c.open();
    // The counter sits in a shared_ptr so every copy of the lambda shares it. The compare happens
    // before the increment, so k=0 ends the backend at the first statement sent after this call
    // and k=2 at the third.
    auto n = std::make_shared<int>(0);
    c.setTrace([this, &c, n, k](const QString&) {
        if ((*n)++ == k)
            terminateBackend(c.serverProcessId());
    });
}

void TestDatabase::expectEndedAtEach(int statements) const
{
    // ended_ counts over the object's whole life, so the check holds only when each round of the
    // sweep used this database.
    EXPECT_EQ(backendsEnded(), statements) << "rounds that ended no backend";
    std::printf("backend ended at each of %d statements, in turn\n", backendsEnded());
    ::testing::Test::RecordProperty("backends_ended", backendsEnded());
}

} // namespace testkit
