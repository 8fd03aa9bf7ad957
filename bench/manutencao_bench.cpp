// The slaughter-record maintenance beside its floor (the same statements
// straight through libpq), 30 times each:
//   Lista     the search of the list: a day of 40 lots, the open-lot check
//             and the reorganisation check;
//   Detalhe   "&Detalhe" up to the shown detail: a lot of 1,000 records
//             with its choice lists, parameters and special values;
//   Destino   a destination change of one record saved: the rights and lot
//             reads, the record, its reasons, the weighing, the package
//             calls, the commit and the reload of the lot's records.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters: median_ms, p95_ms, floor_median_ms,
// floor_p95_ms, ratio (median / floor median), and the statements each
// sent per run (statements, floor_statements).
#include "LibpqFloor.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"
#include "testkit/SlaughterDay.h"

#include <QApplication>
#include <QDateEdit>
#include <QToolButton>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;
using stations::manutencao::TF_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

// Number of measured runs in each benchmark; every median and p95 is taken over these 30 screen
// times and the 30 floor times taken beside them.
constexpr int kVezes = 30;
// openings before the measured ones: the first (sent unprepared), the five
// the server plans afresh and the one it settles its plan on
constexpr int kAquecimento = 7;
// The slaughter day the list is searched on; it has to match the date literal in kCadastro and the
// date parameter the floors send, or the list finds none of the 40 lots.
const QDate kDia(2026, 3, 2);

// Seeds 40 purchase orders and their lots 7001 to 7040 on the day, and 1,000 weighings and
// records, all in lot 7001, with record 70000+g pointing to weighing 70000+g. It also seeds the
// application user's employee row with all three rights and the condemned type 4001 whose reason
// is 'AB', which the destination change switches to and from.
const char* const kCadastro = R"SQL(
INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                         id_entidade_acessor, id_propriedade_rural)
SELECT 7000 + g, 1, DATE '2026-03-02', 4001, 4002, 4001 FROM generate_series(1, 40) g;
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate)
SELECT 7000 + g, 7000 + g, g, 700 + g, DATE '2026-03-02', 0, 4001 FROM generate_series(1, 40) g;
INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_tipificacao_gado)
SELECT 70000 + g, 7001, 70000 + g, 1 FROM generate_series(1, 1000) g;
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  numero_brinco, id_lote_abate, sexo, id_idade, id_raca, id_especie, id_tipificacao, procedencia_classfinal,
  id_carcaca_pesagem, resultado_classificacao)
SELECT 70000 + g, 1, DATE '2026-03-02', g, '9/' || g, 'B' || g, 7001, 'M', 2, 1, 1, 1, 4001, 70000 + g, 'C'
  FROM generate_series(1, 1000) g;
INSERT INTO vanto_rh.funcionario (id_funcionario, username, visualiza_pistagem, permite_imp_etq_man_brinco,
                                  permite_reorganizar_seq_abate) VALUES (9, 'pistagem_app', 1, 1, 1);
INSERT INTO vanto_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria, condenacao, motivo_desclassificacao,
                                        ativo) VALUES (4001, 'CONDENADO ABSCESSO', 1, 1, 'AB', 1);
)SQL";

// Thin wrapper so the floors read like the screen's calls; each statement goes through
// bench::floorExec, whose count relata reads back through bench::floorStatements.
void exec(PGconn* c, const char* sql, std::initializer_list<QByteArray> valores = {})
{
    bench::floorExec(c, sql, valores);
}

