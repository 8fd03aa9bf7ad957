// The confirmation on the control point 1 screen: a reader read and F12
// give the record, its anomaly rows, the identification label in the port
// file and the correlation at the service fake; the service's refusal keeps
// the animal on screen; a label that cannot be written removes the record.
#include "../stations_pontocontrole1/Ponto1Fixture.h"
#include "fakes/FakeHttpService.h"
#include "platform/db/Query.h"
#include "platform/print/PortMap.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QFile>

using namespace cp1;

namespace {

const QByteArray kRota = "/ecotrace/EnviaCorrelacionamentoAbate";

class Ponto1Confirma : public Ponto1 {
protected:
    fakes::FakeHttpService fake;
    QString porta;

    void SetUp() override
    {
        Ponto1::SetUp();
        QFile demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/420_ponto1_confirmacao.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        db.admin(QString::fromUtf8(demo.readAll()));
        db.admin("DELETE FROM vanto_pec.registro_abate");
        // the printed-label method at this point, genus required
        db.admin("UPDATE vanto_pec.parametros SET ponto_leitura_cracha_pistagem = 1, metodo_identifica_animal_abate ="
                 " 'E', informa_genero_primeiro_ponto = 1 WHERE codigo_empresa = 1");
        fake.addTokenRoutes();
        fake.script("POST", kRota, { fakes::Reply::json(200, R"({"msg":"ok","success":true})") });
        db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso; DELETE FROM vanto_mat.integracao_api;"
                                "INSERT INTO vanto_mat.integracao_api VALUES (1, 'ECOTRACE', 'integracao@planta.test',"
                                " 'S3nha', '%1');"
                                "INSERT INTO vanto_mat.integracao_recurso VALUES (10, 1, 'EnviaCorrelacionamentoAbate',"
                                " '%1%2')")
                     .arg(fake.baseUrl(), QString::fromLatin1(kRota)));
        // the label printers chosen with "Impressora" write to files
        porta = home.filePath(QStringLiteral("etiqueta.prn"));
        pistagem::print::PortMap::setDevice(QStringLiteral("LPT1"), porta);
        portaImpressora = QStringLiteral("LPT1");
        // the workstation's label printer: 203 dpi
        db.admin(
            "UPDATE vanto_pcp.parametro_balanca SET resolucao_impressora_zebra = '1' WHERE estacao = 'PISTAGEM01'");
    }

    // Opens the screen on lot 101 with the label ports on files.
    void abreComPorta()
    {
        abre();
        escolhePortas();
        escolheLote(101);
    }
    void TearDown() override
    {
        Ponto1::TearDown();
        pistagem::print::PortMap::reset();
    }
    // "Impressora": the label ports of the fixture.
    void escolhePortas() { tela.clica("btnImpressora"); }

    // A read of the barcode reader, the genus by its command, then F12.
    void leEConfirma(const QString& nacional, const QString& genero)
    {
        leitor(nacional, pty);
        le(genero);
        semFoco();
        QTest::keyClick(f, Qt::Key_F12);
        QApplication::processEvents();
    }

    QByteArray etiqueta() const
    {
        QFile arq(porta);
        return arq.open(QIODevice::ReadOnly) ? arq.readAll() : QByteArray();
    }
};

