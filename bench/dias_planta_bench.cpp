// Generating and loading the plant days into a fresh database, as the
// report tests and benchmarks do: at the test scale (about 250 animals a
// day) and at ten times that (a large plant, the report benchmarks' data).
#include "testkit/PlantDays.h"
#include "testkit/TestDatabase.h"

#include "BenchCommon.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_DiasPlanta(benchmark::State& state)
{
    const int escala = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testkit::TestDatabase db;
        db.name(); // the database made before the clock starts
        state.ResumeTiming();
        const auto t0 = pistagem::bench::Clock::now();
        // the generator itself, not the run's copy of what it made
        testkit::generatePlantDays(db, 1, testkit::kPlantDaysBase, escala);
        total += pistagem::bench::msSince(t0);
        state.PauseTiming();
        const int animais = db.adminValue("SELECT sum(valor) FROM dias_planta.totais WHERE item = 'ANIMAIS'").toInt();
        state.counters["animais"] = animais;
        state.ResumeTiming();
    }
    pistagem::bench::setMeans(state, { { "carga_ms", total } });
}
BENCHMARK(BM_DiasPlanta)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return pistagem::bench::runBenchmarks(argc, argv);
}
