// 1,000 badge reads at the final classification station, each from the
// reader's packet to the record in edit with its lists positioned (the
// record, the species of its lot, the chamber of the chosen address),
// beside the floor: the same three statements straight through libpq.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per read, over the run's 1,000):
//   median_ms, p95_ms              packet to record in edit
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
#include "ClassificacaoFinalBench.h"
#include "LibpqFloor.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialPort.h"

#include <QCheckBox>
#include <QLineEdit>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;
using stations::classificacaofinal::TF_ClassificacaoFinal;

namespace {

// Each run makes this many reads. Read i uses badge 1000 + i, so the count must not exceed the
// 1,000 rows kRegistros inserts.
constexpr int kLeituras = 1000;

// Adds the scale parameters of workstation CLASSIFBENCH, the name LeituraVsPiso opens the screen
// as. It also adds today's 1,000 records of company 1: record g has badge 1000 + g as text, lot
// 4001 when g is even and 4002 when odd, so g = 7 gives id 5500007, badge "1007" and lot 4002.
// ANALYZE lets the planner see the new rows before anything is timed.
const char* const kRegistros = R"SQL(
INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif, porta_impressora_1)
VALUES (5498, 1, 'CLASSIFBENCH', 'S', 1, 0, 'LPT1');
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, id_idade)
SELECT 5500000 + g, 1, current_date, 1000 + g, (1000 + g)::text, CASE WHEN g % 2 = 0 THEN 4001 ELSE 4002 END,
       'M', 1, 2
  FROM generate_series(1, 1000) g;
ANALYZE vanto_pec.registro_abate;
)SQL";

// The record, the lot's species and the chamber, as the screen sends them.
void piso(PGconn* c, const QByteArray& cracha, const QByteArray& hoje, const QByteArray& lote)
{
    // The record of the day and badge, only while neither band is classified. $1 is the ISO date
    // text, cast to date by the statement.
    bench::floorExec(c,
        "SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, R.SEQUENCIA_ABATE, R.DATA_ABATE,"
        " R.CRACHA, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE, R.CLASSIFICADO, R.ID_TIPIFICACAO_CARCACA,"
        " R.SEQUENCIA_CLASSIFICACAO, R.ID_ENDERECO_ALMOXARIFADO, R.ID_CARCACA_PESAGEM, R.ID_IDADE,"
        " R.ID_NOMENCLATURA_ABATE, E.DESCRICAO DESCRICAO_ESPECIE, R.ID_RACA, R.USUARIO_CLASSIFICACAO,"
        " R.NUMERO_BRINCO, R.MOTIVO_DESCLASSIFICACAO, R.ID_DIA, R.CLASSIFICADO_DIF, R.CLASSIFICADO_DIF_BANDA_B,"
        " R.ULTIMO_PONTO_ATUALIZADO, COALESCE(R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE) ID_DESTINO_ABATE,"
        " COALESCE(D.EXIGENCIA_CRONOLOGIA, DR.EXIGENCIA_CRONOLOGIA), COALESCE(D.MES_MININO_CRONOLOGIA,"
        " DR.MES_MININO_CRONOLOGIA), COALESCE(D.MES_MAXIMO_CRONOLOGIA, DR.MES_MAXIMO_CRONOLOGIA),"
        " COALESCE(D.MOTIVO_DESCLASS_CRONOLOGIA, DR.MOTIVO_DESCLASS_CRONOLOGIA), R.USUARIO_CLASS_BANDA_B,"
        " R.DATA_CLASS_BANDA_B, R.CLASSIFICADO_BANDA_B, R.ULTIMA_BANDA_CLASSIFICADA, R.ID_TIPIFICACAO_B,"
        " R.ID_QUALIDADE_B, R.ID_CLASSIFICACAO_AUTO, R.ID_CLASSIFICACAO_AUTO_B, R.PROCEDENCIA_CLASSFINAL,"
        " R.PROCEDENCIA_CLASSFINAL_B, R.ID_ENDERECO_ALMOXARIFADO_B, R.SEXO FROM VANTO_PEC.REGISTRO_ABATE R"
        " JOIN VANTO_PEC.LOTE_ABATE L ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
        " LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON R.ID_ESPECIE = E.ID_ESPECIE_GADO"
        " LEFT JOIN VANTO_PEC.DESTINO_ABATE DR ON R.PROCEDENCIA_FINAL = DR.ID_DESTINO_ABATE"
        " LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE"
        " WHERE R.DATA_ABATE = $1::date AND R.CRACHA = $2 AND R.CODIGO_EMPRESA = 1"
        " AND COALESCE(R.CLASSIFICADO, 0) = 0 AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) = 0",
        { hoje, cracha });
    // The active species among the purchase-order items of the record's lot, sorted by
    // description. $1 is the lot id as text, cast to numeric.
    bench::floorExec(c,
        "select e.id_especie_gado, e.descricao, e.sexo, e.id_genero from vanto_pec.especie_gado e"
        " where e.ativo = 1 and e.id_especie_gado in (select i.id_especie_gado from"
        " vanto_pec.item_ordem_compra_gado i join vanto_pec.lote_abate l on l.id_ordem_compra_gado ="
        " i.id_ordem_compra_gado where l.id_lote_abate = $1::numeric) order by e.descricao",
        { lote });
    // The chamber of address 5401 with its capacity, the count of today's records addressed to it,
    // and capacity minus that count.
    bench::floorExec(c,
        "SELECT x.*, x.capacidade - enderecado restante FROM (SELECT ca.numero_camara || ' - ' || ca.descricao"
        " camara, ca.capacidade, (coalesce((select count(1) from vanto_pec.registro_abate r,"
        " vanto_mat.endereco_almoxarifado er where r.id_endereco_almoxarifado = er.id_endereco_almoxarifado and"
        " er.id_camara = e.id_camara and r.data_abate = $1::date), 0))::numeric enderecado"
        " FROM vanto_mat.endereco_almoxarifado e, vanto_mat.camara ca WHERE e.id_camara = ca.id_camara"
        " AND e.id_endereco_almoxarifado = 5401) x",
        { hoje });
}

