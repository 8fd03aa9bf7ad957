// The capture stations' walk-throughs on the freshly loaded demo, step by
// step as the user guide gives them: each ends with what the step promises
// written to the database (and to the label file where it prints).
#include "Roteiro.h"
#include "shell/TGlobal_Library.h"
#include "testkit/SlaughterDay.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>

#include <functional>
#include <utility>
#include <vector>

extern "C" {
void Ex_F_PontoControlePistagem1(void*, bool);
void Ex_F_PontoControlePistagem2(void*, bool);
void Ex_F_PontoControleCurral(void*, bool);
void Ex_F_ClassificacaoCronologia(void*, bool);
void Ex_F_ClassificacaoFinal(void*, bool);
void Ex_F_ClassificacaoFinalPesagem(void*, bool);
void Ex_F_ManutencaoBrincos(void*, bool);
void Ex_F_IdentificacaoAnimal(void*, bool);
}

namespace roteiro {
namespace {

// Ctrl+Shift+B and the code typed in its box: how the keyboard of a
// workstation without reader reads a code.
class Estacao : public Roteiro {
protected:
    void caixaCodigo(const QString& codigo)
    {
        inputBoxText = codigo;
        tela.semFoco();
        QTest::keyClick(tela.form(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }
};

// Lot 101, a free national number typed in the box and Enter, F12.
TEST_F(Estacao, PontoDeControle1ConfirmaUmAnimal)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_PontoControlePistagem1, QStringLiteral("F_PontoControlePistagem1")));
    escolheLote(101);
    // the lot's animals on the line (the other stations' demos') and its heads
    EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("22 - 30")) << dito();
    // the picker's columns show their titles and values whole
    EXPECT_EQ(colunasCortadas, QStringList());
    tela.tecla(Qt::Key_F2);
    ASSERT_EQ(tela.foco(), QStringLiteral("edtBrinco")) << dito();
    digitaEnter(QStringLiteral("100107"));
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("105500001100107")) << dito();
    ASSERT_TRUE(tela.habilitado(QStringLiteral("btnConfirma"))) << dito();
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!")) << dito();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_dia = 4007"
                                   " AND data_abate = current_date AND id_lote_abate = 4001")),
        QStringLiteral("1"));
}

// The lowest sequence without badge; a badge, female, band 3, confirmed.
TEST_F(Estacao, PontoDeControle2DaUmCrachaAoRegistro)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_PontoControlePistagem2, QStringLiteral("F_PontoControlePistagem2")));
    const QString seq = texto("lblDescricaoSeqAbate");
    caixaCodigo(QStringLiteral("C0107"));
    EXPECT_EQ(texto("edtCracha"), QStringLiteral("C0107")) << dito();
    caixaCodigo(QStringLiteral("S 0002"));
    caixaCodigo(QStringLiteral("I 0003"));
    caixaCodigo(QStringLiteral("900000"));
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('/', sequencia_abate, sexo, id_idade, ultimo_ponto_atualizado)"
                                   " FROM vanto_pec.registro_abate WHERE cracha = 'C0107'"
                                   " AND data_abate = current_date")),
        seq + QStringLiteral("/F/3/CRO"))
        << dito();
}

// Lot 103 of yesterday's corral, a six-digit number, F12.
TEST_F(Estacao, LeituraDeCurralGuardaALeitura)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_PontoControleCurral, QStringLiteral("F_PontoControleCurral")));
    escolheLote(103);
    caixaCodigo(QStringLiteral("300301"));
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_curral r JOIN vanto_pec.dia d"
                                   " ON d.id_dia = r.id_dia WHERE d.numero_dia LIKE '%300301'"
                                   " AND r.data_leitura = current_date - 1")),
        QStringLiteral("1"))
        << dito();
}

// Badge "0501" typed and Enter, band 3 (up to 36 months) past the origin's
// 30: the chronology finding of the downgrade chain's last origin; then the
// point waits for the next badge.
TEST_F(Estacao, PontoDeCronologiaEscreveOAchadoDaCadeia)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_ClassificacaoCronologia, QStringLiteral("F_ClassificacaoCronologia")));
    ASSERT_EQ(tela.foco(), QStringLiteral("edtCracha")) << dito();
    const QString aguardando = QStringLiteral("Aguardando leitura do Crachá!");
    EXPECT_EQ(mensagem(), aguardando);
    digitaEnter(QStringLiteral("0501"));
    ASSERT_EQ(tela.foco(), QStringLiteral("edtIdade")) << dito();
    tela.digita(QStringLiteral("3"));
    tela.tecla(Qt::Key_F12);
    // waiting for the next badge, in the words it opened with
    EXPECT_EQ(mensagem(), aguardando) << dito();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(h.resultado_classificacao || '/' || h.motivo_desclassificacao"
                                   " || '/' || h.ponto_controle, ',') FROM vanto_pec.historico_anomalia h"
                                   " JOIN vanto_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate"
                                   " WHERE r.cracha = '0501' AND r.data_abate = current_date"
                                   " AND h.motivo_desclassificacao LIKE 'CRON%'")),
        QStringLiteral("NE/CRON-CN/CRO"))
        << dito();
}

