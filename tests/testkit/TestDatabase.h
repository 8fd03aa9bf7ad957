#pragma once
// A database of its own for a test, copied from the run's template; dropped
// when the object goes. Connects as the application role through the
// run's socket.
//
// The copy is made when the test first uses the database, so that a
// fixture many tests load alike (the demo slaughter day, the plant days)
// can be the database's starting point instead: loadShared builds such a
// fixture once per test run, in a template database of its own, and every
// test that asks for it before using its database starts from a copy.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

namespace testkit {

class TestDatabase {
public:
    TestDatabase();
    // A copy of the cluster's database `from` (one that a CTest fixture
    // built and keeps, such as the loaded demo) instead of the template.
    explicit TestDatabase(const QString& from);
    // An empty database made from template0 with these options of CREATE
    // DATABASE ("LOCALE 'C' ENCODING 'UTF8'"): a server of another locale,
    // for what does not need the suite's schema (a file of db/ loaded alone).
    struct Template0 {
        QString options;
    };
    explicit TestDatabase(const Template0& empty);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // (made by then: whoever asks may connect to it)
    const QString& name() const
    {
        ensure();
        return name_;
    }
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
    // The same on database `dbname` of the server at `socketDir` and `port`.
    static QString adminValueAt(
        const QString& socketDir, const QString& port, const QString& dbname, const QString& sql);
    // Ends the server process `pid` (a backend of the server the database
    // is reached at) as the administrator, and waits until it is gone. The
    // fault a test injects must happen: process 0 (the id of a connection
    // that is closed) or a process that is no backend of the server fails
    // the test.
    void terminateBackend(int pid) const;
    // How many backends terminateBackend has ended.
    int backendsEnded() const { return ended_; }
    // The connection's backend is ended (terminateBackend) as the
    // connection sends its statement number k, counted from 0 from now on:
    // the id is read as that statement goes out, and a closed connection is
    // opened first, so that the set-up a reconnect runs is not counted. A
    // negative k stops watching.
    void endBackendAtStatement(pistagem::db::Connection& c, int k) const;
    // A sweep that ended the backend at each of the `statements` statements
    // in turn says so (on the test's output and in its record), and fails
    // when a round ended none.
    void expectEndedAtEach(int statements) const;

    // Another database at this one's address: `copyNow` keeps a copy of it
    // as it is now (nothing may be connected to it then) and `putInPlace`
    // drops it (ending its sessions) and gives the copy its name, as a
    // restore does, or another server reached at the same address.
    QString copyNow() const;
    void putInPlace(const QString& copy) const;
    // A dump of it as it is now (pg_dump's custom format), and a restore of
    // one: the database dropped (its sessions ended), made again under its
    // name and the dump restored into it (pg_restore), as a plant restores
    // a backup at the same address.
    QByteArray dump() const;
    void restore(const QByteArray& dump) const;

    // The run's cluster, where every test database is made.
    static QString socketDir();
    static QString port();
    // The server the database is reached at from now on (its settings,
    // connections and administration): another server at `socketDir` and
    // `port` that holds it under its name (a copy of the run's cluster,
    // testkit::Failover); empty, the run's cluster again. It is still
    // dropped from the run's cluster when it goes.
    void reachAt(const QString& socketDir, const QString& port);
    QString host() const { return host_.isEmpty() ? socketDir() : host_; }
    QString hostPort() const { return host_.isEmpty() ? port() : port_; }

    // What `load` puts in a database (from the run's template), made once
    // per run under the name `key` (letters, digits and underscores; it
    // should change with the files `load` reads) and ANALYZEd: this
    // database becomes a copy of it when the test has not used it yet;
    // otherwise `load` runs here, on what the test has put in already.
    void loadShared(const QString& key, const std::function<void(const TestDatabase&)>& load) const;

private:
    explicit TestDatabase(const QString& name, const QString& from);
    // Makes the database (a copy of `from`) on first use.
    void ensure() const;

    // The module's search path, set on the database of this name (a copy
    // does not inherit it).
    void setSearchPath() const;

    QString name_;
    QString host_, port_; // where it is reached, when not on the run's cluster
    mutable QString from_; // the template it is (to be) copied from
    QString options_; // more of CREATE DATABASE
    mutable bool created_ = false;
    mutable QStringList copies_; // made, not put in place yet
    mutable std::atomic<int> ended_ { 0 }; // backends ended (also from a test's threads)
};

} // namespace testkit
