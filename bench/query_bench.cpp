// Query fetching 100,000 rows x 10 mixed columns (numbers of several
// kinds, text, a timestamp, nulls) and reading every value as a QVariant,
// beside its floor: a bare libpq loop over the same statement that turns
// every value into the same C++ value (integer, double, QString,
// QDateTime) without any layer of ours.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. QueryVsLibpq reports query_ms, floor_ms and
// ratio (query / floor) measured in the same iterations.
#include "BenchCommon.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>

using namespace pistagem::db;
namespace bench = pistagem::bench;

namespace {

constexpr int kRows = 100000;

const char* kStatement = "SELECT id, codigo, nome, descricao, valor, peso, data, ativo, obs, qtde\n"
                         "  FROM vanto_pec.bench_query ORDER BY id";

bench::DatabaseFixture& fixture()
{
    static bench::DatabaseFixture f(
        bench::mixedRowsTable(QStringLiteral("bench_query"), QStringLiteral("(g::bigint * 7919)"), false));
    return f;
}

// Every value of every row read through the Query cursor.
qint64 queryFetch(Connection& conn)
{
    Query q(&conn);
    q.setSql(QString::fromLatin1(kStatement));
    q.open();
    qint64 sink = 0;
    const int cols = q.fieldCount();
    for (q.first(); !q.eof(); q.next())
        for (int c = 0; c < cols; ++c) {
            const QVariant v = q.field(c).value();
            sink += v.isNull() ? 0 : v.metaType().id();
        }
    if (q.recordCount() != kRows)
        throw std::runtime_error("wrong row count");
    return sink;
}

QDateTime parseTimestamp(const char* s)
{
    auto n = [s](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i)
            v = v * 10 + (s[at + i] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

// The floor: libpq alone, each value turned into its C++ value by the
// server type of its column.
qint64 libpqFetch(PGconn* conn)
{
    PGresult* res = PQexecParams(conn, kStatement, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK || PQntuples(res) != kRows) {
        PQclear(res);
        throw std::runtime_error("libpq fetch failed");
    }
    const int rows = PQntuples(res), cols = PQnfields(res);
    std::vector<Oid> types(cols);
    for (int c = 0; c < cols; ++c)
        types[c] = PQftype(res, c);
    qint64 sink = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(res, r, c))
                continue;
            const char* text = PQgetvalue(res, r, c);
            switch (types[c]) {
            case 20:
                sink += strtoll(text, nullptr, 10);
                break; // bigint
            case 1700:
                sink += qint64(strtod(text, nullptr));
                break; // numeric
            case 1114:
                sink += parseTimestamp(text).time().minute();
                break; // timestamp
            default:
                sink += QString::fromUtf8(text, PQgetlength(res, r, c)).size();
                break; // text
            }
        }
    PQclear(res);
    return sink;
}

void BM_QueryFetch(benchmark::State& state)
{
    Connection& conn = *fixture().conn;
    for (auto _ : state)
        benchmark::DoNotOptimize(queryFetch(conn));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LibpqFetch(benchmark::State& state)
{
    PGconn* conn = fixture().conn->handle();
    for (auto _ : state)
        benchmark::DoNotOptimize(libpqFetch(conn));
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Both in each iteration, so that both see the same server and cache.
void BM_QueryVsLibpq(benchmark::State& state)
{
    Connection& conn = *fixture().conn;
    double queryMs = 0, floorMs = 0;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        benchmark::DoNotOptimize(libpqFetch(conn.handle()));
        floorMs += bench::msSince(t0);
        t0 = bench::Clock::now();
        benchmark::DoNotOptimize(queryFetch(conn));
        queryMs += bench::msSince(t0);
    }
    bench::setMeans(state, { { "query_ms", queryMs }, { "floor_ms", floorMs } });
    state.counters["ratio"] = queryMs / floorMs;
}

} // namespace

BENCHMARK(BM_QueryFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LibpqFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QueryVsLibpq)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
