// The database services the report SQL calls, each on rows planted for it:
// anomaly and destination texts by band, lot texts and counts, the
// traceability code, hours, invoices, label positions, numbers as text and
// the letter case of names.
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class ServicosBanco : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new testkit::TestDatabase;
        QFile file(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/tests/relatorios_db/servicos_banco.sql");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        db_->admin(QString::fromUtf8(file.readAll()));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    static QString valor(const QString& expr)
    {
        return db_->adminValue("SELECT coalesce((" + expr + ")::text, 'null')");
    }
    static testkit::TestDatabase* db_;
};
testkit::TestDatabase* ServicosBanco::db_ = nullptr;

struct Caso {
    const char* expressao;
    const char* esperado;
};

void confere(const std::vector<Caso>& casos, const std::function<QString(const QString&)>& valor)
{
    for (const Caso& c : casos)
        EXPECT_EQ(valor(QString::fromUtf8(c.expressao)), QString::fromUtf8(c.esperado)) << c.expressao;
}

TEST_F(ServicosBanco, AnomaliasPorPontoEBanda)
{
    confere(
        {
            // a half takes its own rows and the whole carcass's; codes by code
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(8001, 'DIF', 0, 0, 'A')", "20" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(8001, 'DIF', 0, 0, 'B')", "21,SEMCOD" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(8001, 'DIF', 0, 0, 'AB')",
                "20,21,SEMCOD" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(8001, 'CAL', 0, 0, 'B')", "05" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(8001, 'FIN', 0, 0, 'AB')", "null" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(8002, 'DIF', 0, 0, 'A')", "null" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias(8001)", "05,20,21,30,SEMCOD" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias(8001, 1)", "V" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias(8004, 1)", "20" },
            { "vanto_pec_pkg_historico_anomalia.concatena_anomalias(8002)", "null" },
        },
        valor);
}

TEST_F(ServicosBanco, ConformePara)
{
    confere(
        {
            // active origins only, by priority; a reason disqualifies only
            // where its rule says so (CT does not), and only for its band
            { "vanto_pec_pkg_destino_abate.concatena_destino(8002)", "MI, CHN, UE" },
            { "vanto_pec_pkg_destino_abate.concatena_destino(8001)", "MI" },
            { "vanto_pec_pkg_destino_abate.concatena_destino(8001, 'A')", "MI" },
            { "vanto_pec_pkg_destino_abate.concatena_destino(8001, 'B')", "MI, CHN" },
            { "vanto_pec_pkg_destino_abate.concatena_destino(8001, 'B', 8001)", "MI, CHN" },
            { "vanto_pec_pkg_destino_abate.concatena_destino(8004, 'AB')", "MI" },
            // a received box has no record: its own origin
            { "vanto_pec_pkg_destino_abate.concatena_destino(NULL, 'A', 8001)", "CHN" },
            { "vanto_pec_pkg_destino_abate.concatena_destino(NULL, 'A', 8002)", "null" },
            { "vanto_pec_pkg_destino_abate.concatena_destino_camara(8001, 'B')", "MI, CHN" },
            // lots apt for a destination: an animal's or a GTA's reason
            // that disqualifies for it makes the lot not apt
            { "vanto_pec_pkg_destino_abate.concatena_lote_permitidos(1, '2026-02-27', 8005, 'A')", "2" },
            { "vanto_pec_pkg_destino_abate.concatena_lote_permitidos(1, '2026-02-27', 8005, 'N')", "1, 3" },
            { "vanto_pec_pkg_destino_abate.concatena_lote_permitidos(1, '2026-02-27', 8001, 'A')", "null" },
            { "vanto_pec_pkg_destino_abate.concatena_lote_permitidos(1, '2026-02-28', 8005, 'A')", "null" },
        },
        valor);
}

