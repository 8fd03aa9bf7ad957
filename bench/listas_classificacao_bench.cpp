// One refresh of the final classification station's lists on a day of
// 3,000 records (band mode, the country that shows the per-lot grids: the
// last classified sequence, the classified carcasses not yet weighed and
// both grids), 200 times, beside the floor: the same statements straight
// through libpq, every value read.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per refresh, over the run's 200):
//   median_ms, p95_ms              the screen's refresh
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
#include "ClassificacaoFinalBench.h"
#include "LibpqFloor.h"
#include "platform/db/ClientDataSet.h"
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"

#include <QTimer>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;
using stations::classificacaofinal::ListasClassificacaoFinal;
using stations::classificacaofinal::TF_ClassificacaoFinal;

namespace {

constexpr int kAtualizacoes = 200;

// 3,000 records of today: every other one with band A classified, every
// third with band B, a third paired with a weighing (weighed or not).
const char* const kDia = R"SQL(
INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif, porta_impressora_1)
VALUES (5497, 1, 'LISTASBENCH', 'S', 1, 0, 'LPT1');
UPDATE vanto.config_vanto SET codigo_pais_empresa = '5860';
UPDATE vanto_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 1;
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, id_idade, classificado, data_classificacao, usuario_classificacao,
  classificado_banda_b, data_class_banda_b, usuario_class_banda_b, procedencia_final)
SELECT 5600000 + g, 1, current_date, 2000 + g, (2000 + g)::text, CASE WHEN g % 2 = 0 THEN 4001 ELSE 4002 END,
       'M', 1 + g % 2, 2,
       CASE WHEN g % 2 = 0 THEN 1 ELSE 0 END,
       CASE WHEN g % 2 = 0 THEN current_date + g * interval '10 seconds' END,
       CASE WHEN g % 2 = 0 THEN 'PISTAGEM_DEMO' END,
       CASE WHEN g % 6 = 0 THEN 1 ELSE 0 END,
       CASE WHEN g % 6 = 0 THEN current_date + g * interval '10 seconds' + interval '5 seconds' END,
       CASE WHEN g % 6 = 0 THEN 'PISTAGEM_DEMO' END,
       CASE WHEN g % 5 = 0 THEN 4003 END
  FROM generate_series(1, 3000) g;
INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, peso1, peso2)
SELECT 5600000 + g, CASE WHEN g % 2 = 0 THEN 4001 ELSE 4002 END, 5600000 + g,
       CASE WHEN g % 4 = 0 THEN 120 END, CASE WHEN g % 12 = 0 THEN 118 END
  FROM generate_series(1, 3000) g WHERE g % 3 = 0;
UPDATE vanto_pec.registro_abate SET id_carcaca_pesagem = id_registro_abate
 WHERE id_registro_abate BETWEEN 5600001 AND 5603000 AND (id_registro_abate - 5600000) % 3 = 0;
ANALYZE vanto_pec.registro_abate;
ANALYZE vanto_pec.carcaca_pesagem;
)SQL";

// A list's statement with its parameters numbered for libpq.
QByteArray numerada(ListasClassificacaoFinal::Lista lista)
{
    QString s = ListasClassificacaoFinal::sql(lista);
    s.replace(QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral("$1::numeric"))
        .replace(QStringLiteral(":DATA_ABATE"), QStringLiteral("$2::date"))
        .replace(QStringLiteral(":CLASSIFICADO_DIF"), QStringLiteral("$3::numeric"));
    return s.toUtf8();
}

void AtualizaListasVsPiso(benchmark::State& state)
{
    static bench::DiaClassificacaoFinal amb(QStringLiteral("LISTASBENCH"), QString::fromUtf8(kDia));
    TF_ClassificacaoFinal* f = amb.abre();
    f->findChild<QTimer*>(QStringLiteral("TimerClassificados"))->stop();
    QApplication::processEvents();

    PGconn* c = bench::floorConnection(amb.db);
    const QByteArray hoje = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    using L = ListasClassificacaoFinal::Lista;
    const QByteArray aClassificar = numerada(L::AClassificar), classificados = numerada(L::Classificados),
                     ultima = numerada(L::UltimaClassificacao), carcacas = numerada(L::CarcacasClassificadas);

    for (auto _ : state) {
        std::vector<double> tela, chao;
        for (int i = 0; i < kAtualizacoes; ++i) {
            auto t0 = bench::Clock::now();
            f->AtualizaListas();
            tela.push_back(bench::msSince(t0));
            t0 = bench::Clock::now();
            bench::floorExec(c, "SELECT codigo_pais_empresa FROM vanto.config_vanto");
            bench::floorExec(c, aClassificar.constData(), { "1", hoje });
            bench::floorExec(c, classificados.constData(), { "1", hoje });
            bench::floorExec(c, ultima.constData(), { "1", hoje, "0" });
            bench::floorExec(c, carcacas.constData(), { "1", hoje, "0" });
            chao.push_back(bench::msSince(t0));
        }
        bench::setFloorCounters(state, tela, chao);
        state.counters["rows"] = double(f->carcacasClassificadas().RecordCount());
    }
    PQfinish(c);
    bench::DiaClassificacaoFinal::fecha(f);
}
BENCHMARK(AtualizaListasVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
