// Opening a client dataset of 100,000 rows x 10 columns through the
// provider, side by side with the bare Query fetch of the same statement
// (every value of every row read once), and the memory the opened dataset
// takes per row.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters:
//   DataSetVsQuery: query_ms, dataset_ms and ratio (dataset / query) of the
//                   same iteration, so both see the same server and cache;
//   DataSetMemory:  retained_bytes_per_row (heap still in use with the
//                   dataset open) and peak_bytes_per_row (the process's
//                   resident peak while opening, over what it had before).
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <memory>

using namespace pistagem::db;

namespace {

constexpr int kRows = 100000;

const char* kStatement = "SELECT id, codigo, nome, descricao, valor, peso, data, ativo, obs, qtde\n"
                         "  FROM vanto_pec.bench_rows ORDER BY id";

struct Fixture {
    testkit::TestDatabase db;
    std::unique_ptr<Connection> conn;
    Fixture()
    {
        db.admin(QStringLiteral(
            "CREATE TABLE vanto_pec.bench_rows AS\n"
            "SELECT g::numeric(8) AS id, (g % 1000)::numeric(4) AS codigo,\n"
            "       ('Item ' || g)::varchar(40) AS nome, repeat('descrição ', 1 + g % 4)::varchar(60) AS descricao,\n"
            "       (g * 1.25)::numeric(12,2) AS valor, (g % 977 * 0.125)::numeric(10,3) AS peso,\n"
            "       (timestamp '2026-01-01' + g * interval '1 minute')::timestamp(0) AS data,\n"
            "       (g % 2)::numeric(1) AS ativo, CASE WHEN g % 3 = 0 THEN NULL ELSE 'obs ' || g % 50 END::varchar(20) "
            "AS obs,\n"
            "       (g % 100000)::numeric(8) AS qtde\n"
            "  FROM generate_series(1, 100000) g;\n"
            "ALTER TABLE vanto_pec.bench_rows ADD PRIMARY KEY (id);\n"
            "ANALYZE vanto_pec.bench_rows;\n"
            "GRANT SELECT ON vanto_pec.bench_rows TO vanto_user;"));
        conn = db.connect();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The bare fetch: open, then read every value of every row once.
qint64 queryFetch(Connection& conn)
{
    Query q(&conn);
    q.setSql(QString::fromLatin1(kStatement));
    q.open();
    qint64 seen = 0;
    const int cols = q.fieldCount();
    for (q.first(); !q.eof(); q.next())
        for (int c = 0; c < cols; ++c)
            seen += q.field(c).value().isNull() ? 0 : 1;
    return seen;
}

struct Opened {
    std::unique_ptr<Query> query;
    std::unique_ptr<DataSetProvider> provider;
    std::unique_ptr<ClientDataSet> dataSet;
};

Opened openDataSet(Connection& conn)
{
    Opened o;
    o.query = std::make_unique<Query>(&conn);
    o.query->setSql(QString::fromLatin1(kStatement));
    o.provider = std::make_unique<DataSetProvider>();
    o.provider->SetDataSet(o.query.get());
    o.dataSet = std::make_unique<ClientDataSet>();
    o.dataSet->SetProvider(o.provider.get());
    o.dataSet->Open();
    return o;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_QueryFetch(benchmark::State& state)
{
    Connection& conn = *fixture().conn;
    for (auto _ : state)
        benchmark::DoNotOptimize(queryFetch(conn));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSetOpen(benchmark::State& state)
{
    Connection& conn = *fixture().conn;
    for (auto _ : state) {
        Opened o = openDataSet(conn);
        benchmark::DoNotOptimize(o.dataSet->RecordCount());
        state.PauseTiming();
        o = Opened();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSetVsQuery(benchmark::State& state)
{
    Connection& conn = *fixture().conn;
    double queryMs = 0, dataSetMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(queryFetch(conn));
        queryMs += msSince(t0);
        t0 = std::chrono::steady_clock::now();
        Opened o = openDataSet(conn);
        dataSetMs += msSince(t0);
        if (o.dataSet->RecordCount() != kRows)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        o = Opened();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["query_ms"] = queryMs / n;
    state.counters["dataset_ms"] = dataSetMs / n;
    state.counters["ratio"] = dataSetMs / queryMs;
}

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void BM_DataSetMemory(benchmark::State& state)
{
    Connection& conn = *fixture().conn;
    double retained = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const size_t heapBefore = mallinfo2().uordblks;
        const long rssBefore = statusKb("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        Opened o = openDataSet(conn);
        state.PauseTiming();
        const long hwm = statusKb("VmHWM:");
        retained += double(mallinfo2().uordblks - heapBefore) / kRows;
        peak += double(hwm - rssBefore) * 1024.0 / kRows;
        o = Opened();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["retained_bytes_per_row"] = retained / n;
    state.counters["peak_bytes_per_row"] = peak / n;
}

} // namespace

BENCHMARK(BM_QueryFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataSetVsQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DataSetMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
