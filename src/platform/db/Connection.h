#pragma once
// A database connection over libpq.
//
// The database setting takes the form "[host[:port]/]dbname"; a host that
// starts with '/' is a socket folder. Missing parts fall back to libpq's
// own environment (PGHOST, PGPORT).
//
// A connection found broken before a statement goes out is opened again
// (the after-connect set-up runs again) and the statement sent; inside a
// transaction the transaction fails instead, with a message that says so.
// A statement whose connection dies after it went out is never sent again:
// it may have run, so its caller gets an error saying that its outcome is
// unknown (SQLSTATE 08007), and the next statement reconnects.
//
// Text holding a NUL character (or half of a UTF-16 surrogate pair), in the
// statement or in a value, is refused before anything is sent (SQLSTATE
// 22021): the server's text cannot hold it.
#include "platform/db/FieldType.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace pistagem::db {

class Result;

struct BoundValue {
    QVariant value;
    FieldType type = FieldType::Unknown; // the declared type; Unknown: from the value
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setDatabase(const QString& database) { database_ = database; }
    QString database() const { return database_; }
    void setUserName(const QString& user) { user_ = user; }
    QString userName() const { return user_; }
    void setPassword(const QString& password) { password_ = password; }
    // A new, closed connection to the same database, with the same login,
    // parameters and after-connect set-up: for work that must commit on its
    // own, apart from this connection's transaction.
    std::unique_ptr<Connection> cloneSettings() const;

    // Free-form connection parameters ("DEFAULT COMPANY", ...), names
    // compared without regard to case.
    void setParam(const QString& name, const QString& value);
    void removeParam(const QString& name);
    bool hasParam(const QString& name) const;
    QString param(const QString& name) const;

    // Runs after every successful connect, before open() returns. A failure
    // closes the connection again and reaches whoever opened it.
    void setAfterConnect(std::function<void(Connection&)> hook) { afterConnect_ = std::move(hook); }

    // Sees the text of every statement just before it is sent, the
    // after-connect set-up's included (a diagnostic and test seam; the
    // values bound to it are not passed, so it shows no secret).
    void setTrace(std::function<void(const QString& sql)> trace) { trace_ = std::move(trace); }

    void open();
    void close();
    bool isOpen() const;
    int serverProcessId() const;
    int connectCount() const { return connectCount_; }

    // Transactions (auto-commit otherwise).
    enum class Isolation { ReadCommitted, Serializable };
    void startTransaction(Isolation isolation = Isolation::ReadCommitted);
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // Runs one statement (already in "$n" form). Used by Query.
    std::shared_ptr<Result> execute(const QString& sql, const QVector<BoundValue>& params);
    // Convenience for statements without parameters.
    void executeDirect(const QString& sql);

    PGconn* handle() const { return conn_; }

    struct Encoded; // a bound value in its wire form (Connection.cpp)

    // How a server type maps to our field types (cached per connection).
    FieldDef describeColumn(const QString& name, unsigned int oid, int typmod);

Q_SIGNALS:
    void connected();

private:
    void connectNow();
    PGresult* run(const QString& sql, const QByteArray& text, const QVector<Encoded>& enc);
    bool brokenWhileIdle();
    char typeCategory(unsigned int oid);

    QString database_, user_, password_;
    QVector<QPair<QString, QString>> params_;
    std::function<void(Connection&)> afterConnect_;
    std::function<void(const QString&)> trace_;
    PGconn* conn_ = nullptr;
    bool inTransaction_ = false;
    bool wantOpen_ = false;
    int connectCount_ = 0;
    QHash<unsigned int, char> categories_;
};

} // namespace pistagem::db
