#include "testkit/TestDatabase.h"

#include "platform/db/Query.h"

#include <QProcessEnvironment>
#include <atomic>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace testkit {
namespace {
std::atomic<int> g_counter { 0 };

QString runAdmin(const QString& db, const QString& sql, bool wantValue)
{
    const QString conninfo = QStringLiteral("host=%1 port=%2 user=postgres dbname=%3")
                                 .arg(TestDatabase::socketDir(), TestDatabase::port(), db);
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("admin connect failed: " + msg);
    }
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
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
} // namespace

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
{
    name_ = QStringLiteral("t_%1_%2").arg(getpid()).arg(g_counter++);
    runAdmin(
        QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE pistagem_template").arg(name_), false);
    runAdmin(QStringLiteral("postgres"),
        QStringLiteral("ALTER DATABASE %1 SET search_path = oracle, public, pg_catalog").arg(name_), false);
}

TestDatabase::~TestDatabase()
{
    try {
        runAdmin(
            QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_), false);
    } catch (...) {
    }
}

QString TestDatabase::database() const
{
    return QStringLiteral("%1:%2/%3").arg(socketDir(), port(), name_);
}

QString TestDatabase::settingsText(const QString& company) const
{
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(database(), appUser(), appPassword(), company);
}

std::unique_ptr<pistagem::db::Connection> TestDatabase::connect() const
{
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
    runAdmin(name_, sql, false);
}
QString TestDatabase::adminValue(const QString& sql) const
{
    return runAdmin(name_, sql, true);
}

void TestDatabase::endBackendAtStatement(pistagem::db::Connection& c, int k) const
{
    if (k < 0) {
        c.setTrace({});
        return;
    }
    const int pid = c.serverProcessId();
    auto n = std::make_shared<int>(0);
    c.setTrace([this, pid, n, k](const QString&) {
        if ((*n)++ == k)
            admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    });
}

} // namespace testkit