// Company 2 at CLASSIF02: F4 unticks the automatic print, the badge of
// 5400022 and Enter load it, F9 saves it and prints its labels.
TEST_F(Estacao, ClassificacaoFinalDaFilialGravaEImprime)
{
    estacao(QStringLiteral("CLASSIF02"));
    const QString etiquetas = home.filePath(QStringLiteral("classif02-1.prn"));
    pistagem::print::PortMap::setDevice(QStringLiteral("/tmp/pistagem-CLASSIF02-1.prn"), etiquetas);
    pistagem::print::PortMap::setDevice(
        QStringLiteral("/tmp/pistagem-CLASSIF02-2.prn"), home.filePath(QStringLiteral("classif02-2.prn")));
    ASSERT_TRUE(abre(&Ex_F_ClassificacaoFinal, QStringLiteral("F_ClassificacaoFinal"), QStringLiteral("2")));
    EXPECT_TRUE(inteiro(tela.w(QStringLiteral("cmbPorta1")), QStringLiteral("/tmp/pistagem-CLASSIF02-1.prn")))
        << tela.w(QStringLiteral("cmbPorta1"))->width();
    EXPECT_TRUE(tela.w<QCheckBox>(QStringLiteral("CheckBoxEtiqueta"))->isChecked());
    tela.tecla(Qt::Key_F4);
    EXPECT_FALSE(tela.w<QCheckBox>(QStringLiteral("CheckBoxEtiqueta"))->isChecked());
    const QString cracha
        = valor(QStringLiteral("SELECT cracha FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400022"));
    tela.w(QStringLiteral("EditCracha"))->setFocus();
    digitaEnter(cracha);
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(valor(QStringLiteral("SELECT classificado FROM vanto_pec.registro_abate"
                                   " WHERE id_registro_abate = 5400022")),
        QStringLiteral("1"))
        << dito();
    QFile porta(etiquetas);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly)) << dito();
    EXPECT_TRUE(porta.readAll().contains("Demo Filial"));
    // the list of the day's classifications: its titles whole
    EXPECT_EQ(cortadas(tela.w<QTableView>(QStringLiteral("grdCarcacasClassificadas"))), QStringList());
}

// BALANCA01: a demo badge typed and Enter; the station asks about the
// day's earlier sequences it did not print ("Sim"), saves and prints.
TEST_F(Estacao, BalancaGravaUmaCarcacaPesada)
{
    estacao(QStringLiteral("BALANCA01"));
    const QString etiquetas = home.filePath(QStringLiteral("balanca01.prn"));
    pistagem::print::PortMap::setDevice(QStringLiteral("/tmp/pistagem-BALANCA01-1.prn"), etiquetas);
    ASSERT_TRUE(abre(&Ex_F_ClassificacaoFinalPesagem, QStringLiteral("F_ClassificacaoFinalPesagem")));
    ASSERT_EQ(tela.foco(), QStringLiteral("EditCracha")) << dito();
    // the port box shows the whole path
    EXPECT_TRUE(inteiro(tela.w(QStringLiteral("cmbPorta1")), QStringLiteral("/tmp/pistagem-BALANCA01-1.prn")))
        << tela.w(QStringLiteral("cmbPorta1"))->width();
    digitaEnter(QStringLiteral("000000005601"));
    ASSERT_EQ(avisos.size(), 1) << dito();
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Existe sequência anterior a "))) << dito();
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('/', imprimiu, ultimo_ponto_atualizado, id_carcaca_pesagem)"
                                   " FROM vanto_pec.registro_abate WHERE id_registro_abate = 5600001")),
        QStringLiteral("1/FIN/5600001"))
        << dito();
    QFile porta(etiquetas);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly)) << dito();
    EXPECT_TRUE(porta.readAll().contains("000000005601")) << dito();
    // the list of classified carcasses: its titles whole
    EXPECT_EQ(cortadas(tela.w<QTableView>(QStringLiteral("grdCarcacasClassificadas"))), QStringList());
}

