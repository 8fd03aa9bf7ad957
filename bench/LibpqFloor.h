// The floor the station benchmarks measure a screen against: the screen's
// own statements sent straight through libpq, as the application user.
#pragma once

#include "BenchCommon.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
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

// Sends one statement with its values ($1, $2 ...; a null array is SQL
// NULL) and hands back its result, for the caller to clear. An error is
// thrown.
inline PGresult* floorResult(PGconn* c, const char* sql, std::initializer_list<QByteArray> values = {})
{
    std::vector<const char*> v;
    for (const QByteArray& b : values)
        v.push_back(b.isNull() ? nullptr : b.constData());
    PGresult* r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        throw std::runtime_error(PQerrorMessage(c));
    }
    return r;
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
    PGresult* r = floorResult(c, sql, values);
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            benchmark::DoNotOptimize(PQgetvalue(r, i, j));
    PQclear(r);
}

} // namespace pistagem::bench
