// 1,000 saves at the final classification station in band mode (band A then
// band B of 500 carcasses), each from F9 to the commit and the screen back
// at rest: the address checks, the weighing paired and updated with its
// weight class, the nomenclature, one quality occurrence, then the lists,
// addresses and chamber shown again; beside the floor: each statement such
// a save needs sent once straight through libpq (the address and list
// statements with the screen's own texts), in one transaction where the
// save has one.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per save, over the run's 1,000):
//   median_ms, p95_ms              F9 to the screen at rest
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
//   statements, floor_statements   statements each sent per save
#include "ClassificacaoFinalBench.h"
#include "LibpqFloor.h"
#include "framework/TF_Mensagem7.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialPort.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/EnderecamentoClassificacao.h"
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;
using stations::classificacaofinal::TF_ClassificacaoFinal;

namespace {

constexpr int kCarcacas = 500;

// 500 steers of lot 101 with a weighing each (and 500 more for the floor)
// in place of the demo's records and its lots' weighings, band mode,
// addressing at C41-TRILHO 02 made collective and roomy; the labels printed
// at another station (the save alone is measured here; the labels bench
// measures the print).
const char* const kDia = R"SQL(
DELETE FROM vanto_pec.registro_abate WHERE codigo_empresa = 1 AND data_abate = current_date;
DELETE FROM vanto_pec.carcaca_pesagem WHERE id_lote_abate IN (4001, 4002);
INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif, porta_impressora_1)
VALUES (5497, 1, 'GRAVABENCH', 'S', 1, 0, 'LPT1');
UPDATE vanto_pec.parametros SET utiliza_desclassificacao_banda = 1, valida_classif_final_banda = 0,
  utiliza_end_class_final = 1, metodo_identifica_animal_abate = 'E', informar_idade_classif_final = 0,
  local_imp_etq_pistagem = '1'
 WHERE codigo_empresa = 1;
UPDATE vanto_mat.endereco_almoxarifado SET ativo = 0 WHERE id_endereco_almoxarifado = 5404;
UPDATE vanto_mat.endereco_almoxarifado SET numero_posicoes = 100000, permite_misturar_produtos = 1
 WHERE id_endereco_almoxarifado = 5401;
UPDATE vanto_mat.camara SET capacidade = 100000 WHERE id_camara = 5401;
UPDATE vanto_pec.raca SET controla_classificacao_raca = 1 WHERE id_raca = 1;
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, id_idade, id_raca, ultimo_ponto_atualizado)
SELECT 5600000 + g, 1, current_date, g, lpad(g::text, 4, '0'), 4001, 'M', 1, 2, 1, 'P1'
  FROM generate_series(1, 1000) g;
INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, nome_terminal, peso1, peso2)
SELECT 5600000 + g, 4001, 'BALANCA01', 120 + g % 40, 118 + g % 40 FROM generate_series(1, 1000) g;
ANALYZE vanto_pec.registro_abate;
ANALYZE vanto_pec.carcaca_pesagem;
)SQL";

// The screen's own statements the floor sends with their texts (numbered
// for libpq once): the address checks before the transaction, the
// chamber's fill inside it, and the refresh after the commit.
struct Consultas {
    using E = stations::classificacaofinal::EnderecamentoClassificacao;
    using L = stations::classificacaofinal::ListasClassificacaoFinal;
    bench::NamedStatement bloqueio { E::sql(E::Consulta::Bloqueio) };
    bench::NamedStatement produto { E::sql(E::Consulta::ProdutoEspecie) };
    bench::NamedStatement mistura { E::sql(E::Consulta::Mistura) };
    bench::NamedStatement capacidade { E::sql(E::Consulta::Capacidade) };
    bench::NamedStatement camara { E::sql(E::Consulta::Camara) };
    bench::NamedStatement enderecos { E::sql(E::Consulta::Enderecos) };
    bench::NamedStatement ultima { L::sql(L::Lista::UltimaClassificacao) };
    bench::NamedStatement carcacas { L::sql(L::Lista::CarcacasClassificadas) };
};

