// The deboning-result viewer on a large day: 5,000 product rows in 200
// product groups (40 groups of 5 subgroups), 20 raw materials in 10
// production orders. One iteration opens both datasets (the statements, the
// rows and the calculated columns) and then shows the viewer with both
// grids grouped and every group expanded, laid out and painted once.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (means per iteration): open_ms (the
// datasets), show_ms (the viewer up to its first paint) and total_ms.
#include "BenchCommon.h"
#include "classification/desossa/ResultadoDesossaDados.h"
#include "classification/desossa/TF_ConsultaResultadoDesossa.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/GroupedGrid.h"
#include "shell/Exports.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>
#include <benchmark/benchmark.h>

using namespace pistagem;

namespace {

// The row count the product dataset must reach for the iteration to be accepted.
constexpr int kProdutos = 5000;

// 40 groups and 200 subgroups make the 240 group rows checked below. Products come 25 to a
// subgroup: i=1 goes to 81011 and i=126 to 81021. Materials with m % 3 = 2 get a NULL
// tipo_classificacao, since the CASE has no ELSE.
const char* kDia = R"SQL(
INSERT INTO vanto_pcp.grupo (id_grupo, codigo_grupo, descricao)
SELECT 80000 + g, g, 'GRUPO ' || g FROM generate_series(1, 40) g;
INSERT INTO vanto_pcp.grupo (id_grupo, codigo_grupo, descricao)
SELECT 81000 + g * 10 + s, g + s / 10.0, 'SUBGRUPO ' || g || '.' || s
  FROM generate_series(1, 40) g, generate_series(1, 5) s;
INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao)
SELECT 690000 + m, 690000 + m, 'MATERIA-PRIMA ' || m,
       CASE m % 3 WHEN 0 THEN 'CCO' WHEN 1 THEN 'CSO' END
  FROM generate_series(1, 20) m;
INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao)
SELECT 700000 + i, 700000 + i, 'PRODUTO ' || i,
       81000 + ((i - 1) / 25 / 5 + 1) * 10 + (i - 1) / 25 % 5 + 1, 1 + i % 10
  FROM generate_series(1, 5000) i;
INSERT INTO vanto_pcp.grupo_materia_prima (id_grupo, sequencial_produto)
SELECT g.id_grupo, 690000 + 1 + (g.id_grupo + k) % 20
  FROM vanto_pcp.grupo g, generate_series(0, 1) k WHERE g.id_grupo > 81000;
INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia)
SELECT 79000 + o, 'ORDEM ' || o, 2 FROM generate_series(1, 10) o;
INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp)
SELECT 79100 + o, 79000 + o FROM generate_series(1, 10) o;
INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, peso)
SELECT 790000 + o * 100 + m, 79100 + o, 690000 + m, 500 + m * 10
  FROM generate_series(1, 10) o, generate_series(1, 20) m;
INSERT INTO vanto_cst.desossa (id_desossa, data, id_unidade, custo_geral) VALUES (78001, current_date, 1, 25000);
INSERT INTO vanto_cst.desossa_preco (id_desossa_preco, id_desossa, id_produto_acabado, preco)
SELECT 780000 + p.sequencial_produto - 690000, 78001, p.sequencial_produto, 5 + p.sequencial_produto % 40
  FROM vanto_ven.produto p WHERE p.sequencial_produto > 690000;
INSERT INTO vanto_cst.desossa_materia_prima
  (id_desossa_materia_prima, id_desossa, id_produto_acabado, id_ordem_producao, quantidade, peso)
SELECT 781000 + o * 100 + m, 78001, 690000 + m, 79000 + o, m % 4, 500 + m * 10
  FROM generate_series(1, 10) o, generate_series(1, 20) m;
INSERT INTO vanto_cst.desossa_produto
  (id_desossa_produto, id_desossa, id_produto, id_ordem_producao, caixas, pecas, peso)
SELECT 800000 + i, 78001, 700000 + i, 79000 + 1 + i % 10, 1 + i % 7, i % 30, 2 + i % 50 * 0.5
  FROM generate_series(1, 5000) i;
ANALYZE;
)SQL";

// Created once by prepara and deleted in main after LibExit.
testkit::TestDatabase* g_db = nullptr;

void prepara()
{
    // Later calls return at once, so the day is loaded only once.
    if (g_db)
        return;
    g_db = new testkit::TestDatabase();
    g_db->admin(QString::fromLatin1(kDia));
    // The shell is started before DBSyncXE points its main connection at the test database.
    shell::ensureStarted();
    DBSyncXE(nullptr, nullptr, g_db->settingsText().toLocal8Bit().constData());
}

void BM_ViewerOpensADayGroupedAndExpanded(benchmark::State& state)
{
    prepara();
    double openMs = 0, showMs = 0;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        // The open time covers only building the data object and Abre.
        classification::ResultadoDesossaDados dados(&shell::mainConnection());
        dados.data_movimento = QDate::currentDate();
        dados.codigo_empresa = 1;
        dados.Abre();
        openMs += bench::msSince(t0);
        auto t1 = bench::Clock::now();
        // The show time covers creating the form, handing it the data, showing it, switching tabs,
        // the forced repaint and the pending events.
        classification::TF_ConsultaResultadoDesossa form;
        form.formCreate();
        form.setDados(&dados);
        form.show();
        auto* res = form.findChild<ui::GroupedGrid*>(QStringLiteral("Grid_Resultado"));
        // The result tab is made current so its grid is visible when it is repainted.
        form.PageControl->setCurrentWidget(form.TS_Resultado);
        res->view()->viewport()->repaint();
        QApplication::processEvents();
        showMs += bench::msSince(t1);
        // Accepts the iteration only with 5,000 product rows, 240 group rows and the last group
        // expanded.
        if (dados.CDS_Resultado->RecordCount() != kProdutos || res->groupedModel()->groupRows().size() != 240
            || !res->view()->isExpanded(res->groupedModel()->groupRows().last()))
            state.SkipWithError("not the day expected");
        // Closing the form is kept out of the timing.
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
    bench::setMeans(state, { { "open_ms", openMs }, { "show_ms", showMs }, { "total_ms", openMs + showMs } });
}

} // namespace

BENCHMARK(BM_ViewerOpensADayGroupedAndExpanded)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    // The offscreen platform is set before QApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rc = bench::runBenchmarks(argc, argv);
    // LibExit runs before the test database is deleted.
    LibExit();
    delete g_db;
    return rc;
}
