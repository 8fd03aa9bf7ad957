// The grid search's paged mode over a 500,000-row table: the time until the
// first page is on screen, and for a sort by another column, each side by
// side with the bare LIMIT query sent straight through libpq.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST/PGPORT, as bench/run.sh or
// ctest start it); the table is made here, in a database of its own.
#include "framework/search/PesquisaSql.h"
#include "framework/search/ProvedorPaginado.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>

using namespace pistagem;
using namespace pistagem::framework;

namespace {
constexpr int kLinhas = 500000;
constexpr int kPagina = 100;

const char* kSelect = "select id_lote \"Código\", pecuarista \"Pecuarista\", procedencia \"Procedência\","
                      " peso \"Peso\", data_abate \"Abate\" from vanto_teste.lote_bench";

testkit::TestDatabase* g_db = nullptr;

testkit::TestDatabase& banco()
{
    if (!g_db) {
        g_db = new testkit::TestDatabase();
        g_db->admin(QStringLiteral("create schema if not exists vanto_teste;"
                                   " create table vanto_teste.lote_bench as"
                                   " select g::numeric(10) id_lote,"
                                   "        'Pecuarista ' || lpad((g * 7919 %% %1)::text, 6, '0') pecuarista,"
                                   "        'Fazenda ' || (g %% 997) procedencia,"
                                   "        (g * 31 %% 100000)::numeric(10,2) / 100 peso,"
                                   "        (date '2026-01-01' + (g %% 365))::oracle.date data_abate"
                                   "   from generate_series(1::bigint, %1) g;"
                                   " alter table vanto_teste.lote_bench add primary key (id_lote);"
                                   " analyze vanto_teste.lote_bench;"
                                   " grant usage on schema vanto_teste to vanto_user;"
                                   " grant select on vanto_teste.lote_bench to vanto_user")
                        .arg(kLinhas)
                        .replace(QStringLiteral("%%"), QStringLiteral("%")));
        shell::ensureStarted();
        DBSyncXE(nullptr, nullptr, g_db->settingsText().toLocal8Bit().constData());
    }
    return *g_db;
}

// The bare query through libpq, every value read as text.
void bare(benchmark::State& state, const char* sql)
{
    testkit::TestDatabase& db = banco();
    const QString conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                 .arg(testkit::TestDatabase::socketDir(), testkit::TestDatabase::port(), db.name(),
                                     testkit::TestDatabase::appUser(), testkit::TestDatabase::appPassword());
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    PQclear(PQexec(c, "SET ROLE vanto_user"));
    for (auto _ : state) {
        PGresult* r = PQexec(c, sql);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            state.SkipWithError(PQresultErrorMessage(r));
        size_t bytes = 0;
        for (int i = 0; i < PQntuples(r); ++i)
            for (int j = 0; j < PQnfields(r); ++j)
                bytes += strlen(PQgetvalue(r, i, j));
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
    PQfinish(c);
}

void BM_PrimeiraPagina_Dialogo(benchmark::State& state)
{
    banco();
    TF_PesquisaGlobal_mq dlg;
    dlg.qryPesquisa->setConnection(&shell::mainConnection());
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (!p.widget)
            return int(ui::mrOk);
        p.widget->show();
        QCoreApplication::processEvents();
        dlg.cxGrid1DBTableView1->viewport()->repaint(); // the first page painted
        return int(ui::mrCancel);
    });
    for (auto _ : state)
        dlg.Open(QString::fromUtf8(kSelect), 1, 2, 3, pgWordSearch, kPagina, QString());
    state.counters["linhas"] = double(dlg.cxGrid1DBTableView1->model() ? kPagina : 0);
}

void BM_PrimeiraPagina_LimitPuro(benchmark::State& state)
{
    bare(state,
        "select * from (select id_lote \"Código\", pecuarista \"Pecuarista\", procedencia \"Procedência\","
        " peso \"Peso\", data_abate \"Abate\" from vanto_teste.lote_bench) T limit 100");
}

// The data path alone: the dialog's statement through its provider into
// the client dataset, first packet only, no widgets.
void dados(benchmark::State& state, bool ordena, bool cursor = false)
{
    banco();
    db::Query q(&shell::mainConnection());
    q.sql() = PesquisaSql::envolve(QString::fromUtf8(kSelect));
    if (ordena)
        PesquisaSql::trocaOrdem(q.sql(), { { QStringLiteral("Peso"), true } });
    // cursor: the plain provider's server-side cursor kept across transactions
    std::unique_ptr<db::DataSetProvider> provedor(cursor ? new db::DataSetProvider : new ProvedorPaginado);
    db::DataSetProvider& dsp = *provedor;
    dsp.SetDataSet(&q);
    db::ClientDataSet cds;
    cds.SetProvider(&dsp);
    cds.SetPacketRecords(kPagina);
    for (auto _ : state) {
        cds.Close();
        cds.Open();
        benchmark::DoNotOptimize(cds.RecordCount());
    }
}
void BM_PrimeiraPagina_Dados(benchmark::State& state)
{
    dados(state, false);
}
void BM_OrdenaOutraColuna_Dados(benchmark::State& state)
{
    dados(state, true);
}
void BM_PrimeiraPagina_DadosCursor(benchmark::State& state)
{
    dados(state, false, true);
}
void BM_OrdenaOutraColuna_DadosCursor(benchmark::State& state)
{
    dados(state, true, true);
}

void BM_OrdenaOutraColuna_Dialogo(benchmark::State& state)
{
    banco();
    TF_PesquisaGlobal_mq dlg;
    dlg.qryPesquisa->setConnection(&shell::mainConnection());
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (!p.widget)
            return int(ui::mrOk);
        p.widget->show();
        QCoreApplication::processEvents();
        for (auto _ : state) {
            // a click on "Peso" (the direction turns at each click): the
            // server sorts and the first page is painted
            dlg.cxGrid1DBTableView1SortingChanged(3, false);
            dlg.cxGrid1DBTableView1->viewport()->repaint();
        }
        return int(ui::mrCancel);
    });
    dlg.Open(QString::fromUtf8(kSelect), 1, 2, 3, pgWordSearch, kPagina, QString());
}

void BM_OrdenaOutraColuna_LimitPuro(benchmark::State& state)
{
    bare(state,
        "select * from (select id_lote \"Código\", pecuarista \"Pecuarista\", procedencia \"Procedência\","
        " peso \"Peso\", data_abate \"Abate\" from vanto_teste.lote_bench) T order by \"Peso\" desc limit 100");
}
} // namespace

BENCHMARK(BM_PrimeiraPagina_Dialogo)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PrimeiraPagina_Dados)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PrimeiraPagina_DadosCursor)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PrimeiraPagina_LimitPuro)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OrdenaOutraColuna_Dialogo)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OrdenaOutraColuna_Dados)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OrdenaOutraColuna_DadosCursor)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OrdenaOutraColuna_LimitPuro)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LibExit();
    delete g_db;
    return 0;
}
