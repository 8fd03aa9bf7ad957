// The grid search's paged mode over a 500,000-row table: the time until the
// first page is on screen, and for a sort by another column, each side by
// side with the bare LIMIT query sent straight through libpq, both measured
// in the same iterations so that both see the same server and cache:
//   PrimeiraPagina  shown_ms (Open until the first page is painted),
//                   data_ms (statement -> provider -> dataset, no widgets),
//                   floor_ms (bare LIMIT 100), ratio = shown / floor,
//                   data_ratio = data / floor (aim: at most 2)
//   OrdenaColuna    the same for a title click on "Peso" (the direction turns
//                   at each click; the floor sorts the same way)
//   Busca           a search typed in the dialog (Enter in the box) until its
//                   first page is painted, and the same condition's data
//                   path, each beside the bare statement with the condition
//                   written by hand (plain upper(), the number in the text)
//                   and LIMIT 100, all without parallel workers: a text
//                   "Contendo" with "Maiúsculas" that fills the page at once
//                   (0) and one that reads the whole table (1), a number
//                   typed as the grid shows it, "< 5,6" (2) and "= 5,50" (3),
//                   and a number column's text as the list shows it
//                   (trim_scale, decimal comma) matched by "Iniciado" 5,
//                   which fills the page at once (4), and by "Contendo"
//                   123,45, which reads the whole table (5)
//   CursorMantido   the plain provider's packets (a cursor held across
//                   transactions) for the first page and for the sort, to
//                   show why the paged mode has a provider of its own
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

#include "LibpqFloor.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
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

using bench::Clock;
using bench::msSince;

const char* kBruto = "select * from (select id_lote \"Código\", pecuarista \"Pecuarista\", procedencia \"Procedência\","
                     " peso \"Peso\", data_abate \"Abate\" from vanto_teste.lote_bench) T";

// The floor: the bare query through libpq, every value read as text.
class Piso {
public:
    Piso()
    {
        testkit::TestDatabase& db = banco();
        c_ = bench::floorConnection(db);
    }
    ~Piso() { PQfinish(c_); }
    void executa(const char* sql) { PQclear(PQexec(c_, sql)); }
    double roda(const QString& sufixo)
    {
        const QByteArray sql = (QString::fromUtf8(kBruto) + sufixo).toUtf8();
        const auto t0 = Clock::now();
        PGresult* r = PQexec(c_, sql.constData());
        size_t bytes = 0;
        for (int i = 0; i < PQntuples(r); ++i)
            for (int j = 0; j < PQnfields(r); ++j)
                bytes += strlen(PQgetvalue(r, i, j));
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
        return msSince(t0);
    }

private:
    PGconn* c_ = nullptr;
};

// The data path alone: the dialog's statement (with a search's condition
// when one is given) through a provider into the client dataset, first
// packet only.
double dados(db::DataSetProvider& dsp, db::Query& q, bool descendente, bool ordena,
    const PesquisaSql::Condicao* condicao = nullptr)
{
    q.sql() = PesquisaSql::envolve(QString::fromUtf8(kSelect));
    if (condicao)
        PesquisaSql::aplica(q, *condicao);
    if (ordena)
        PesquisaSql::trocaOrdem(q.sql(), { { QStringLiteral("Peso"), descendente } });
    db::ClientDataSet cds;
    cds.SetProvider(&dsp);
    cds.SetPacketRecords(kPagina);
    const auto t0 = Clock::now();
    cds.Open();
    benchmark::DoNotOptimize(cds.RecordCount());
    return msSince(t0);
}

// The paged dialog, and beside it the data path and the floor it is
// measured against.
struct Bancada {
    Piso piso;
    db::Query q { &shell::mainConnection() };
    ProvedorPaginado dsp;
    TF_PesquisaGlobal_mq dlg;
    Bancada()
    {
        dsp.SetDataSet(&q);
        dlg.qryPesquisa->setConnection(&shell::mainConnection());
    }
};

void BM_PrimeiraPagina(benchmark::State& state)
{
    banco();
    Bancada b;
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (!p.widget)
            return int(ui::mrOk);
        p.widget->show();
        QCoreApplication::processEvents();
        b.dlg.cxGrid1DBTableView1->viewport()->repaint(); // the first page painted
        return int(ui::mrCancel);
    });
    double shown = 0, data = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.dlg.Open(QString::fromUtf8(kSelect), 1, 2, 3, pgWordSearch, kPagina, QString());
        shown += msSince(t0);
        data += dados(b.dsp, b.q, false, false);
        floor += b.piso.roda(QStringLiteral(" limit %1").arg(kPagina));
    }
    bench::setMeans(state, { { "shown_ms", shown }, { "data_ms", data }, { "floor_ms", floor } });
    state.counters["ratio"] = shown / floor;
    state.counters["data_ratio"] = data / floor;
}

