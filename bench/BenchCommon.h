// What the benchmark programs share: the clock reading they report in
// milliseconds, the run of the benchmarks chosen on the command line, the
// counters of a screen measured against its floor, and the 100,000-row
// table of mixed columns the data-access programs read.
#pragma once

#include "platform/db/Connection.h"
#include "testkit/TestDatabase.h"

#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace pistagem::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs the benchmarks the command line chooses; the caller has made its
// application object. Unknown arguments are refused (exit code 1). The
// demo and fixture files are read from this source tree unless
// PISTAGEM_SOURCE_DIR names another.
inline int runBenchmarks(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PISTAGEM_SOURCE_DIR"))
        qputenv("PISTAGEM_SOURCE_DIR", PISTAGEM_SOURCE_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Sets each named counter to its total over the run divided by the
// iterations.
inline void setMeans(benchmark::State& state, std::initializer_list<std::pair<const char*, double>> totals)
{
    const double n = double(state.iterations());
    for (const auto& [name, total] : totals)
        state.counters[name] = total / n;
}

// The value below which the fraction `p` of the times lie (the nearest
// rank); `times` is not empty.
inline double percentile(std::vector<double> times, double p)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(p * double(times.size() - 1) + 0.5))];
}

// The counters of a screen's times against its floor's: median_ms, p95_ms,
// floor_median_ms, floor_p95_ms and ratio (median / floor median).
inline void setFloorCounters(
    benchmark::State& state, const std::vector<double>& screen, const std::vector<double>& floor)
{
    state.counters["median_ms"] = percentile(screen, 0.5);
    state.counters["p95_ms"] = percentile(screen, 0.95);
    state.counters["floor_median_ms"] = percentile(floor, 0.5);
    state.counters["floor_p95_ms"] = percentile(floor, 0.95);
    state.counters["ratio"] = percentile(screen, 0.5) / percentile(floor, 0.5);
}

// The libpq connection string of a test database as the application user
// (a floor's own connection; it still has to SET ROLE vanto_user).
inline QByteArray libpqInfo(const testkit::TestDatabase& db)
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
        .arg(testkit::TestDatabase::socketDir(), testkit::TestDatabase::port(), db.name(),
            testkit::TestDatabase::appUser(), testkit::TestDatabase::appPassword())
        .toUtf8();
}

// With PISTAGEM_BENCH_MARCAS=n, the stations' saves' marks of `db` (one a
// save, kept a week) hold n marks of the last six days before anything is
// measured, so that a save is measured beside them; vacuumed, as a week of
// saves made one by one would be, so that no vacuum of them runs during
// the measure.
inline void marcasAntigas(const testkit::TestDatabase& db)
{
    const int n = qEnvironmentVariableIntValue("PISTAGEM_BENCH_MARCAS");
    if (n <= 0)
        return;
    db.admin(QStringLiteral("INSERT INTO vanto_pec.marca_gravacao (marca, estacao, posto, momento)\n"
                            "SELECT gen_random_uuid(), 'F_Bench', 'BENCH' || g % 20,\n"
                            "       now() - random() * interval '6 days'\n"
                            "  FROM generate_series(1, %1) g")
                 .arg(n));
    db.admin(QStringLiteral("VACUUM (ANALYZE) vanto_pec.marca_gravacao"));
    db.admin(QStringLiteral("CHECKPOINT"));
}

// A database of its own, set up once by `setupSql` (run as the admin), and
// a connection to it as the application user.
struct DatabaseFixture {
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
    explicit DatabaseFixture(const QString& setupSql)
    {
        db.admin(setupSql);
        conn = db.connect();
    }
};

// Makes vanto_pec.<table>: 100,000 rows of ten columns (numbers of several
// kinds, text, a timestamp, nulls); `qtde` is the expression of the last
// column, over the series value g.
inline QString mixedRowsTable(const QString& table, const QString& qtde, bool primaryKey)
{
    return QStringLiteral(
        "CREATE TABLE vanto_pec.%1 AS\n"
        "SELECT g::numeric(8) AS id, (g % 1000)::numeric(4) AS codigo,\n"
        "       ('Item ' || g)::varchar(40) AS nome, repeat('descrição ', 1 + g % 4)::varchar(60) AS descricao,\n"
        "       (g * 1.25)::numeric(12,2) AS valor, (g % 977 * 0.125)::numeric(10,3) AS peso,\n"
        "       (timestamp '2026-01-01' + g * interval '1 minute')::timestamp(0) AS data,\n"
        "       (g % 2)::numeric(1) AS ativo,\n"
        "       CASE WHEN g % 3 = 0 THEN NULL ELSE 'obs ' || g % 50 END::varchar(20) AS obs,\n"
        "       %2 AS qtde\n"
        "  FROM generate_series(1, 100000) g;\n"
        "%3"
        "ANALYZE vanto_pec.%1;\n"
        "GRANT SELECT ON vanto_pec.%1 TO vanto_user;")
        .arg(table, qtde,
            primaryKey ? QStringLiteral("ALTER TABLE vanto_pec.%1 ADD PRIMARY KEY (id);\n").arg(table) : QString());
}

} // namespace pistagem::bench