TEST_F(ServicosBanco, TextosEContagensDoLote)
{
    confere(
        {
            { "vanto_pec_pkg_registro_abate.gta_lote_abate(8001, 8001, 0)", "100-102, 105, A-7" },
            { "vanto_pec_pkg_registro_abate.gta_lote_abate(8001, 8001, 1)", "100, 101, 102, 105, A-7" },
            { "vanto_pec_pkg_registro_abate.gta_lote_abate(8001, 8003)", "104" },
            { "vanto_pec_pkg_registro_abate.gta_lote_abate(8001, 0)", "100-103, 105, A-7" },
            { "vanto_pec_pkg_registro_abate.especie_lote_abate(8001, 8001)", "BOI" },
            { "vanto_pec_pkg_lote_abate.propriedade_rural_lote_cidade(8001)", "FAZENDA BOA VISTA - CAMPO GRANDE/MS" },
            { "vanto_pec_pkg_lote_abate.propriedade_rural_lote_cidade(8002)", "SÍTIO SEM CEP" },
            // traced records of the day on the line (0 = all lines)
            { "vanto_pec_pkg_ordem_compra_gado.total_abatido_rastreado(8501, '2026-02-27')", "2" },
            { "vanto_pec_pkg_ordem_compra_gado.total_abatido_rastreado(0, '2026-02-27 15:00')", "3" },
            { "vanto_pec_pkg_ordem_compra_gado.total_abatido_rastreado(8502, '2026-02-28')", "0" },
            // documents disqualified or on a disqualified GTA; sanitary
            { "vanto_pec_pkg_dia.total_nc_pre_abate(8001, 8001)", "3" },
            { "vanto_pec_pkg_dia.total_nc_pre_abate(8001, 8002)", "0" },
            { "vanto_pec_pkg_dia.total_nc_sanitario(8001)", "3" },
            { "vanto_pec_pkg_dia.total_nc_sanitario(8002)", "0" },
            { "vanto_pec_pkg_dia.motivo_nc_pre_abate(8001, 8001, 0, 8001)", "1 - 20, 1 - 21" },
            { "vanto_pec_pkg_dia.motivo_nc_pre_abate(8001, 8001, 0, 0)", "1 - 05, 1 - 20, 1 - 21" },
            // the lot's habilitation as the reports read it
            { "(SELECT NVL(vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, l.id_lote_abate),"
              " l.id_destino_abate) FROM vanto_pec.lote_abate l WHERE l.id_lote_abate = 8001)",
                "8001" },
            { "(SELECT NVL(vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, l.id_lote_abate),"
              " l.id_destino_abate) FROM vanto_pec.lote_abate l WHERE l.id_lote_abate = 8003)",
                "8002" },
        },
        valor);
}

TEST_F(ServicosBanco, CodigoHorasNotasEtiquetas)
{
    confere(
        {
            { "vanto_pcp_pkg_parametros.formata_cod_pistagem(1, 5, '2026-02-27 10:00')", "0005-27/02/2026-ØØ-Ø-Ø" },
            { "vanto_pcp_pkg_parametros.formata_cod_pistagem(1, NULL, '2026-02-27')", "0077-27/02/2026-ØØ-Ø-Ø" },
            { "vanto_pcp_pkg_parametros.formata_cod_pistagem(2, '1234', '2026-03-01')", "1234-01/03/2026-ØØ-Ø-Ø" },
            { "vanto_pcp_pkg_parametros.formata_cod_pistagem(2, NULL, '2026-03-01')", "0000-01/03/2026-ØØ-Ø-Ø" },
            { "vanto_pcp_pkg_parametros.formata_cod_pistagem(1, 5, NULL)", "null" },
            { "vanto_pcp_pkg_parametros.reformata_cod_pistagem(1, '000527022026')", "0005-27/02/2026-ØØ-Ø-Ø" },
            { "vanto_pcp_pkg_parametros.reformata_cod_pistagem(1, '000531022026')", "000531022026" },
            { "vanto_pcp_pkg_parametros.reformata_cod_pistagem(1, ' X ')", "X" },
            { "vanto.horas(vanto.diferenca_data_hora('2026-02-27 20:00', '2026-02-28 08:30'))", "12.50" },
            { "vanto.horas(vanto.diferenca_data_hora('2026-02-28 08:30', '2026-02-27 20:00'))", "12.50" },
            { "vanto.horas(vanto.diferenca_data_hora(sysdate(), sysdate()))", "0.00" },
            { "vanto.horas(vanto.diferenca_data_hora(NULL, sysdate()))", "null" },
            { "vanto_ven.notas_pedido(8001)", "5001, 5002" },
            { "vanto_ven.notas_pedido(8002)", "null" },
            { "(SELECT string_agg(id_registro_abate || ':' || tipo || operacao || quantidade || ':' || peso, ' '"
              " ORDER BY id_registro_abate) FROM vanto.v_posicao_etiqueta)",
                "8001:GE2:238.750 8002:GE1:110.000" },
            { "(SELECT string_agg(ponto_controle || ordem, ',' ORDER BY ordem) FROM "
              "vanto_pec.v_descricao_ponto_controle)",
                "CUR1,CAL2,CRO3,DIF4,FIN5,CAM6,PH7" },
        },
        valor);
}