// The floors: the screen's statements, as it sends them.
void pisoLista(PGconn* c)
{
    // The lot search: one row per lot of company 1 on the day, ordered by sequence, with the
    // received total and the closed flag worked out in the query.
    exec(c,
        "SELECT OC.CODIGO_EMPRESA, L.DATA, SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(OC.ID_ORDEM_COMPRA_GADO), "
        "1,"
        " 200) PROPRIEDADE_RURAL, SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(OC.ID_ORDEM_COMPRA_GADO), 1, 200)"
        " PECUARISTA, L.ID_LOTE_ABATE, L.SEQUENCIA, L.NUMERO_LOTE, L.ID_DESTINO_ABATE, OC.ID_ORDEM_COMPRA_GADO,"
        " DA.SIGLA SIGLA_PROCEDENCIA, DA.UTILIZA_CRONOLOGIA, (SELECT SUM(I.QUANTIDADE) FROM"
        " VANTO_PEC.LOTE_ABATE_CURRAL LC JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO ="
        " LC.ID_ITEM_RECEBIMENTO_GADO WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND LC.RASTREADO = 1) TOTAL_RECEBIDO,"
        " CASE WHEN L.DATA_ENCERRAMENTO IS NOT NULL AND L.USUARIO_ENCERRAMENTO IS NOT NULL THEN 1 ELSE 0 END"
        " ABATE_ENCERRADO FROM VANTO_PEC.LOTE_ABATE L JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON L.ID_ORDEM_COMPRA_GADO ="
        " OC.ID_ORDEM_COMPRA_GADO LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
        " WHERE OC.CODIGO_EMPRESA = $1 AND L.DATA = $2 ORDER BY L.SEQUENCIA",
        { "1", "2026-03-02" });
    // The open-lot check: the lots of the day that have tracked pens with a GTA and no closing
    // date.
    exec(c,
        "SELECT DISTINCT LO.ID_LOTE_ABATE FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I JOIN VANTO_PEC.LOTE_ABATE_CURRAL L ON"
        " L.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO AND L.RASTREADO = 1 JOIN VANTO_PEC.GTA G ON"
        " G.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO JOIN VANTO_PEC.LOTE_ABATE LO ON LO.ID_LOTE_ABATE ="
        " L.ID_LOTE_ABATE JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO"
        " WHERE OC.DATA_ABATE = $1 AND OC.CODIGO_EMPRESA = $2 AND LO.DATA_ENCERRAMENTO IS NULL",
        { "2026-03-02", "1" });
    // The reorganisation check; LIMIT 1 keeps it to a yes or no, however many records have history
    // rows.
    exec(c,
        "SELECT 1 POSSUI_REORGANIZACAO FROM VANTO_PEC.REGISTRO_ABATE R JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE"
        " = R.ID_LOTE_ABATE WHERE R.CODIGO_EMPRESA = $1 AND L.DATA = $2 AND EXISTS (SELECT 1 FROM"
        " VANTO_PEC.HISTORICO_SEQ_REGISTRO_ABATE H WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND"
        " H.REORGANIZAR_SEQUENCIA = 1) LIMIT 1",
        { "1", "2026-03-02" });
}

// Reloads the 1,000 records of lot 7001 in slaughter order with their lookups; the detail floor
// sends it on opening and the destination floor after its commit.
void recarga(PGconn* c)
{
    exec(c,
        "SELECT R.SEQUENCIA_ABATE, R.ID_DIA, R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, R.RESULTADO_CLASSIFICACAO,"
        " R.MOTIVO_DESCLASSIFICACAO, R.ID_TIPIFICACAO, R.NUMERO_BRINCO, R.ID_IDADE, R.SEXO, R.DATA_ABATE,"
        " R.CODIGO_EMPRESA, R.MANUAL, R.CRACHA, R.ID_RACA, NVL(R.IMPRIMIU, 0) IMPRIMIU, R.ULTIMO_PONTO_ATUALIZADO,"
        " R.ID_TIPIFICACAO_B, R.ULTIMA_BANDA_CLASSIFICADA, R.PROCEDENCIA_FINAL, R.PROCEDENCIA_FINAL_B,"
        " R.PROCEDENCIA_CLASSFINAL, R.PROCEDENCIA_CLASSFINAL_B, R.ID_CARCACA_PESAGEM, R.ID_ESPECIE, COUNT(*) OVER ()"
        " TOTAL_ABATIDO, T.DESCRICAO DESCRICAO_TIPIFICACAO, RA.DESCRICAO DESCRICAO_RACA, D.NUMERO_DIA,"
        " R.NUMERO_BRINCO BRINCO, CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END"
        " SITUACAO, L.ID_ORDEM_COMPRA_GADO, I.DESCRICAO DESCRICAO_IDADE, I.CODIGO_IDADE, 0 ETIQUETA FROM"
        " VANTO_PEC.REGISTRO_ABATE R JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE LEFT JOIN"
        " VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE LEFT JOIN"
        " VANTO_PEC.TIPIFICACAO_GADO T ON R.ID_TIPIFICACAO = T.ID_TIPIFICACAO_GADO LEFT JOIN VANTO_PEC.RACA RA ON"
        " RA.ID_RACA = R.ID_RACA WHERE R.ID_LOTE_ABATE = $1 ORDER BY R.SEQUENCIA_ABATE",
        { "7001" });
}

