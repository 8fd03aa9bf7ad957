#pragma once
// A database of its own for a test, copied from the run's template; dropped
// when the object goes. Connects as the application role through the
// run's socket.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace testkit {

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    // "socketdir:port/dbname", the form Connection::setDatabase takes
    QString database() const;
    static QString appUser() { return QStringLiteral("pistagem_app"); }
    static QString appPassword() { return QStringLiteral("pistagem_app"); }

    // The settings text the host hands to DBSyncXE for this database.
    QString settingsText(const QString& company = QStringLiteral("1")) const;

    // A connection as the application role, set-up done by hand: the role
    // enabled and the search path of the suite.
    std::unique_ptr<pistagem::db::Connection> connect() const;
    // Runs SQL as the administrator (fixtures, killing backends, checks).
    void admin(const QString& sql) const;
    QString adminValue(const QString& sql) const;
    // The connection's backend is ended (by the administrator) as the
    // connection sends its statement number k, counted from 0; a negative k
    // stops watching.
    void endBackendAtStatement(pistagem::db::Connection& c, int k) const;

    static QString socketDir();
    static QString port();

private:
    QString name_;
};

} // namespace testkit