// The day's lots: the open traced lots are named at each search and keep
// the reorganisation away; closed with the guide's statement, the day is
// reorganised from 1.
TEST_F(Estacao, ManutencaoReorganizaODiaComOsLotesEncerrados)
{
    // the test's login stands for the demo's, which has every right
    db.admin(QStringLiteral("UPDATE vanto_rh.funcionario SET username = 'PISTAGEM_APP'"
                            " WHERE upper(username) = 'PISTAGEM_DEMO'"));
    estacao(QStringLiteral("DEMO01"));
    QWidget* f = abre(&Ex_F_ManutencaoBrincos, QStringLiteral("F_ManutencaoBrincos"));
    ASSERT_TRUE(f);
    const QString aberto = QStringLiteral("Ainda não terminou o abate dos animais rastreados nesta data (%1) !")
                               .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(caixas, QStringList { aberto });
    EXPECT_TRUE(tela.w(QStringLiteral("b_Reorganizar"))->isHidden());

    db.admin(
        QStringLiteral("UPDATE vanto_pec.lote_abate l SET data_encerramento = sysdate(), usuario_encerramento = 'X'"
                       " FROM vanto_pec.ordem_compra_gado oc WHERE oc.id_ordem_compra_gado = l.id_ordem_compra_gado"
                       " AND oc.codigo_empresa = 1 AND l.data = current_date AND l.data_encerramento IS NULL"));
    caixas.clear();
    tela.clica(QStringLiteral("B_Localiza"));
    EXPECT_EQ(caixas, QStringList());
    ASSERT_FALSE(tela.w(QStringLiteral("b_Reorganizar"))->isHidden());
    tela.clica(QStringLiteral("b_Reorganizar"));
    EXPECT_TRUE(caixas.contains(QStringLiteral("Sequência organizada com sucesso!"))) << dito();
    EXPECT_EQ(valor(QStringLiteral("SELECT min(sequencia_abate) || '-' || max(sequencia_abate) || '/' || count(*)"
                                   " FROM vanto_pec.registro_abate WHERE data_abate = current_date"
                                   " AND codigo_empresa = 1")),
        valor(QStringLiteral("SELECT '1-' || count(*) || '/' || count(*) FROM vanto_pec.registro_abate"
                             " WHERE data_abate = current_date AND codigo_empresa = 1")));
}