// Sends the record's two choice lists with the same company, day and lot parameters; the record id
// is `$4` in both.
void listasRegistro(PGconn* c, const QByteArray& registro)
{
    // The DIA list: the lot's DIAs not yet used by a record of the lot, the record's own DIA and a
    // 'Sem DIA' row with id 0.
    exec(c,
        "SELECT X.ID_DIA, X.NUMERO_DIA, X.FLAG FROM (SELECT D.ID_DIA, D.NUMERO_DIA, CASE WHEN EXISTS (SELECT 1 FROM"
        " VANTO_PEC.REGISTRO_ABATE R WHERE R.CODIGO_EMPRESA = $1 AND R.DATA_ABATE = $2 AND R.ID_LOTE_ABATE = $3 AND"
        " R.ID_DIA = D.ID_DIA) THEN 1 ELSE 0 END FLAG FROM VANTO_PEC.DIA D JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA"
        " WHERE EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC ON"
        " LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO"
        " AND LC.ID_LOTE_ABATE = $3) UNION SELECT D.ID_DIA, D.NUMERO_DIA, 0 FROM VANTO_PEC.REGISTRO_ABATE R JOIN"
        " VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA WHERE R.ID_REGISTRO_ABATE = $4 AND NVL(R.NUMERO_BRINCO, ' ') NOT IN"
        " ('SB', 'SB-EX', 'NR') UNION SELECT 0, 'Sem DIA', 0) X WHERE X.FLAG = 0 ORDER BY X.FLAG, X.ID_DIA DESC",
        { "1", "2026-03-02", "7001", registro });
    // The badge list: the lot's free DIA numbers, the record's own badge and the three pistagem
    // codes with ids 0, -1 and -2.
    exec(c,
        "SELECT X.ID_DIA, X.NUMERO_DIA, X.FLAG FROM (SELECT D.ID_DIA, D.NUMERO_DIA, CASE WHEN EXISTS (SELECT 1 FROM"
        " VANTO_PEC.REGISTRO_ABATE R WHERE R.CODIGO_EMPRESA = $1 AND R.DATA_ABATE = $2 AND R.ID_LOTE_ABATE = $3 AND"
        " R.NUMERO_BRINCO = D.NUMERO_DIA) THEN 4 ELSE 0 END FLAG FROM VANTO_PEC.DIA D JOIN VANTO_PEC.GTA G ON G.ID_GTA"
        " = D.ID_GTA WHERE EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC"
        " ON LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO WHERE I.ID_RECEBIMENTO_GADO ="
        " G.ID_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = $3) UNION SELECT NVL(R.ID_DIA, 1), R.NUMERO_BRINCO, 1 FROM"
        " VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = $4 AND R.NUMERO_BRINCO IS NOT NULL AND"
        " R.NUMERO_BRINCO NOT IN ('SB', 'SB-EX', 'NR') UNION SELECT 0,"
        " VANTO_PEC_PKG_REGISTRO_ABATE.SIGLA_PISTAGEM($3, 'SB'), 1 UNION SELECT -1,"
        " VANTO_PEC_PKG_REGISTRO_ABATE.SIGLA_PISTAGEM($3, 'SB-EX'), 1 UNION SELECT -2,"
        " VANTO_PEC_PKG_REGISTRO_ABATE.SIGLA_PISTAGEM($3, 'NR'), 1) X WHERE X.FLAG IN (0, 1) ORDER BY X.FLAG,"
        " X.ID_DIA DESC",
        { "1", "2026-03-02", "7001", registro });
}