// One band's save as plain statements, each once: the address checks, the
// record locked, the chamber serialised, the address's free positions, the
// age band of the gender, the weighing found (or its own), the chamber's
// fill, the weight class, the weighing and record updated, the
// nomenclature, the occurrence, the commit; then what the screen shows
// again after a save: the addresses with room, the chamber's fill, the last
// classified sequence and the bands not yet weighed.
void piso(PGconn* c, const Consultas& q, const QByteArray& id, const QByteArray& banda, const QByteArray& hoje)
{
    using N = bench::Named;
    const N endereco { QStringLiteral("ID_ENDERECO"), "5401", N::Number };
    const N enderecoAlmox { QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), "5401", N::Number };
    const N especie { QStringLiteral("ID_ESPECIE"), "1", N::Number };
    const N empresa { QStringLiteral("CODIGO_EMPRESA"), "1", N::Number };
    const N data { QStringLiteral("DATA_ABATE"), hoje, N::Timestamp };
    const N porBanda { QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA"), "1", N::Number };
    const N dif { QStringLiteral("CLASSIFICADO_DIF"), "0", N::Number };
    q.bloqueio.exec(c, { enderecoAlmox });
    q.produto.exec(c, { especie });
    q.mistura.exec(c, { endereco, especie });
    bench::floorExec(c, "BEGIN", {});
    bench::floorExec(c,
        "SELECT r.id_carcaca_pesagem, r.classificado, r.classificado_banda_b FROM vanto_pec.registro_abate r"
        " WHERE r.id_registro_abate = $1::numeric"
        " AND (($2 = 'A' AND coalesce(r.classificado, 0) = 0) OR ($2 = 'B' AND coalesce(r.classificado_banda_b, 0) = "
        "0))"
        " FOR UPDATE",
        { id, banda });
    bench::floorExec(c,
        "SELECT pg_advisory_xact_lock(7415, (SELECT e.id_camara FROM vanto_mat.endereco_almoxarifado e"
        " WHERE e.id_endereco_almoxarifado = 5401)::integer)",
        {});
    q.capacidade.exec(c, { endereco, porBanda, { QStringLiteral("MODO_CLASSIFICACAO_FINAL"), "0", N::Number } });
    bench::floorExec(c,
        "SELECT DISTINCT e.id_genero FROM vanto_pec.especie_gado e WHERE e.id_especie_gado = 1"
        " AND (NOT EXISTS (SELECT 1 FROM vanto_pec.genero_idade gi WHERE gi.id_genero = e.id_genero)"
        " OR EXISTS (SELECT 1 FROM vanto_pec.genero_idade gi WHERE gi.id_genero = e.id_genero AND gi.id_idade = 2))",
        {});
    bench::floorExec(c,
        "SELECT c.id_carcaca_pesagem, c.id_classificacao_pesagem, c.nome_terminal, c.peso1, c.peso2,"
        " coalesce(p.terminal_dif, 0) FROM vanto_pec.carcaca_pesagem c, vanto_pcp.parametro_balanca p"
        " WHERE c.id_lote_abate = 4001 AND c.nome_terminal = p.estacao AND p.codigo_empresa = 1"
        " AND NOT EXISTS (SELECT 1 FROM vanto_pec.registro_abate r WHERE r.id_carcaca_pesagem = c.id_carcaca_pesagem)"
        " ORDER BY c.id_carcaca_pesagem LIMIT 1 FOR UPDATE OF c SKIP LOCKED",
        {});
    bench::floorExec(c, "SELECT 1 FROM vanto_pec.registro_abate r WHERE r.id_carcaca_pesagem = $1::numeric", { id });
    q.camara.exec(c, { data, enderecoAlmox, porBanda });
    bench::floorExec(c,
        "SELECT c.id_classificacao_pesagem FROM vanto_pec.classificacao_pesagem c, vanto_pec.carcaca_pesagem p"
        " WHERE p.id_carcaca_pesagem = $1::numeric AND p.peso1 + p.peso2 BETWEEN c.peso_inicial AND c.peso_final"
        " AND c.ativo = 1 AND c.id_especie_gado = 1 AND c.codigo_empresa = 1",
        { id });
    bench::floorExec(c,
        "UPDATE vanto_pec.carcaca_pesagem SET id_especie_gado = 1, id_tipificacao_carcaca = 1,"
        " id_qualidade_carcaca = 1, id_idade = 2,"
        " id_tipificacao_gado = CASE WHEN $2 = 'A' THEN 1 ELSE id_tipificacao_gado END,"
        " id_tipificacao_gado_b = CASE WHEN $2 = 'B' THEN 1 ELSE id_tipificacao_gado_b END"
        " WHERE id_carcaca_pesagem = $1::numeric",
        { id, banda });
    bench::floorExec(c,
        "SELECT na.id_nomenclatura_abate FROM vanto_pec.raca r JOIN vanto_pec.nomenclatura_abate na"
        " ON na.codigo_empresa = 1 AND na.id_especie_gado = 1 AND na.id_idade = 2 AND na.id_qualidade_carcaca = 1"
        " AND na.id_classificacao_pesagem = 5401 WHERE r.id_raca = 1 AND r.controla_classificacao_raca = 1",
        {});
    bench::floorExec(c,
        "UPDATE vanto_pec.registro_abate SET id_especie = 1, id_tipificacao_carcaca = 1, ultimo_ponto_atualizado = "
        "'FIN',"
        " ultima_banda_classificada = $2::text,"
        " classificado = CASE WHEN $2::text = 'A' THEN 1 ELSE classificado END,"
        " classificado_banda_b = CASE WHEN $2::text = 'B' THEN 1 ELSE classificado_banda_b END,"
        " id_endereco_almoxarifado = CASE WHEN $2::text = 'A' THEN 5401 ELSE id_endereco_almoxarifado END,"
        " id_endereco_almoxarifado_b = CASE WHEN $2::text = 'B' THEN 5401 ELSE id_endereco_almoxarifado_b END,"
        " data_class_banda_b = CASE WHEN $2::text = 'B' THEN now() ELSE data_class_banda_b END,"
        " id_carcaca_pesagem = $1::numeric"
        " WHERE id_registro_abate = $1::numeric",
        { id, banda });
    bench::floorExec(c,
        "INSERT INTO vanto_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate,"
        " id_ocorrencia_qualidade, banda) VALUES (nextval('vanto_pec.sq_registro_abate_ocorrencia'), $1::numeric,"
        " 5401, $2)",
        { id, banda });
    bench::floorExec(c, "COMMIT", {});
    q.enderecos.exec(c, { { QStringLiteral("codigo_empresa"), "1", N::Number }, data });
    q.camara.exec(c, { data, enderecoAlmox, porBanda });
    bench::floorExec(c, "SELECT codigo_pais_empresa FROM vanto.config_vanto", {});
    q.ultima.exec(c, { empresa, data, dif });
    q.carcacas.exec(c, { empresa, data, dif });
}