// Numbers a statement turns into text take the session's decimal and group
// characters (the suite's Brazilian ones, also where the session set-up
// did not run), never the server's locale: this cluster has only the C
// locales, and a session may set lc_numeric to any of them.
TEST_F(ServicosBanco, NumerosNoFormatoDaSessao)
{
    const std::vector<Caso> brasileiros {
        { "vanto.formata_numero(5.4, 'FM999G999G999D90')", "5,40" },
        { "vanto.formata_numero(6, 'FM999G999G999D90')", "6,00" },
        { "vanto.formata_numero(1234.56, 'FM999G999G999D90')", "1.234,56" },
        { "vanto.formata_numero(-1234567.5, 'FM999G999G999D90')", "-1.234.567,50" },
        { "vanto.formata_numero(1234.5, 'FM999G999G999G990D000')", "1.234,500" },
        { "vanto.formata_numero(NULL, 'FM999G999G999D90')", "null" },
        { "vanto.texto_numero(5.40::numeric(5,2))", "5,40" },
        { "vanto.texto_numero(1234.5)", "1234,5" },
        { "vanto.texto_numero(6)", "6" },
        { "vanto.texto_numero(NULL)", "null" },
    };
    confere(brasileiros, valor);
    auto c = db_->connect();
    auto naSessao = [&](const QString& expr) {
        pistagem::db::Query q(c.get());
        q.setSql("SELECT coalesce((" + expr + ")::text, 'null')");
        q.open();
        return q.field(0).asString();
    };
    for (const char* local : { "C", "POSIX", "C.UTF-8" }) {
        SCOPED_TRACE(local);
        c->executeDirect(QStringLiteral("SET lc_numeric = '%1'").arg(QString::fromLatin1(local)));
        confere(brasileiros, naSessao);
    }
    // a session that asks for other characters gets them
    c->executeDirect(QStringLiteral("SELECT set_config('vanto.nls_numeric_characters', '.,', false)"));
    confere({ { "vanto.formata_numero(1234.56, 'FM999G999G999D90')", "1,234.56" },
                { "vanto.texto_numero(5.40::numeric(5,2))", "5.40" } },
        naSessao);
    // a format's own '.' and ',' are fixed characters, whatever the session
    confere({ { "vanto.formata_numero(1234.5, 'FM9,990.00')", "1,234.50" } }, naSessao);
}