// The statements the detail sends from "&Detalhe" until it is shown, in the order the screen sends
// them.
void pisoDetalhe(PGconn* c)
{
    exec(c, "SELECT sysdate() FROM dual");
    exec(c, "SELECT VERSAO_PISTAGEM FROM VANTO.CONFIG_VANTO");
    exec(c, "SELECT TIPO_SEQUENCIA_ABATE FROM VANTO.CONFIG_VANTO");
    recarga(c);
    exec(c,
        "SELECT P.LAYOUT_ETIQUETA_CLASSIFICACAO, CASE WHEN NVL(P.QUANTIDADE_ETIQUETAS, 0) = 0 THEN 1 ELSE"
        " P.QUANTIDADE_ETIQUETAS END QUANTIDADE_ETIQUETAS, P.UTILIZA_CLASSIFICACAO_CANALETA, L.ATIVO LAYOUT_ATIVO,"
        " P.UTILIZA_APONTAMENTO_OCORRENCIA, P.REBAIXAMENTO_PROCEDENCIA, P.UTILIZA_DESCLASSIFICACAO_BANDA,"
        " L.NOVO_LAYOUT FROM VANTO_PEC.PARAMETROS P LEFT JOIN VANTO_VEN.LAYOUT_EXP L ON"
        " P.LAYOUT_ETIQUETA_CLASSIFICACAO = L.ID_LAYOUT_EXP WHERE P.CODIGO_EMPRESA = $1",
        { "1" });
    listasRegistro(c, "70001");
    exec(c, "SELECT * FROM VANTO_PEC.IDADE ORDER BY CODIGO_IDADE");
    exec(c, "SELECT * FROM VANTO_PEC.RACA ORDER BY CODIGO_RACA");
    // The type list goes out twice, as the screen sends it twice while opening.
    for (int i = 0; i < 2; ++i)
        exec(c,
            "SELECT ID_TIPIFICACAO_GADO, DESCRICAO DESCRICAO_TIPIFICACAO FROM VANTO_PEC.TIPIFICACAO_GADO ORDER BY"
            " DESCRICAO");
    exec(c,
        "SELECT V.SIGLA, V.IDENTIFICACAO_SIGLA FROM VANTO_PEC.LOTE_ABATE L JOIN VANTO_PEC.V_SIGLA_IDENT_PISTAGEM V ON"
        " V.ID_DESTINO_PROCEDENCIA = L.ID_DESTINO_ABATE WHERE L.ID_LOTE_ABATE = $1",
        { "7001" });
    exec(c, "SELECT ACERTO_POR_IDADE_ANIMAL FROM VANTO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = $1",
        { "1" });
    // the label layout's package, the control points' names, the first
    // record's anomalies
    exec(c,
        "SELECT EXG.ID_PACOTE_GRF FROM VANTO_VEN.LAYOUT_EXP_GRF EXG, VANTO_PCP.PACOTE_GRF GRF WHERE EXG.ID_PACOTE_GRF"
        " = GRF.ID_PACOTE_GRF AND EXG.ID_LAYOUT_EXP = $1",
        { QByteArray() });
    exec(c, "SELECT * FROM vanto_pec.v_descricao_ponto_controle ORDER BY ORDEM");
    exec(c,
        "SELECT h.id_historico_anomalia, h.id_registro_abate, h.motivo_desclassificacao, h.resultado_classificacao,"
        " h.ponto_controle, h.banda, h.manual, d.descricao FROM vanto_pec.historico_anomalia h JOIN"
        " vanto_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate JOIN vanto_pec.lote_abate l ON"
        " l.id_lote_abate = r.id_lote_abate LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate ="
        " l.id_destino_abate LEFT JOIN vanto_pec.parametros p ON p.codigo_empresa = r.codigo_empresa WHERE"
        " h.id_registro_abate = $1 ORDER BY h.id_historico_anomalia",
        { "70001" });
}