TEST_F(Ponto1Confirma, ReadAndConfirmGiveRecordAnomaliesLabelAndCorrelation)
{
    abreComPorta();
    // 100103: the document says male, the corral read a female: the sex disagrees
    leEConfirma(QStringLiteral("100103"), QStringLiteral("G2"));
    EXPECT_EQ(mensagem().toStdString(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    EXPECT_EQ(
        valor("SELECT concat_ws('|', sequencia_abate, cracha, numero_brinco, id_dia, sexo, resultado_classificacao,"
              " manual, id_especie) FROM vanto_pec.registro_abate")
            .toStdString(),
        "1|0001|105500001100103|4003|F|NE|0|2");
    EXPECT_EQ(valor("SELECT string_agg(motivo_desclassificacao || ':' || resultado_classificacao || ':' ||"
                    " ponto_controle, ',' ORDER BY id_historico_anomalia) FROM vanto_pec.historico_anomalia")
                  .toStdString(),
        "S#D.I.A.:NE:CAL");
    // the identification label: the sequence and the barcode of badge and date
    const QByteArray zpl = etiqueta();
    EXPECT_TRUE(zpl.contains("^FDSeq 1 - NE^FS")) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains("^FD0001" + hoje.toLatin1() + "^FS")) << zpl.toStdString();
    // one correlation, logged
    const auto envios = fake.requests(kRota);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].body.toStdString(),
        (R"({"v_dt_abate":")" + QDate::currentDate().toString(Qt::ISODate).toLatin1()
            + R"(","v_forn_cpf_cnpj":"98.765.432/0001-10","v_forn_ie":"28.123.456-7","v_forn_nfes":"1234/1\u002C1235/1",)"
              R"("v_nr_lote_abate":"4001-1","v_nr_sequencial":1,"v_nr_sequencial_final":10,"v_nr_escala_abate":1})")
            .toStdString());
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_mat.integracao_log WHERE situacao = 'Executada'"), "1");
    // the screen waits for the next animal with the next sequence
    EXPECT_EQ(estado(), 113);
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), "2");
}

TEST_F(Ponto1Confirma, ServiceRefusingKeepsTheAnimalOnScreenAndTheNextReadWorks)
{
    fake.script("POST", kRota,
        { fakes::Reply::json(500, R"({"error":"recusado"})"), fakes::Reply::json(500, R"({"error":"recusado"})"),
            fakes::Reply::json(500, R"({"error":"recusado"})") });
    abreComPorta();
    leEConfirma(QStringLiteral("100101"), QStringLiteral("G1"));
    EXPECT_EQ(mensagem(), QStringLiteral("Falha na Integração Ecotrace - Correlacionamento"));
    EXPECT_EQ(texto("lblMensagemTecnica"), QStringLiteral("Mensagem Técnica: recusado"));
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("105500001100101"));
    EXPECT_TRUE(confirmavel());
    EXPECT_EQ(estado(), 123);
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.historico_anomalia"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_mat.integracao_log"), "3");
    EXPECT_TRUE(etiqueta().isEmpty());
    const auto caixas = ui::Prompter::history();
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_EQ(caixas.last().title, QStringLiteral(".:: Advertência ::."));

    // the service answers again: the next read is confirmed
    fake.script("POST", kRota, { fakes::Reply::json(200, R"({"success":true})") });
    le(QStringLiteral("F2"));
    leitor(QStringLiteral("100102"), pty);
    le("G1");
    semFoco();
    QTest::keyClick(f, Qt::Key_F12);
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(
        valor("SELECT numero_brinco || '/' || sequencia_abate FROM vanto_pec.registro_abate"), "105500001100102/1");
}

