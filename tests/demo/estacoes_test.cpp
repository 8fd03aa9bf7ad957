// The capture stations' walk-throughs on the freshly loaded demo, step by
// step as the user guide gives them: each ends with what the step promises
// written to the database (and to the label file where it prints).
#include "Roteiro.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>

extern "C" {
void Ex_F_PontoControlePistagem1(void*, bool);
void Ex_F_PontoControlePistagem2(void*, bool);
void Ex_F_PontoControleCurral(void*, bool);
void Ex_F_ClassificacaoCronologia(void*, bool);
void Ex_F_ClassificacaoFinal(void*, bool);
void Ex_F_ClassificacaoFinalPesagem(void*, bool);
void Ex_F_ManutencaoBrincos(void*, bool);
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
// 30: the chronology finding of the downgrade chain's last origin.
TEST_F(Estacao, PontoDeCronologiaEscreveOAchadoDaCadeia)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_ClassificacaoCronologia, QStringLiteral("F_ClassificacaoCronologia")));
    ASSERT_EQ(tela.foco(), QStringLiteral("edtCracha")) << dito();
    digitaEnter(QStringLiteral("0501"));
    ASSERT_EQ(tela.foco(), QStringLiteral("edtIdade")) << dito();
    tela.digita(QStringLiteral("3"));
    tela.tecla(Qt::Key_F12);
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

// The database stops while control point 1 is open (its session ended, the
// server no longer answering): the next step says so in the user's words,
// where the database was looked for and what to do, in the box and on the
// message line.
TEST_F(Estacao, BancoParadoDizOQueFazer)
{
    estacao(QStringLiteral("DEMO01"));
    ASSERT_TRUE(abre(&Ex_F_PontoControlePistagem1, QStringLiteral("F_PontoControlePistagem1")));
    auto& conexao = pistagem::shell::mainConnection();
    db.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(conexao.serverProcessId()));
    conexao.setDatabase(QStringLiteral("127.0.0.1:9/pistagem_demo"));
    escolheLote(101);
    const QString esperado
        = QStringLiteral("O banco de dados não responde em 127.0.0.1:9 (servidor parado ou inacessível).");
    ASSERT_FALSE(caixas.isEmpty()) << dito();
    EXPECT_TRUE(caixas.last().startsWith(esperado)) << dito();
    EXPECT_TRUE(caixas.last().contains(QStringLiteral("Inicie o servidor do banco de dados"))) << dito();
    EXPECT_TRUE(mensagem().startsWith(esperado) || texto(QStringLiteral("lblMensagemTecnica")).startsWith(esperado))
        << dito();
}

} // namespace
} // namespace roteiro