// A destination change of record 70001 from `antes` to `depois`.
void pisoDestino(PGconn* c, const QByteArray& antes, const QByteArray& depois)
{
    // The rights read for the session's user, matched without regard to case.
    exec(c,
        "SELECT VISUALIZA_PISTAGEM, PERMITE_IMP_ETQ_MAN_BRINCO, PERMITE_REORGANIZAR_SEQ_ABATE FROM VANTO_RH.FUNCIONARIO"
        " WHERE UPPER(USERNAME) = UPPER(session_user)");
    // The lot read, sent once before the transaction and once after the record's update.
    const char* lote = "SELECT L.DATA, OC.CODIGO_EMPRESA, DA.UTILIZA_CRONOLOGIA, CASE WHEN L.DATA_ENCERRAMENTO IS NOT"
                       " NULL AND L.USUARIO_ENCERRAMENTO IS NOT NULL THEN 1 ELSE 0 END ABATE_ENCERRADO FROM"
                       " VANTO_PEC.LOTE_ABATE L JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO ="
                       " L.ID_ORDEM_COMPRA_GADO LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE ="
                       " L.ID_DESTINO_ABATE WHERE L.ID_LOTE_ABATE = $1";
    exec(c, lote, { "7001" });
    // Checks that the target type exists and is active before the transaction starts.
    exec(c, "SELECT ID_TIPIFICACAO_GADO FROM VANTO_PEC.TIPIFICACAO_GADO WHERE ID_TIPIFICACAO_GADO = $1 AND ATIVO = 1",
        { depois });
    exec(c, "SELECT 1 FROM VANTO_PEC.ESPECIE_GADO E WHERE E.ID_ESPECIE_GADO = $1", { "1" });
    // Everything from here to COMMIT runs in one transaction, as the screen's save does.
    exec(c, "BEGIN ISOLATION LEVEL READ COMMITTED");
    const char* desclassificacao
        = "SELECT T.condenacao, T.motivo_desclassificacao, T.id_Tipificacao_Gado, CASE WHEN m.desclassifica_dif = 1"
          " THEN 'DIF' ELSE 'FIN' END ponto_controle FROM vanto_pec.tipificacao_gado T LEFT JOIN"
          " vanto_pec.motivo_desclassificacao m ON m.sigla = t.motivo_desclassificacao WHERE T.id_tipificacao_gado ="
          " $1";
    // The old type's reason and control point, read before its anomaly is dropped.
    exec(c, desclassificacao, { antes });
    // The 'AB' anomaly of record 70001 is marked manual and then deleted, the two statements the
    // screen sends for the old reason.
    exec(c,
        "UPDATE VANTO_PEC.HISTORICO_ANOMALIA SET MANUAL = 1 where id_registro_abate = $1 and motivo_desclassificacao ="
        " $2",
        { "70001", "AB" });
    exec(c, "delete from VANTO_PEC.HISTORICO_ANOMALIA where id_registro_abate = $1 and motivo_desclassificacao = $2",
        { "70001", "AB" });
    // The same read for the new type, followed by the destination's code and that code's rule for
    // the reason.
    exec(c, desclassificacao, { depois });
    exec(c, "SELECT d.sigla FROM vanto_pec.destino_abate d WHERE d.id_destino_abate = $1", { "4001" });
    exec(c,
        "SELECT dm.desclassifica, dm.resultado_classificacao FROM vanto_pec.destino_abate_motivo dm,"
        " vanto_pec.destino_abate d WHERE dm.motivo_desclassificacao = $1 AND d.sigla = $2 AND d.id_destino_abate ="
        " dm.id_destino_abate",
        { "AB", "UE" });
    // Only the condemned type 4001 carries reason 'AB', so the anomaly is written back only when
    // the change goes to it; a change to type 1 leaves the record without it.
    if (depois == "4001")
        exec(c,
            "insert into vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
            " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual) values"
            " (nextval('vanto_pec.sq_historico_anomalia'), $1, 'NE', 'AB', 'FIN', 'AB', 1)",
            { "70001" });
    // The weighing row shares the record's id (70001), as seeded in kCadastro.
    exec(c, "UPDATE VANTO_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = $1 WHERE ID_CARCACA_PESAGEM = $2",
        { depois, "70001" });
    // The `ID_TIPIFICACAO = $3` guard changes the record only if it still has the old type.
    exec(c,
        "UPDATE VANTO_PEC.REGISTRO_ABATE SET ID_TIPIFICACAO = $1 WHERE ID_REGISTRO_ABATE = $2 AND ID_TIPIFICACAO = $3",
        { depois, "70001", antes });
    exec(c, lote, { "7001" });
    exec(c, "SELECT VANTO_PEC_PKG_REGISTRO_ABATE.CLASSIFICA_CRONOLOGIA($1)", { "70001" });
    exec(c, "SELECT VANTO_PEC_PKG_REGISTRO_ABATE.CLASSIFICA_PH($1)", { "70001" });
    exec(c, "COMMIT");
    // After the commit the lot's records and the record's two lists are read again, as the screen
    // reloads them.
    recarga(c);
    listasRegistro(c, "70001");
}

