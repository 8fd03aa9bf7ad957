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
#include "BenchCommon.h"
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "testkit/SlaughterDay.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

extern "C" void Ex_F_ClassificacaoFinal(void*, bool);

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

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void consulta(PGconn* c, const QByteArray& sql, std::initializer_list<QByteArray> valores)
{
    std::vector<const char*> v;
    for (const QByteArray& b : valores)
        v.push_back(b.constData());
    PGresult* r = PQexecParams(c, sql.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    for (int i = 0; ok && i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            benchmark::DoNotOptimize(PQgetvalue(r, i, j));
    PQclear(r);
    if (!ok)
        throw std::runtime_error(PQerrorMessage(c));
}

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
    static QTemporaryDir home;
    UserFolders::setRoot(home.path());
    Environment::set(QStringLiteral("ClientName"), QStringLiteral("LISTASBENCH"));
    static testkit::TestDatabase db;
    static bool carregado = false;
    if (!carregado) {
        if (qEnvironmentVariableIsEmpty("PISTAGEM_SOURCE_DIR"))
            qputenv("PISTAGEM_SOURCE_DIR", PISTAGEM_SOURCE_DIR);
        testkit::loadSlaughterDay(db);
        db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_abate WHERE codigo_empresa = 1"
                                " AND data_abate = current_date"));
        QFile demo(QStringLiteral(PISTAGEM_SOURCE_DIR "/db/demo/550_classificacao_final.sql"));
        demo.open(QIODevice::ReadOnly);
        db.admin(QString::fromUtf8(demo.readAll()));
        db.admin(QString::fromUtf8(kDia));
        carregado = true;
    }
    ui::Prompter::setAnswerer([](const ui::Prompt&) { return int(ui::mrOk); });
    DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
    Ex_F_ClassificacaoFinal(nullptr, false);
    TF_ClassificacaoFinal* f = stations::classificacaofinal::F_ClassificacaoFinal.data();
    f->TimerClassificados->stop();
    QApplication::processEvents();

    const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                .arg(testkit::TestDatabase::socketDir(), testkit::TestDatabase::port(), db.name(),
                                    testkit::TestDatabase::appUser(), testkit::TestDatabase::appPassword())
                                .toUtf8();
    PGconn* c = PQconnectdb(info.constData());
    PQclear(PQexec(c, "SET ROLE vanto_user"));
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
            consulta(c, "SELECT codigo_pais_empresa FROM vanto.config_vanto", {});
            consulta(c, aClassificar, { "1", hoje });
            consulta(c, classificados, { "1", hoje });
            consulta(c, ultima, { "1", hoje, "0" });
            consulta(c, carcacas, { "1", hoje, "0" });
            chao.push_back(bench::msSince(t0));
        }
        state.counters["median_ms"] = percentil(tela, 0.5);
        state.counters["p95_ms"] = percentil(tela, 0.95);
        state.counters["floor_median_ms"] = percentil(chao, 0.5);
        state.counters["floor_p95_ms"] = percentil(chao, 0.95);
        state.counters["ratio"] = percentil(tela, 0.5) / percentil(chao, 0.5);
        state.counters["rows"] = double(f->CDS_CarcacasClassificadas->RecordCount());
    }
    PQfinish(c);
    f->close();
    delete f;
    LibExit();
    ui::Prompter::setAnswerer({});
}
BENCHMARK(AtualizaListasVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
