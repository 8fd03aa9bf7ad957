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
// unknown (SQLSTATE 08007), and the next statement reconnects. Inside a
// transaction such a loss has undone the transaction (08006), except for
// the COMMIT itself: the server may have made the transaction before the
// answer was lost (a commit waiting for a synchronous standby is made
// already), so a lost COMMIT is unknown too (08007), and the caller finds
// out what happened (for instance by a key it wrote) before it writes again.
//
// A server error's text is the server's message followed by its SQLSTATE
// ("... (SQLSTATE 57014)"), except a message raised by the system's own
// functions (P0001), which is shown as it stands.
//
// Text holding a NUL character (or half of a UTF-16 surrogate pair), in the
// statement or in a value, is refused before anything is sent (SQLSTATE
// 22021): the server's text cannot hold it.
//
// A SELECT, INSERT, UPDATE, DELETE, WITH or VALUES statement sent a second
// time with parameters of the same types is kept parsed on the server (a
// named prepared statement) and run from then on without being parsed and
// analysed again; the server plans it as it does any prepared statement
// (for each run at first, then once if one plan serves every value). A
// statement whose best plan depends on its values (a report's filters: a
// date range of one day or of a year, optional blocks, lists) asks to be
// planned for them (Plan::ForValues) and is never kept. Other statements
// (SET, DDL, transaction control, cursors) are sent as they come.
// The statements kept are the connection's own: a reconnect starts with
// none, and beyond the limit (setPreparedLimit) the one least recently run
// is dropped on the server once its session is idle. A statement the server
// no longer has, or whose result columns changed because a table it reads
// was altered, is parsed again and sent once more outside a transaction
// (the server refused it before running anything); inside one, the
// transaction has failed and the caller gets the server's error, and the
// statement is parsed afresh after it.
//
// A read may be sent ahead (sendAhead, Query::sendAhead): the server runs
// it while the caller builds what comes before it needs the rows, and the
// caller takes them later with the ticket it was given. Only one statement
// is on its way at a time: any other statement first reads the answer of
// the one sent ahead, which waits for its taker. Its rows are the server's
// as of when it was sent, so a caller sends ahead only a read that nothing
// it sends before taking it changes; a transaction begun, committed or
// rolled back, a reconnect or another statement sent ahead drops it, as
// does a failure (its taker then sends it again, and meets the failure as
// any statement does). Inside a transaction nothing is sent ahead.
#include "platform/db/FieldType.h"

#include <QHash>
#include <QObject>
#include <QSet>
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

    // What the user is told to do when the server does not answer at all
    // (stopped or out of reach), after the address it was looked for at;
    // by default, to start the database server.
    void setUnreachableAdvice(const QString& advice) { unreachableAdvice_ = advice; }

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
    // What names this database among every server's: the cluster's system
    // identifier and the database's oid, "<system id>/<oid>". A promoted
    // standby keeps both; another cluster, or a database dropped and made
    // again under the same name, does not. Read once a session (the first
    // call after each connect costs a round trip; inside a transaction it is
    // a read of that transaction).
    QString serverIdentity();
    // The same, as an SQL expression (for a statement that must read it in
    // the same session as what it asks).
    static QString serverIdentityExpression();

    // Transactions (auto-commit otherwise).
    enum class Isolation { ReadCommitted, Serializable };
    void startTransaction(Isolation isolation = Isolation::ReadCommitted);
    // Starts a transaction and runs `first` in it (one statement, already in
    // "$n" form, with its values: what marks the transaction as its own),
    // both in one round trip, each sent as any statement is; its rows. When
    // `first` fails the transaction is rolled back and the error reaches the
    // caller; a connection lost before the answer came has undone the
    // transaction (08006), whatever `first` was doing.
    std::shared_ptr<Result> startTransaction(
        Isolation isolation, const QString& first, const QVector<BoundValue>& params = {});
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // How a statement is planned: Kept, parsed once and planned as the
    // server plans any prepared statement (for its values in its first
    // runs, then with one generic plan when that plan costs about as much);
    // ForValues, sent unnamed and planned for the values of each run.
    enum class Plan { Kept, ForValues };
    // Runs one statement (already in "$n" form). Used by Query.
    std::shared_ptr<Result> execute(const QString& sql, const QVector<BoundValue>& params, Plan plan = Plan::Kept);
    // Convenience for statements without parameters.
    void executeDirect(const QString& sql);
    // Sends a read now (see above); its ticket, or 0 when it was not sent
    // (a transaction open, the connection closed or found broken, text the
    // server cannot hold), and the taker then runs it itself.
    quint64 sendAhead(const QString& sql, const QVector<BoundValue>& params, Plan plan = Plan::Kept);
    // The rows of the statement sent ahead with `ticket`, when it is still
    // held and is this statement with these values, and ran; null
    // otherwise (nothing sent: the caller runs it with execute()).
    std::shared_ptr<Result> takeAhead(
        quint64 ticket, const QString& sql, const QVector<BoundValue>& params, Plan plan = Plan::Kept);

    PGconn* handle() const { return conn_; }

    struct Encoded; // a bound value in its wire form (Connection.cpp)

    // How a server type maps to our field types (cached per connection).
    FieldDef describeColumn(const QString& name, unsigned int oid, int typmod);

    // The statements kept parsed on the server, and the most kept at once.
    int preparedCount() const { return int(prepared_.size()); }
    int preparedLimit() const { return preparedLimit_; }
    void setPreparedLimit(int limit);