// The shared setting: a fixture database with the slaughter day and kCadastro loaded, the
// application's connection settings pointed at it, and a separate libpq connection for the floors.
struct Ambiente {
    // Built with "SELECT 1" as its own seed; the real seed is loaded in the constructor body, the
    // slaughter day first and then kCadastro.
    bench::DatabaseFixture amb;
    PGconn* c = nullptr;
    Ambiente()
        : amb(QStringLiteral("SELECT 1"))
    {
        testkit::loadSlaughterDay(amb.db);
        amb.db.admin(QString::fromUtf8(kCadastro));
        // Hands the fixture's connection settings to the shell, so the screens' main connection
        // works on the same database as the floor connection made next.
        DBSyncXE(nullptr, nullptr, amb.db.settingsText().toLocal8Bit().constData());
        c = bench::floorConnection(amb.db);
    }
};

// A function-local static, built on the first call by whichever benchmark runs first and shared by
// all three, so the seed is loaded once.
Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

// The list screen is built, shown and set to the day only once; every benchmark clicks its buttons
// on the same instance.
TF_ManutencaoBrincos& lista()
{
    static TF_ManutencaoBrincos* l = [] {
        // every box answered OK, whichever benchmark runs first
        ui::Prompter::setAnswerer([](const ui::Prompt&) { return int(ui::mrOk); });
        auto* f = new TF_ManutencaoBrincos;
        f->formCreate();
        f->show();
        // Setting the date edit is what makes "B_Localiza" search the seeded day.
        f->findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(kDia);
        return f;
    }();
    return *l;
}

// The times against the floor's, and the statements each sent per run.
// `enviadas`: the statements the screen sent in the measured steps.
void relata(benchmark::State& state, const std::vector<double>& tela, const std::vector<double>& chao, long enviadas,
    long pisoAntes)
{
    bench::setFloorCounters(state, tela, chao);
    // Statements per screen run: the total over the measured steps divided by the runs, e.g. 300
    // over 30 gives 10.
    state.counters["statements"] = double(enviadas) / double(tela.size());
    // The floor counter is global, so only its growth since `pisoAntes` counts, divided by the
    // floor runs.
    state.counters["floor_statements"] = double(bench::floorStatements() - pisoAntes) / double(chao.size());
}

// Times the list search 30 times; each screen run is followed by one floor run, so both meet the
// same server state.
void ListaVsPiso(benchmark::State& state)
{
    Ambiente& a = ambiente();
    TF_ManutencaoBrincos& l = lista();
    for (auto _ : state) {
        std::vector<double> tela, chao;
        // Counts the statements the main connection sends from here on, warm-up included, since
        // this benchmark has none.
        bench::StatementCount enviadas(shell::mainConnection());
        const long pisoAntes = bench::floorStatements();
        for (int i = 0; i < kVezes; ++i) {
            auto t0 = bench::Clock::now();
            l.B_Localiza->click();
            tela.push_back(bench::msSince(t0));
            t0 = bench::Clock::now();
            pisoLista(a.c);
            chao.push_back(bench::msSince(t0));
        }
        // The last search must have loaded all 40 seeded lots, or the times are not comparable
        // with the floor's.
        if (l.Main_CDS->RecordCount() != 40)
            state.SkipWithError("the list did not show the 40 lots");
        relata(state, tela, chao, enviadas.count(), pisoAntes);
    }
}
// One benchmark iteration holds all 30 runs; the counters come from the vectors, not from the
// framework's timing.
BENCHMARK(ListaVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opens the detail of lot 7001 and runs `passos` in it once shown; the
// time is taken from the click to the end of the show, and `enviadas` (if
// given) gains the statements sent meanwhile.
template <class F> double abreDetalhe(TF_ManutencaoBrincos& l, F passos, long* enviadas = nullptr)
{
    // The detail opens on the list's current row, so lot 7001 is selected first.
    l.Main_CDS->Locate(QStringLiteral("ID_LOTE_ABATE"), 7001);
    double ms = 0;
    // Counting starts before the click, so it takes in everything sent until the detail is shown.
    bench::StatementCount contagem(shell::mainConnection());
    const auto t0 = bench::Clock::now();
    // The detail is shown through the prompter, so the answerer receives it. It shows the form,
    // stops the clock, adds the count, runs the steps and hides it. Any other prompt is answered
    // OK, and if no detail came `ms` stays 0.
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) -> int {
        if (auto* d = dynamic_cast<TF_ManutencaoBrincosDetalhe*>(p.widget)) {
            d->show();
            ms = bench::msSince(t0);
            if (enviadas)
                *enviadas += contagem.count();
            passos(*d);
            d->hide();
        }
        return int(ui::mrOk);
    });
    l.B_Altera->click();
    // Puts back the plain OK answerer, because the one above captures `ms`, `t0`, `passos` and
    // `contagem` by reference and they end with this call.
    ui::Prompter::setAnswerer([](const ui::Prompt&) { return int(ui::mrOk); });
    return ms;
}

