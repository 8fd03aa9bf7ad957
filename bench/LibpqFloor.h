// The floor the station benchmarks measure a screen against: the screen's
// own statements sent straight through libpq, as the application user.
#pragma once

#include "BenchCommon.h"
#include "platform/db/SqlText.h"
#include "platform/db/StatementRecorder.h"

#include <QByteArray>
#include <QDebug>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace pistagem::bench {

// A libpq connection to a test database as the application user, with the
// role enabled as the module's session set-up does.
inline PGconn* floorConnection(const testkit::TestDatabase& db)
{
    PGconn* c = PQconnectdb(libpqInfo(db).constData());
    PQclear(PQexec(c, "SET ROLE vanto_user"));
    return c;
}

// How many statements the floors of this program have sent (BEGIN and
// COMMIT included), to set beside what the screen sent.
inline long& floorStatements()
{
    static long n = 0;
    return n;
}

// Sends one statement with its values ($1, $2 ...; a null array is SQL
// NULL) of the given types (none or 0: the server infers it) and hands back
// its result, for the caller to clear. An error is thrown.
inline PGresult* floorResult(
    PGconn* c, const char* sql, const std::vector<QByteArray>& values, const std::vector<unsigned int>& types = {})
{
    std::vector<const char*> v;
    for (const QByteArray& b : values)
        v.push_back(b.isNull() ? nullptr : b.constData());
    ++floorStatements();
    PGresult* r
        = PQexecParams(c, sql, int(v.size()), types.empty() ? nullptr : types.data(), v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        throw std::runtime_error(PQerrorMessage(c));
    }
    return r;
}

inline PGresult* floorResult(PGconn* c, const char* sql, std::initializer_list<QByteArray> values = {})
{
    return floorResult(c, sql, std::vector<QByteArray>(values));
}

// Every value of the result's rows read, as a screen reads them; the result
// is cleared.
inline void readAll(PGresult* r)
{
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            benchmark::DoNotOptimize(PQgetvalue(r, i, j));
    PQclear(r);
}

// The statement's first value (null when it gives no row).
inline QByteArray floorValue(PGconn* c, const char* sql, std::initializer_list<QByteArray> values = {})
{
    PGresult* r = floorResult(c, sql, values);
    QByteArray out = PQntuples(r) ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
    PQclear(r);
    return out;
}

// The statement sent and every value of its rows read, as a screen reads
// them.
inline void floorExec(PGconn* c, const char* sql, std::initializer_list<QByteArray> values = {})
{
    readAll(floorResult(c, sql, values));
}

// A value of a named parameter, with the type the screen binds it with:
// numbers as numeric, dates as timestamps, text inferred by the server.
struct Named {
    enum Type : unsigned int { Text = 0, Number = 1700, Timestamp = 1114 };
    QString name;
    QByteArray value;
    Type type = Text;
};

// A screen's own statement (":name" parameters), numbered for libpq once,
// then sent with its values by name and its rows read.
class NamedStatement {
public:
    explicit NamedStatement(const QString& sql)
    {
        const db::ParsedSql p = db::parseNamedParameters(sql);
        text_ = p.text.toUtf8();
        names_ = p.names;
    }

    void exec(PGconn* c, std::initializer_list<Named> values) const
    {
        std::vector<QByteArray> v;
        std::vector<unsigned int> t;
        for (const QString& n : names_) {
            const auto it = std::find_if(values.begin(), values.end(),
                [&n](const Named& x) { return x.name.compare(n, Qt::CaseInsensitive) == 0; });
            if (it == values.end())
                throw std::runtime_error("no value for :" + n.toStdString());
            v.push_back(it->value);
            t.push_back(it->type);
        }
        readAll(floorResult(c, text_.constData(), v, t));
    }

private:
    QByteArray text_;
    QStringList names_;
};

// Counts the statements a screen's connection sends while it lives, to set
// beside the floor's; with BENCH_DEBUG set each one is printed as it goes,
// after the time since the one before (what that one and the screen's work
// after it took).
class StatementCount {
public:
    explicit StatementCount(const db::Connection& connection)
        : connection_(connection)
    {
        db::setStatementRecorder(connection_, [this](const db::SentStatement& s) {
            ++count_;
            if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                qWarning().noquote() << "sent" << QString::number(msSince(last_), 'f', 2) << s.text.simplified()
                                     << s.values;
            last_ = Clock::now();
        });
    }
    ~StatementCount() { db::setStatementRecorder(connection_, {}); }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;
    int count() const { return count_; }

private:
    const db::Connection& connection_;
    int count_ = 0;
    Clock::time_point last_ = Clock::now();
};

// The statements the connection sends while `work` runs, as they go out
// (text, types, values and their formats).
inline std::vector<db::SentStatement> recordStatements(const db::Connection& conn, const std::function<void()>& work)
{
    std::vector<db::SentStatement> sent;
    db::setStatementRecorder(conn, [&sent](const db::SentStatement& s) { sent.push_back(s); });
    try {
        work();
    } catch (...) {
        db::setStatementRecorder(conn, {});
        throw;
    }
    db::setStatementRecorder(conn, {});
    return sent;
}

// Recorded statements sent again bare on one libpq connection, each as it
// went out: a statement the connection kept parsed on the server is
// prepared here once, before any run, and run by name; the rest go
// unnamed with their values. Every value of their rows is read. An error
// is thrown.
class FloorReplay {
public:
    FloorReplay(PGconn* c, std::vector<db::SentStatement> statements)
        : c_(c)
        , statements_(std::move(statements))
    {
        // named apart from every other replay's, even one on the same
        // session at the same address
        static int replays = 0;
        const QByteArray prefix = "floor_" + QByteArray::number(++replays) + "_";
        for (size_t i = 0; i < statements_.size(); ++i) {
            const db::SentStatement& s = statements_[i];
            if (!s.kept)
                continue;
            names_.resize(statements_.size());
            names_[i] = prefix + QByteArray::number(i);
            const std::vector<Oid> types(s.types.begin(), s.types.end());
            PQclear(check(PQprepare(c_, names_[i].constData(), s.text.constData(), int(types.size()), types.data())));
        }
    }
    size_t size() const { return statements_.size(); }
    void run() const
    {
        for (size_t i = 0; i < statements_.size(); ++i) {
            const db::SentStatement& s = statements_[i];
            const int n = int(s.values.size());
            std::vector<Oid> types(s.types.begin(), s.types.end());
            std::vector<const char*> values(n);
            std::vector<int> lengths(n), formats(n);
            for (int k = 0; k < n; ++k) {
                values[k] = s.nulls[k] ? nullptr : s.values[k].constData();
                lengths[k] = int(s.values[k].size());
                formats[k] = s.binary[k] ? 1 : 0;
            }
            PGresult* r = s.kept
                ? PQexecPrepared(c_, names_[i].constData(), n, values.data(), lengths.data(), formats.data(), 0)
                : PQexecParams(
                    c_, s.text.constData(), n, types.data(), values.data(), lengths.data(), formats.data(), 0);
            readAll(check(r));
        }
    }

private:
    // The result, when the statement succeeded; an error is thrown.
    PGresult* check(PGresult* r) const
    {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            throw std::runtime_error(PQerrorMessage(c_));
        }
        return r;
    }

    PGconn* c_;
    std::vector<db::SentStatement> statements_;
    std::vector<QByteArray> names_;
};

} // namespace pistagem::bench