Q_SIGNALS:
    void connected();

private:
    void connectNow();
    // `begin` not empty: sent first, in the same round trip (runAfterBegin).
    std::shared_ptr<Result> send(
        const QString& sql, const QVector<BoundValue>& params, Plan plan, const QString& begin);
    PGresult* run(const QString& sql, const QByteArray& text, const QVector<Encoded>& enc, Plan plan);
    // BEGIN and a statement, pipelined: the statement's result, or the
    // first failure (null when the connection failed).
    PGresult* runAfterBegin(
        const QString& begin, const QString& sql, const QByteArray& text, const QVector<Encoded>& enc);
    bool brokenWhileIdle();
    // How a statement goes: its values in libpq's arrays, and whether it
    // goes kept parsed (recorded as sent, and counted toward being kept).
    struct Outgoing;
    Outgoing outgoing(const QString& sql, const QByteArray& text, const QVector<Encoded>& enc, Plan plan);
    // The statement kept under `key`, prepared now when it is not yet; its
    // name, or empty when the server refused it (the result in `failure`).
    QByteArray preparedName(const QByteArray& key, const QByteArray& text, Outgoing& out, PGresult** failure);
    // Reads the answer of the statement sent ahead, if it is on its way.
    void settleAhead();
    void dropAhead();
    char typeCategory(unsigned int oid);
    struct Prepared {
        QByteArray name;
        quint64 lastUse = 0;
    };
    PGresult* runPrepared(const QByteArray& key, const QByteArray& text, Outgoing& out);
    void forgetPrepared();
    void dropOldest();
    void dropUnused();

    QString database_, user_, password_;
    QString unreachableAdvice_;
    QVector<QPair<QString, QString>> params_;
    std::function<void(Connection&)> afterConnect_;
    std::function<void(const QString&)> trace_;
    PGconn* conn_ = nullptr;
    bool inTransaction_ = false;
    bool wantOpen_ = false;
    int connectCount_ = 0;
    QString serverIdentity_; // of the session now open; empty until read
    QHash<unsigned int, char> categories_;
    QHash<QByteArray, Prepared> prepared_; // by statement text and parameter types
    QSet<QByteArray> seenOnce_; // sent once, not kept yet
    QList<QByteArray> unused_; // dropped from prepared_, still on the server
    int preparedLimit_ = 200;
    quint64 useClock_ = 0;
    quint64 nextName_ = 0;
    struct Ahead; // the statement sent ahead, on its way or answered
    std::unique_ptr<Ahead> ahead_;
    quint64 nextTicket_ = 0;
};

} // namespace pistagem::db