// The screen's time for a read ends when the packet's emission returns. The floor is timed right
// after, on its own connection, so the two never overlap.
void LeituraVsPiso(benchmark::State& state)
{
    // Static, so the database and its records are built on the first call and kept until the
    // program ends.
    static bench::DiaClassificacaoFinal amb(QStringLiteral("CLASSIFBENCH"), QString::fromUtf8(kRegistros));
    // With no answerer given, every prompt the screen raises is answered OK.
    TF_ClassificacaoFinal* f = amb.abre();
    // reads are looked at, not saved
    f->findChild<QCheckBox*>(QStringLiteral("CheckBoxEtiqueta"))->setChecked(false);
    auto* edit = f->findChild<QLineEdit*>(QStringLiteral("EditCracha"));
    auto* pacote = f->findChild<serial::DataPacket*>(QStringLiteral("DataPacketLeitor"));

    // The floor's libpq connection, already switched to vanto_user, kept for all 1,000 reads.
    PGconn* c = bench::floorConnection(amb.db);
    // The process's date as yyyy-MM-dd, bound as $1 of the first and third floor statements.
    const QByteArray hoje = QDate::currentDate().toString(Qt::ISODate).toUtf8();

    for (auto _ : state) {
        std::vector<double> tela, chao;
        // Counting from 1 makes the badges 1001 to 2000, the ones kRegistros inserted.
        for (int i = 1; i <= kLeituras; ++i) {
            const QString cracha = QString::number(1000 + i);
            // The badge edit takes focus before each packet; a failed read reports that focus and
            // the edit's text.
            edit->setFocus();
            auto t0 = bench::Clock::now();
            Q_EMIT pacote->packet(cracha);
            tela.push_back(bench::msSince(t0));
            // A read that leaves no record in edit ends the run with an error.
            if (!f->registro().emEdicao) {
                qWarning() << "focus" << edit->hasFocus() << edit->text();
                state.SkipWithError("a read found no record");
                break;
            }
            t0 = bench::Clock::now();
            // The lot follows kRegistros' rule, since g equals i here: even reads are lot 4001 and
            // odd reads 4002.
            piso(c, cracha.toUtf8(), hoje, i % 2 == 0 ? "4001" : "4002");
            chao.push_back(bench::msSince(t0));
        }
        // The counters come from all reads of this single iteration.
        bench::setFloorCounters(state, tela, chao);
    }
    // The floor connection is closed first, then the screen and the module's session.
    PQfinish(c);
    bench::DiaClassificacaoFinal::fecha(f);
}
// One iteration is one pass of 1,000 reads; times are reported in milliseconds.
BENCHMARK(LeituraVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // runBenchmarks expects the application object to exist already, and the screen needs it.
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
