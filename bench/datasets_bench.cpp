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
#include "BenchCommon.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

using namespace pistagem::db;
namespace bench = pistagem::bench;

namespace {

constexpr int kRows = 100000;

const char* kStatement = "SELECT id, codigo, nome, descricao, valor, peso, data, ativo, obs, qtde\n"
                         "  FROM vanto_pec.bench_rows ORDER BY id";

bench::DatabaseFixture& fixture()
{
    static bench::DatabaseFixture f(
        bench::mixedRowsTable(QStringLiteral("bench_rows"), QStringLiteral("(g % 100000)::numeric(8)"), true));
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
        auto t0 = bench::Clock::now();
        benchmark::DoNotOptimize(queryFetch(conn));
        queryMs += bench::msSince(t0);
        t0 = bench::Clock::now();
        Opened o = openDataSet(conn);
        dataSetMs += bench::msSince(t0);
        if (o.dataSet->RecordCount() != kRows)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        o = Opened();
        state.ResumeTiming();
    }
    bench::setMeans(state, { { "query_ms", queryMs }, { "dataset_ms", dataSetMs } });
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
    bench::setMeans(state, { { "retained_bytes_per_row", retained }, { "peak_bytes_per_row", peak } });
}

} // namespace

BENCHMARK(BM_QueryFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataSetVsQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DataSetMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