void GravacaoVsPiso(benchmark::State& state)
{
    static bench::DiaClassificacaoFinal amb(QStringLiteral("GRAVABENCH"), QString::fromUtf8(kDia));
    int erros = 0;
    TF_ClassificacaoFinal* f = amb.abre([&erros](const ui::Prompt& p) {
        ++erros;
        if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
            if (auto* m = qobject_cast<framework::TF_Mensagem7*>(p.widget))
                qWarning() << "prompt" << m->Panel1->text() << m->lblMensagem->text() << m->lblMensagem2->text();
        return int(ui::mrOk);
    });
    f->findChild<QCheckBox*>(QStringLiteral("CheckBoxEtiqueta"))->setChecked(false);
    auto* cracha = f->findChild<QLineEdit*>(QStringLiteral("EditCracha"));
    auto* pacote = f->findChild<serial::DataPacket*>(QStringLiteral("DataPacketLeitor"));
    // destination, quality and carcass typification by their code cards,
    // the address by its command
    for (const char* cartao : { "2 0001", "3 0001", "4 0001", "XF115401", "XF3" })
        Q_EMIT pacote->packet(QString::fromLatin1(cartao));

    PGconn* c = bench::floorConnection(amb.db);
    PQclear(PQexec(c, "SET search_path = oracle, public"));
    const QByteArray hoje = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    const Consultas consultas;
    const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));

    for (auto _ : state) {
        std::vector<double> tela, chao;
        bench::StatementCount enviadas(shell::mainConnection());
        long naGravacao = 0;
        const long pisoAntes = bench::floorStatements();
        for (int i = 1; i <= kCarcacas && erros == 0; ++i)
            for (const char* banda : { "A", "B" }) {
                // the label read (its record in edit) and an occurrence noted
                cracha->setFocus();
                Q_EMIT pacote->packet(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + dia + banda);
                Q_EMIT pacote->packet(QStringLiteral("XALT+F12 HEMATOMA"));
                const int antes = enviadas.count();
                const auto t0 = bench::Clock::now();
                Q_EMIT pacote->packet(QStringLiteral("XF9"));
                tela.push_back(bench::msSince(t0));
                naGravacao += enviadas.count() - antes;
                const auto t1 = bench::Clock::now();
                piso(c, consultas, QByteArray::number(5600000 + kCarcacas + i), banda, hoje);
                chao.push_back(bench::msSince(t1));
            }
        if (erros > 0 || tela.size() != size_t(2 * kCarcacas)) {
            state.SkipWithError("a save showed a message");
            break;
        }
        bench::setFloorCounters(state, tela, chao);
        state.counters["statements"] = double(naGravacao) / double(tela.size());
        state.counters["floor_statements"] = double(bench::floorStatements() - pisoAntes) / double(chao.size());
    }
    PQfinish(c);
    bench::DiaClassificacaoFinal::fecha(f);
}
BENCHMARK(GravacaoVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