TEST_F(Ponto1Confirma, UnwritableLabelPortRemovesTheRecordAndItsRows)
{
    pistagem::print::PortMap::setDevice(
        QStringLiteral("LPT1"), home.filePath(QStringLiteral("sem-pasta/etiqueta.prn")));
    abreComPorta();
    leEConfirma(QStringLiteral("100103"), QStringLiteral("G2"));
    EXPECT_EQ(mensagem(), QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: 1"));
    EXPECT_TRUE(texto("lblMensagemTecnica").startsWith(QStringLiteral("Mensagem Técnica: Problemas ao abrir conexão")))
        << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.historico_anomalia"), "0");
    // the operator is stopped by the warning box, as for any other failure
    int caixas = 0;
    for (const ui::Prompt& p : ui::Prompter::history())
        caixas += p.dialog == QLatin1String("MessageBox") && p.title == QStringLiteral(".:: Advertência ::.")
            && p.text.contains(QStringLiteral("Problemas ao abrir conexão"));
    EXPECT_EQ(caixas, 1);
    // the correlation was sent before the label and stays in the log
    EXPECT_EQ(fake.requests(kRota).size(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_mat.integracao_log"), "1");
}

} // namespace

namespace {

// Reprints: the chooser, the reprint box, the last label, a sequence that
// does not exist, and the hide label of a lot that prints it.
TEST_F(Ponto1Confirma, HideLabelAndReprints)
{
    db.admin("UPDATE vanto_pec.parametros SET imprimir_etiqueta_couro_p1 = 1 WHERE codigo_empresa = 1;"
             "UPDATE vanto_pec.ordem_compra_gado SET imprimir_etiqueta_couro = 1 WHERE id_ordem_compra_gado = 4001");
    bool couro = true, identificacao = true;
    int escolhas = 0;
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (p.dialog == QLatin1String("F_PontoControlePistagem1SelecionarEtiqueta")) {
            ++escolhas;
            EXPECT_EQ(p.widget->windowTitle(), QStringLiteral("Selecionar a Etiqueta para Reimpressão"));
            p.widget->findChild<QCheckBox*>(QStringLiteral("chkEtiquetaIdentificacao"))->setChecked(identificacao);
            p.widget->findChild<QCheckBox*>(QStringLiteral("chkEtiquetaCouro"))->setChecked(couro);
            p.widget->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return p.widget->result();
        }
        return responde(p);
    });
    const QString portaCouro = home.filePath(QStringLiteral("couro.prn"));
    pistagem::print::PortMap::setDevice(QStringLiteral("LPT2"), portaCouro);
    portaImpressoraCouro = QStringLiteral("LPT2");
    abreComPorta();
    auto couroImpresso = [&] {
        QFile arq(portaCouro);
        return arq.open(QIODevice::ReadOnly) ? arq.readAll() : QByteArray();
    };
    const QByteArray hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toLatin1();

    // the confirmation prints both labels
    leEConfirma(QStringLiteral("100101"), QStringLiteral("G1"));
    ASSERT_EQ(mensagem().toStdString(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_TRUE(etiqueta().contains("^FD0001" + hoje + "^FS"));
    EXPECT_EQ(couroImpresso(), "COURO SEQ 00001 0001" + hoje + "\r\n");

    // "Ultima Etiqueta" asking for the hide label only
    QFile::remove(porta);
    QFile::remove(portaCouro);
    identificacao = false;
    tela.clica("btnUltimaEtiqueta");
    EXPECT_EQ(escolhas, 1);
    EXPECT_TRUE(etiqueta().isEmpty());
    EXPECT_EQ(couroImpresso(), "COURO SEQ 00001 0001" + hoje + "\r\n");

    // "Segunda Via" of both: the reprint box, then Enter with the sequence
    QFile::remove(portaCouro);
    identificacao = true;
    tela.clica("btnSegundaVia");
    EXPECT_EQ(escolhas, 2);
    ASSERT_TRUE(w("edtSequenciaAbate")->isVisible());
    w<QLineEdit>("edtSequenciaAbate")->setText(QStringLiteral("1"));
    semFoco();
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_TRUE(etiqueta().contains("^FD0001" + hoje + "^FS"));
    EXPECT_FALSE(couroImpresso().isEmpty());
    EXPECT_FALSE(w("edtSequenciaAbate")->isVisible());

    // a sequence that does not exist: "Etiqueta não encontrada" once per label asked for
    ui::Prompter::clearHistory();
    tela.clica("btnSegundaVia");
    w<QLineEdit>("edtSequenciaAbate")->setText(QStringLiteral("77"));
    semFoco();
    QTest::keyClick(f, Qt::Key_Return);
    int naoEncontrada = 0;
    for (const ui::Prompt& p : ui::Prompter::history())
        naoEncontrada += p.text == QStringLiteral("Etiqueta não encontrada");
    EXPECT_EQ(naoEncontrada, 2);
    EXPECT_FALSE(w("edtSequenciaAbate")->isVisible());
    // nothing was deleted by the reprints
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate"), "1");
}

// A reprint whose layout has become inactive: the notice alone, no error
// box after it, and nothing deleted.
TEST_F(Ponto1Confirma, ReprintWithAnInactiveLayoutShowsTheNoticeOnly)
{
    db.admin("UPDATE vanto_pec.parametros SET imprimir_etiqueta_couro_p1 = 0 WHERE codigo_empresa = 1");
    abreComPorta();
    leEConfirma(QStringLiteral("100101"), QStringLiteral("G1"));
    ASSERT_EQ(mensagem().toStdString(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();

    db.admin("UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 4201");
    reabre();
    escolhePortas();
    avisosVistos.clear();
    ui::Prompter::clearHistory();
    tela.clica("btnUltimaEtiqueta");
    ASSERT_EQ(avisosVistos.size(), 1);
    EXPECT_TRUE(avisosVistos.first().contains(QStringLiteral("\"Inativo\""))) << avisosVistos.first().toStdString();
    for (const ui::Prompt& p : ui::Prompter::history())
        EXPECT_NE(p.dialog, QStringLiteral("MessageBox")) << p.text.toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate"), "1");
}

TEST_F(Ponto1Confirma, LastLabelOfADayWithoutRecordsAndNoChooserWithoutHideLabels)
{
    db.admin("UPDATE vanto_pec.parametros SET imprimir_etiqueta_couro_p1 = 0 WHERE codigo_empresa = 1");
    abreComPorta();
    ui::Prompter::clearHistory();
    tela.clica("btnSegundaVia");
    for (const ui::Prompt& p : ui::Prompter::history())
        EXPECT_NE(p.dialog, QStringLiteral("F_PontoControlePistagem1SelecionarEtiqueta"));
    EXPECT_TRUE(w("edtSequenciaAbate")->isVisible());

    // with hide labels on and none recorded today: the notice
    db.admin("UPDATE vanto_pec.ordem_compra_gado SET imprimir_etiqueta_couro = 1 WHERE id_ordem_compra_gado = 4001");
    db.admin("UPDATE vanto_pec.parametros SET imprimir_etiqueta_couro_p1 = 1 WHERE codigo_empresa = 1");
    reabre();
    escolhePortas();
    escolheLote(101);
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (p.dialog == QLatin1String("F_PontoControlePistagem1SelecionarEtiqueta")) {
            p.widget->findChild<QCheckBox*>(QStringLiteral("chkEtiquetaCouro"))->setChecked(true);
            return int(ui::mrOk);
        }
        return responde(p);
    });
    avisosVistos.clear();
    tela.clica("btnUltimaEtiqueta");
    ASSERT_FALSE(avisosVistos.isEmpty());
    EXPECT_TRUE(
        avisosVistos.last().startsWith(QStringLiteral("Atenção! Nenhum Animal localizado para esta Data de Abate ")))
        << avisosVistos.last().toStdString();
}

} // namespace

namespace {

// "Carregar GRF": the identification layout goes under temporary key 99
// and the label-graphics dialog runs modally.
TEST_F(Ponto1Confirma, LoadGraphicsOpensTheGraphicsDialogWithTheLayout)
{
    abre();
    QString dialogo, chaves;
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (p.widget && p.dialog.startsWith(QLatin1String("F_ImpressaoGRF7"))) {
            dialogo = p.dialog;
            pistagem::db::Query q(&pistagem::shell::mainConnection());
            q.setSql(QStringLiteral("SELECT string_agg(numero::text, ',') FROM vanto.clausula_in WHERE chave = 99"));
            q.open();
            chaves = q.field(0).asString();
            return int(ui::mrCancel);
        }
        return responde(p);
    });
    tela.clica("btnCarregarGRF");
    EXPECT_EQ(dialogo, QStringLiteral("F_ImpressaoGRF7"));
    EXPECT_EQ(chaves, QStringLiteral("4201"));
}

} // namespace