void DetalheVsPiso(benchmark::State& state)
{
    Ambiente& a = ambiente();
    TF_ManutencaoBrincos& l = lista();
    // Fills the list once so that Locate in abreDetalhe can find lot 7001.
    l.B_Localiza->click();
    for (auto _ : state) {
        std::vector<double> tela, chao;
        int linhas = 0;
        // not measured: the statements kept parsed from their second run,
        // and the server plans a kept statement afresh for its first five
        // runs before it settles on one plan; measured as a station sees
        // the screen all day, the server's caches warm for both
        for (int i = 0; i < kAquecimento; ++i) {
            abreDetalhe(l, [](TF_ManutencaoBrincosDetalhe&) {});
            pisoDetalhe(a.c);
        }
        long enviadas = 0;
        const long pisoAntes = bench::floorStatements();
        for (int i = 0; i < kVezes; ++i) {
            tela.push_back(abreDetalhe(
                l, [&](TF_ManutencaoBrincosDetalhe& d) { linhas = d.cds_Brincos->RecordCount(); }, &enviadas));
            const auto t0 = bench::Clock::now();
            pisoDetalhe(a.c);
            chao.push_back(bench::msSince(t0));
        }
        if (linhas != 1000)
            state.SkipWithError("the detail did not show the 1,000 records");
        relata(state, tela, chao, enviadas, pisoAntes);
    }
}
BENCHMARK(DetalheVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opens the detail once and, inside it, saves record 70001's type 7 times unmeasured and then 30
// times measured, the floor reverting each change.
void DestinoVsPiso(benchmark::State& state)
{
    Ambiente& a = ambiente();
    TF_ManutencaoBrincos& l = lista();
    l.B_Localiza->click();
    for (auto _ : state) {
        std::vector<double> tela, chao;
        long enviadas = 0;
        long pisoAntes = 0;
        // `enviadas` and `pisoAntes` are filled inside the steps, which run during the B_Altera
        // click.
        abreDetalhe(l, [&](TF_ManutencaoBrincosDetalhe& d) {
            bench::StatementCount contagem(shell::mainConnection());
            // changes first, not measured (the record back as it was), as
            // the openings above: the statements kept parsed and their
            // plans settled, the server's caches warm for both
            for (int i = -kAquecimento; i < kVezes; ++i) {
                // The floor count starts at the first measured change, so the 7 warm-up floors do
                // not count.
                if (i == 0)
                    pisoAntes = bench::floorStatements();
                d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 70001);
                const int atual = d.cds_Brincos->FieldByName(QStringLiteral("ID_TIPIFICACAO"))->AsInteger();
                // Record 70001 is seeded with type 1, so the screen changes it 1 to 4001 and the
                // floor (`antes` = 4001, `depois` = 1) changes it back. Each run therefore starts
                // from type 1 again.
                const int novo = atual == 1 ? 4001 : 1;
                d.cds_Brincos->Edit();
                d.cds_Brincos->FieldByName(QStringLiteral("ID_TIPIFICACAO"))->SetValue(novo);
                const int antes = contagem.count();
                auto t0 = bench::Clock::now();
                // Only Post is timed, as only the save is compared; Edit and SetValue are not.
                d.cds_Brincos->Post();
                const double ms = bench::msSince(t0);
                // the floor changes the record back and forth the same way
                t0 = bench::Clock::now();
                pisoDestino(a.c, QByteArray::number(novo), QByteArray::number(atual));
                if (i >= 0) {
                    chao.push_back(bench::msSince(t0));
                    tela.push_back(ms);
                    enviadas += contagem.count() - antes;
                }
                // Reopening reloads the records, so the next Locate reads the type the floor wrote
                // back rather than the screen's cached value.
                d.cds_Brincos->Close();
                d.cds_Brincos->Open();
            }
        });
        // Each of the 30 measured changes pushes exactly one time; fewer means the detail never
        // opened or the steps stopped early.
        if (tela.size() != size_t(kVezes))
            state.SkipWithError("a save did not run");
        relata(state, tela, chao, enviadas, pisoAntes);
    }
}
BENCHMARK(DestinoVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the forms be created and shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