void BM_OrdenaColuna(benchmark::State& state)
{
    banco();
    Bancada b;
    double shown = 0, data = 0, floor = 0;
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (!p.widget)
            return int(ui::mrOk);
        p.widget->show();
        QCoreApplication::processEvents();
        bool descendente = false;
        for (auto _ : state) {
            // a click on "Peso": the server sorts and the first page is repainted
            auto t0 = Clock::now();
            b.dlg.cxGrid1DBTableView1SortingChanged(3, false);
            b.dlg.cxGrid1DBTableView1->viewport()->repaint();
            shown += msSince(t0);
            data += dados(b.dsp, b.q, descendente, true);
            floor += b.piso.roda(QStringLiteral(" order by \"Peso\" %1 limit %2")
                                     .arg(descendente ? QStringLiteral("desc") : QStringLiteral("asc"))
                                     .arg(kPagina));
            descendente = !descendente;
        }
        return int(ui::mrCancel);
    });
    b.dlg.Open(QString::fromUtf8(kSelect), 1, 2, 3, pgWordSearch, kPagina, QString());
    bench::setMeans(state, { { "shown_ms", shown }, { "data_ms", data }, { "floor_ms", floor } });
    state.counters["ratio"] = shown / floor;
    state.counters["data_ratio"] = data / floor;
}

void BM_Busca(benchmark::State& state)
{
    struct Caso {
        const char* coluna;
        const char* operador;
        const char* texto;
        const char* piso;
    };
    static const Caso casos[] = {
        { "Pecuarista", "Contendo", "pecuarista 0", " where upper(\"Pecuarista\") like '%PECUARISTA 0%'" },
        { "Pecuarista", "Contendo", "pecuarista 00007", " where upper(\"Pecuarista\") like '%PECUARISTA 00007%'" },
        { "Peso", "<", "5,6", " where \"Peso\" < 5.6" },
        { "Peso", "=", "5,50", " where \"Peso\" = 5.5" },
        { "Peso", "Iniciado", "5", " where replace(trim_scale(\"Peso\")::text, '.', ',') like '5%'" },
        { "Peso", "Contendo", "123,45", " where replace(trim_scale(\"Peso\")::text, '.', ',') like '%123,45%'" },
    };
    const Caso& c = casos[state.range(0)];
    banco();
    Bancada b;
    // Both sides without parallel workers: the planner gives them by its
    // guess of the matches, which differs between a value it sees (the
    // floor's) and one folded in a sub-select (the dialog's text search),
    // and on a busy machine their start outweighs the scan.
    const char* kSemParalelo = "SET max_parallel_workers_per_gather = 0";
    b.piso.executa(kSemParalelo);
    b.piso.executa("SET synchronize_seqscans = off"); // every scan from the start, as the paged provider's
    shell::mainConnection().executeDirect(QString::fromUtf8(kSemParalelo));
    double shown = 0, data = 0, floor = 0;
    int linhas = 0;
    const PesquisaSql::Condicao condicao = PesquisaSql::condicao(QString::fromUtf8(c.coluna),
        QString::fromUtf8(c.coluna) == QLatin1String("Peso") ? db::FieldType::Float : db::FieldType::String,
        CaixaPesquisa::Maiusculas, QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (!p.widget)
            return int(ui::mrOk);
        p.widget->show();
        QCoreApplication::processEvents();
        b.dlg.ComboBox1->setCurrentIndex(b.dlg.ComboBox1->findText(QString::fromUtf8(c.coluna)));
        b.dlg.ComboBox2->setCurrentIndex(b.dlg.ComboBox2->findText(QString::fromUtf8(c.operador)));
        b.dlg.RadioMaiuscula->setChecked(true);
        b.dlg.Word_Search->setText(QString::fromUtf8(c.texto));
        for (auto _ : state) {
            auto t0 = Clock::now();
            b.dlg.B_LocalizaClick();
            b.dlg.cxGrid1DBTableView1->viewport()->repaint();
            shown += msSince(t0);
            linhas = b.dlg.cdsPesquisa->RecordCount();
            data += dados(b.dsp, b.q, false, false, &condicao);
            floor += b.piso.roda(QString::fromUtf8(c.piso) + QStringLiteral(" limit %1").arg(kPagina));
        }
        return int(ui::mrCancel);
    });
    b.dlg.Open(QString::fromUtf8(kSelect), 1, 2, 3, pgWordSearch, kPagina, QString());
    shell::mainConnection().executeDirect(QStringLiteral("RESET max_parallel_workers_per_gather"));
    bench::setMeans(state, { { "shown_ms", shown }, { "data_ms", data }, { "floor_ms", floor } });
    state.counters["ratio"] = shown / floor;
    state.counters["data_ratio"] = data / floor;
    state.counters["rows"] = linhas;
}

void BM_CursorMantido(benchmark::State& state)
{
    banco();
    Piso piso;
    db::Query q(&shell::mainConnection());
    db::DataSetProvider dsp;
    dsp.SetDataSet(&q);
    const bool ordena = state.range(0) == 1;
    double data = 0, floor = 0;
    for (auto _ : state) {
        data += dados(dsp, q, true, ordena);
        floor += piso.roda(ordena ? QStringLiteral(" order by \"Peso\" desc limit %1").arg(kPagina)
                                  : QStringLiteral(" limit %1").arg(kPagina));
    }
    bench::setMeans(state, { { "data_ms", data }, { "floor_ms", floor } });
    state.counters["ratio"] = data / floor;
}
} // namespace

BENCHMARK(BM_PrimeiraPagina)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_OrdenaColuna)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Busca)->Unit(benchmark::kMillisecond)->DenseRange(0, 5)->Iterations(20);
BENCHMARK(BM_CursorMantido)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rc = bench::runBenchmarks(argc, argv);
    LibExit();
    delete g_db;
    return rc;
}