// An anomaly row is whole-carcass unless it names a half: control point 1
// writes 'AB', and a row written without a band gets it too.
// A server initialised with --locale=C folds ASCII letters alone; the case
// functions fold every letter as a UTF-8 locale does, there as here. The
// file is loaded alone into an empty database of locale C.
TEST_F(ServicosBanco, CaixaDeNomesEmServidorDeLocaleC)
{
    testkit::TestDatabase c(testkit::TestDatabase::Template0 { QStringLiteral("LOCALE 'C' ENCODING 'UTF8'") });
    QFile file(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/schema/005_caixa_texto.sql");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    c.admin("CREATE SCHEMA vanto; " + QString::fromUtf8(file.readAll()));
    const auto emC
        = [&c](const QString& expr) { return c.adminValue("SELECT coalesce((" + expr + ")::text, 'null')"); };
    ASSERT_EQ(emC("current_setting('lc_ctype')"), "C");
    confere(
        {
            // the server's own functions there
            { "initcap('JOSÉ DA SILVA')", "JosÉ Da Silva" },
            { "upper('conceição')", "CONCEIçãO" },
            { "vanto.iniciais_maiusculas('JOSÉ DA SILVA')", "José Da Silva" },
            { "vanto.maiusculas('conceição')", "CONCEIÇÃO" },
            { "vanto.minusculas('ÁGUA CLARA - SÃO PAULO')", "água clara - são paulo" },
            // a word starts after anything but a letter or a digit, as in
            // Oracle's INITCAP
            { "vanto.iniciais_maiusculas('SANT''ANA D''ÁVILA DOS SANTOS 2ª-IRMÃ')",
                "Sant'Ana D'Ávila Dos Santos 2ª-Irmã" },
            // one letter for one, as the search's in-memory filter folds
            { "vanto.maiusculas('straße')", "STRAßE" },
            { "vanto.iniciais_maiusculas(NULL)", "null" },
            { "vanto.maiusculas(CAST('' AS varchar))", "" },
        },
        emC);
    // on this server (C.UTF-8) they are the server's own functions
    for (const char* t : { "JOSÉ DA SILVA", "SANT'ANA D'ÁVILA 2ª-IRMÃ", "conceição", "İSTANBUL ǅ ß ᾳ" }) {
        const QString texto = "'" + QString::fromUtf8(t).replace("'", "''") + "'";
        EXPECT_EQ(
            valor(QStringLiteral("vanto.iniciais_maiusculas(%1) = initcap(%1) AND vanto.maiusculas(%1) = upper(%1)"
                                 " AND vanto.minusculas(%1) = lower(%1)")
                      .arg(texto)),
            "true")
            << t;
    }
}

TEST_F(ServicosBanco, BandaDaAnomalia)
{
    db_->admin("SELECT vanto_pec_pkg_registro_abate.insere_anomalia(8002, 'NE', 'FR', NULL)");
    db_->admin("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
               " motivo_desclassificacao, ponto_controle) VALUES (8100, 8002, 'LS', 'FIN')");
    EXPECT_EQ(valor("(SELECT string_agg(motivo_desclassificacao || '@' || ponto_controle || '=' || banda, ','"
                    " ORDER BY motivo_desclassificacao) FROM vanto_pec.historico_anomalia WHERE id_registro_abate = "
                    "8002)"),
        "FR@CAL=AB,LS@FIN=AB");
    EXPECT_EQ(valor("(SELECT is_nullable FROM information_schema.columns WHERE table_schema = 'vanto_pec'"
                    " AND table_name = 'historico_anomalia' AND column_name = 'banda')"),
        "NO");

    // a database of before the default: loading the schema again mends it
    db_->admin("ALTER TABLE vanto_pec.historico_anomalia ALTER COLUMN banda DROP NOT NULL,"
               " ALTER COLUMN banda DROP DEFAULT");
    db_->admin("UPDATE vanto_pec.historico_anomalia SET banda = NULL WHERE id_registro_abate = 8002");
    QFile schema(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/schema/420_registro_abate_ponto1.sql");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    db_->admin(QString::fromUtf8(schema.readAll()));
    EXPECT_EQ(valor("(SELECT string_agg(DISTINCT coalesce(banda, 'null'), ',') FROM vanto_pec.historico_anomalia"
                    " WHERE id_registro_abate = 8002)"),
        "AB");
    EXPECT_EQ(valor("(SELECT column_default FROM information_schema.columns WHERE table_schema = 'vanto_pec'"
                    " AND table_name = 'historico_anomalia' AND column_name = 'banda')"),
        "'AB'::character varying");
    db_->admin("DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 8002");
}

} // namespace