// A session at the stations that add animals to the demo day or print its
// sequences, then the demo loaded again (what `scripts/demo-db.sh --reload`
// does): the guides' figures for a freshly loaded demo hold again, and each
// station has its demo animals back.
TEST_F(Estacao, CarregarDeNovoDevolveOsAnimaisEAsSequenciasDosGuias)
{
    const QString diaDaEmpresa = QStringLiteral(
        "SELECT min(sequencia_abate) || '-' || max(sequencia_abate) || '/' || count(*) FROM vanto_pec.registro_abate"
        " WHERE data_abate = current_date AND codigo_empresa = 1");
    ASSERT_EQ(valor(diaDaEmpresa), QStringLiteral("0-935/34"));

    // Control point 1, lot 101: its count, the sequence it shows, 100107
    // confirmed and the sequence its record took.
    const auto ponto1 = [this] {
        estacao(QStringLiteral("DEMO01"));
        abre(&Ex_F_PontoControlePistagem1, QStringLiteral("F_PontoControlePistagem1"));
        escolheLote(101);
        QStringList visto { texto("lblDescricaoQtd"), texto("lblDescricaoSeqAbate") };
        tela.tecla(Qt::Key_F2);
        digitaEnter(QStringLiteral("100107"));
        tela.tecla(Qt::Key_F12);
        visto << mensagem()
              << valor(QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_dia = 4007"
                                      " AND data_abate = current_date"));
        fechaTela();
        return visto.join(QLatin1Char('|'));
    };
    // The identification station, lot 103 of O.C. 5601: national numbers
    // typed in its box and Enter, the box cleared first (Ctrl+A) when
    // `limpa`; what each read answered and the sequences recorded.
    const auto identifica = [this](const QStringList& codigos, bool limpa) {
        estacao(QStringLiteral("IDENT01"));
        abre(&Ex_F_IdentificacaoAnimal, QStringLiteral("F_IdentificacaoAnimal"));
        ordemCompra = 5601;
        escolheLote(103);
        QStringList visto;
        for (const QString& c : codigos) {
            if (limpa)
                tela.tecla(Qt::Key_A, Qt::ControlModifier);
            digitaEnter(c);
            visto << texto("LabelMensagem");
        }
        visto << valor(QStringLiteral("SELECT string_agg(sequencia_abate::text, ',' ORDER BY sequencia_abate)"
                                      " FROM vanto_pec.registro_abate WHERE id_lote_abate = 5601"));
        fechaTela();
        return visto.join(QLatin1Char('|'));
    };
    // The weighing station, badge 000000005601: its question and the record
    // as saved.
    const auto pesa = [this] {
        estacao(QStringLiteral("BALANCA01"));
        pistagem::print::PortMap::setDevice(
            QStringLiteral("/tmp/pistagem-BALANCA01-1.prn"), home.filePath(QStringLiteral("balanca01.prn")));
        abre(&Ex_F_ClassificacaoFinalPesagem, QStringLiteral("F_ClassificacaoFinalPesagem"));
        avisos.clear();
        digitaEnter(QStringLiteral("000000005601"));
        const QString visto = avisos.join(QLatin1Char('|')) + QLatin1Char('|')
            + valor(QStringLiteral("SELECT concat_ws('/', sequencia_abate, imprimiu, ultimo_ponto_atualizado)"
                                   " FROM vanto_pec.registro_abate WHERE cracha = '000000005601'"));
        fechaTela();
        return visto;
    };
    const QString confirmado = QStringLiteral("22 - 30|936|CONFIRMADO!|936");
    const QString pesado = QStringLiteral("Existe sequência anterior a 924 não impressa.\rDeseja realmente continuar?"
                                          "|924/1/FIN");

    EXPECT_EQ(ponto1(), confirmado) << dito();
    // typed without clearing the box, the second code runs on after the first
    EXPECT_EQ(identifica({ QStringLiteral("300301"), QStringLiteral("300302") }, false),
        QStringLiteral("Brinco OK|D.I.A. Não Localizado! <F9> Confirma|937"))
        << dito();
    EXPECT_EQ(identifica({ QStringLiteral("300302"), QStringLiteral("300303") }, true),
        QStringLiteral("Brinco OK|Brinco OK|937,938,939"))
        << dito();
    EXPECT_EQ(pesa(), pesado) << dito();
    EXPECT_EQ(valor(diaDaEmpresa), QStringLiteral("0-939/38"));

    testkit::loadDemo(db);

    EXPECT_EQ(valor(diaDaEmpresa), QStringLiteral("0-935/34"));
    EXPECT_EQ(pesa(), pesado) << dito();
    EXPECT_EQ(ponto1(), confirmado) << dito();
    EXPECT_EQ(identifica({ QStringLiteral("300301") }, true), QStringLiteral("Brinco OK|937")) << dito();
}

// The database stops while control point 1 shows an animal read ("Brinco
// OK"; its session ended, the server no longer answering): each next step
// (F12, a read, F3 and the lot) says so in the user's words, where the
// database was looked for and what to do, in the box and on the message
// strip, whose main line no longer says the animal is OK.
TEST_F(Estacao, BancoParadoDizOQueFazer)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_PontoControlePistagem1, QStringLiteral("F_PontoControlePistagem1")));
    escolheLote(101);
    tela.tecla(Qt::Key_F2);
    digitaEnter(QStringLiteral("100107"));
    ASSERT_EQ(mensagem(), QStringLiteral("Brinco OK")) << dito();
    auto& conexao = pistagem::shell::mainConnection();
    db.terminateBackend(conexao.serverProcessId());
    conexao.setDatabase(QStringLiteral("127.0.0.1:9/pistagem_demo"));
    const QString esperado
        = QStringLiteral("O banco de dados não responde em 127.0.0.1:9 (servidor parado ou inacessível).");
    const std::vector<std::pair<const char*, std::function<void()>>> passos {
        { "F12", [this] { tela.tecla(Qt::Key_F12); } },
        { "a read",
            [this] {
                tela.tecla(Qt::Key_F2);
                digitaEnter(QStringLiteral("100108"));
            } },
        { "F3", [this] { escolheLote(101); } },
    };
    for (const auto& [passo, faz] : passos) {
        SCOPED_TRACE(passo);
        caixas.clear();
        faz();
        ASSERT_FALSE(caixas.isEmpty()) << dito();
        EXPECT_TRUE(caixas.last().startsWith(esperado)) << dito();
        EXPECT_TRUE(caixas.last().contains(QStringLiteral("Inicie o servidor do banco de dados"))) << dito();
        EXPECT_TRUE(texto(QStringLiteral("lblMensagemTecnica")).startsWith(esperado)) << dito();
        EXPECT_EQ(mensagem(), QString()) << dito();
    }
}

} // namespace
} // namespace roteiro
