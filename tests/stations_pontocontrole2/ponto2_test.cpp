// Control point 2 on the demo day: reads on the reader's pseudo-terminal,
// the confirmation's writes, the badge of another company, two stations
// on one record, the chronology row, the locks of control point 1's
// findings, the printed-label method on a port file, and a backend ended at
// each statement of the confirmation; two companies' label badges.
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/print/PortMap.h"
#include "shell/Exports.h"
#include "stations/kit/LeituraCarcaca.h"
#include "stations/pontocontrole2/ConsultasPonto2.h"
#include "stations/pontocontrole2/PontoControle2Confirmacao.h"
#include "stations/pontocontrole2/TF_PontoControlePistagem2.h"
#include "testkit/EstacaoDemo.h"
#include "testkit/LostCommit.h"

#include <QDate>
#include <QFile>
#include <QPushButton>

extern "C" void Ex_F_PontoControlePistagem2(void*, bool);

namespace {

using namespace pistagem::stations::pontocontrole2;

class Ponto2 : public testkit::EstacaoDemo {
protected:
    void SetUp() override { preparaDia({ QStringLiteral("db/demo/560_ponto2_cronologia.sql") }); }
    void TearDown() override
    {
        EstacaoDemo::TearDown();
        pistagem::print::PortMap::reset();
    }

    TF_PontoControlePistagem2* abre()
    {
        return EstacaoDemo::abre(&Ex_F_PontoControlePistagem2, F_PontoControlePistagem2);
    }
    QString seq(int id) const
    {
        return valor(QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                         .arg(id));
    }
    QString registro(int id) const
    {
        return valor(QStringLiteral("SELECT concat_ws('/', coalesce(cracha, '-'), coalesce(sexo, '-'),"
                                    " coalesce(id_idade::text, '-'), coalesce(id_raca::text, '-'),"
                                    " ultimo_ponto_atualizado) FROM vanto_pec.registro_abate"
                                    " WHERE id_registro_abate = %1")
                         .arg(id));
    }
    QString hoje() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
    // The parameters a confirmation outside the screen runs with.
    static TParametros parametros(pistagem::stations::kit::MetodoIdentificacao metodo, const QVariant& empresa = {})
    {
        TParametros p;
        p.defaultCompany = empresa;
        p.metodoIdentificaAnimalAbate = metodo;
        return p;
    }
    bool confirmavel() const { return tela.habilitado(QStringLiteral("btnConfirma")); }
};

TEST_F(Ponto2, LeitorConfirmaEPassaAProxima)
{
    ASSERT_TRUE(abre());
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), seq(5601));
    EXPECT_EQ(texto("lblDescricaoLote"), QStringLiteral("101"));
    EXPECT_EQ(texto("lblDescricaoDestino"), QStringLiteral("UE"));
    EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("3 - 10"));
    EXPECT_EQ(mensagem(), QStringLiteral("Aguardando Leitura do CRACHÁ!"));
    EXPECT_FALSE(confirmavel());

    le(QStringLiteral("0107"));
    EXPECT_EQ(texto("edtCracha"), QStringLiteral("0107"));
    EXPECT_TRUE(confirmavel());
    le(QStringLiteral("S 0002"));
    EXPECT_EQ(texto("edtSexo"), QStringLiteral("F"));
    le(QStringLiteral("I 0003"));
    EXPECT_EQ(texto("edtIdade"), QStringLiteral("3"));
    le(QStringLiteral("900000"));
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5601), QStringLiteral("0107/F/3/1/CRO"));

    // the next sequence, an animal without document: sex and band of the
    // animal just confirmed
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), seq(5602));
    EXPECT_EQ(texto("edtSexo"), QStringLiteral("F"));
    EXPECT_EQ(texto("edtIdade"), QStringLiteral("3"));
    EXPECT_EQ(texto("edtCracha"), QStringLiteral("?"));

    // a badge another company used on the date is refused
    db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                            " sequencia_abate, cracha) VALUES (5690, 2, current_date, 1, '0999')"));
    le(QStringLiteral("0999"));
    EXPECT_EQ(mensagem(), QStringLiteral("Crachá já lido nesta data de abate (") + hoje() + QStringLiteral(") !"));
    EXPECT_FALSE(confirmavel());
    le(QStringLiteral("R 0002"));
    EXPECT_TRUE(mensagem().contains(QStringLiteral("não é lido neste ponto"))) << mensagem().toStdString();
    EXPECT_EQ(registro(5602), QStringLiteral("-/-/-/-/CAL"));
}

TEST_F(Ponto2, DuasEstacoesNoMesmoRegistro)
{
    ASSERT_TRUE(abre());
    le(QStringLiteral("0107"));
    // another station loaded the same record and confirms it first
    {
        auto outra = db.connect();
        const TParametros p = parametros(pistagem::stations::kit::MetodoIdentificacao::Cracha, 1);
        auto r = ConsultasPonto2(*outra).proximoRegistro(QDate::currentDate(), 1);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->idRegistroAbate.toInt(), 5601);
        r->numeroCracha = QStringLiteral("0200");
        PontoControle2Confirmacao(*outra, p).grava(*r, QDate::currentDate(), {});
    }
    le(QStringLiteral("900000"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Problemas ao salvar dados.\r"))) << caixas[0].toStdString();
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("já foi confirmada em outra estação"))) << caixas[0].toStdString();
    EXPECT_EQ(registro(5601), QStringLiteral("0200/M/2/1/CRO"));
    // the screen moved on to the next record without badge
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), seq(5602));

    // the same badge on the next record is refused by the check under the
    // lock too (read before the other station wrote it)
    auto c = db.connect();
    TParametros p;
    p.metodoIdentificaAnimalAbate = pistagem::stations::kit::MetodoIdentificacao::Cracha;
    auto r = ConsultasPonto2(*c).proximoRegistro(QDate::currentDate(), 1);
    ASSERT_TRUE(r);
    r->numeroCracha = QStringLiteral("0200");
    EXPECT_THROW(PontoControle2Confirmacao(*c, p).grava(*r, QDate::currentDate(), {}), pistagem::Error);
    EXPECT_EQ(registro(5602), QStringLiteral("-/-/-/-/CAL"));
}

TEST_F(Ponto2, CronologiaComTolerancia)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO', tolerancia_mes = 1 WHERE codigo_empresa = "
        "1;"
        "UPDATE vanto_pec.destino_abate SET mes_minino_cronologia = 12, mes_maximo_cronologia = 30"
        " WHERE id_destino_abate = 4001;"
        // an earlier chronology row of the record is replaced, not doubled
        "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        " motivo_desclassificacao, ponto_controle) VALUES (nextval('vanto_pec.sq_historico_anomalia'), 5602, 'NE',"
        " 'CRON', 'CAL')"));
    auto c = db.connect();
    TParametros p;
    p.metodoIdentificaAnimalAbate = pistagem::stations::kit::MetodoIdentificacao::Cracha;
    p.ponto_desclass_cronologia = QStringLiteral("CRO");
    p.tolerancia_mes = 1;
    const struct {
        int id;
        int fimFaixa;
        const char* linhas;
    } casos[] = { { 5601, 11, "" }, { 5602, 10, "NE/CRON/CRO" }, { 5603, 32, "NE/CRON/CRO" } };
    for (const auto& caso : casos) {
        auto r = ConsultasPonto2(*c).proximoRegistro(QDate::currentDate(), 1);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->idRegistroAbate.toInt(), caso.id);
        r->numeroCracha = QStringLiteral("C%1").arg(caso.id);
        r->idade.idFaixa = 1;
        r->idade.faixaFinal = caso.fimFaixa;
        PontoControle2Confirmacao(*c, p).grava(*r, QDate::currentDate(), {});
        EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(string_agg(resultado_classificacao || '/' ||"
                                       " motivo_desclassificacao || '/' || ponto_controle, ','), '')"
                                       " FROM vanto_pec.historico_anomalia WHERE id_registro_abate = %1"
                                       " AND motivo_desclassificacao = 'CRON'")
                            .arg(caso.id)),
            QString::fromLatin1(caso.linhas))
            << caso.fimFaixa;
    }
}

TEST_F(Ponto2, SexoDoPrimeiroPontoTravado)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET cracha = 'X' || id_registro_abate"
                            " WHERE id_registro_abate IN (5601, 5602)"));
    ASSERT_TRUE(abre());
    ASSERT_EQ(texto("lblDescricaoSeqAbate"), seq(5603));
    const QString trava = QStringLiteral("SEXO CLASSIFICADO NO 1º PONTO!\rNão é permitido alterar aqui!");
    le(QStringLiteral("0300"));
    tela.tecla(Qt::Key_F5);
    EXPECT_EQ(mensagem(), trava);
    EXPECT_FALSE(tela.habilitado(QStringLiteral("edtSexo")));
    le(QStringLiteral("S 0002"));
    EXPECT_EQ(mensagem(), trava);
    EXPECT_EQ(texto("edtSexo"), QStringLiteral("M"));

    // with the origin's SB ear tag F5 may change it; the command still not
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET numero_brinco = 'SB' WHERE id_registro_abate = 5603"));
    inputBoxText = hoje();
    tela.tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    le(QStringLiteral("0300"));
    tela.tecla(Qt::Key_F5);
    EXPECT_TRUE(tela.habilitado(QStringLiteral("edtSexo")));
    EXPECT_EQ(texto("edtSexo"), QStringLiteral("F"));
    le(QStringLiteral("S 0001"));
    EXPECT_EQ(mensagem(), trava);
    EXPECT_EQ(texto("edtSexo"), QStringLiteral("F"));
}

TEST_F(Ponto2, SexoEmBrancoNaoConfirma)
{
    ASSERT_TRUE(abre());
    le(QStringLiteral("0107"));
    tela.tecla(Qt::Key_F5);
    ASSERT_EQ(tela.foco(), QStringLiteral("edtSexo"));
    tela.tecla(Qt::Key_Backspace);
    tela.tecla(Qt::Key_Return);
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(mensagem(), QStringLiteral("Informe o SEXO para poder CONFIRMAR!"));
    EXPECT_EQ(registro(5601), QStringLiteral("-/M/2/1/CAL"));
}

TEST_F(Ponto2, EtiquetaImpressaComCrachaDaSequencia)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.parametros SET metodo_identifica_animal_abate = 'E', id_layout_etq_identifica_abate = 4601"
        " WHERE codigo_empresa = 1;"
        "UPDATE vanto_pec.registro_abate SET sequencia_abate = sequencia_abate + 6"
        " WHERE id_registro_abate BETWEEN 5602 AND 5606;"
        "UPDATE vanto_pec.registro_abate SET sequencia_abate = 7 WHERE id_registro_abate = 5601"));
    ASSERT_TRUE(abre());
    EXPECT_EQ(texto("lblCracha"), QStringLiteral("Etiqueta"));

    // a port that cannot be written: the warning box, the record untouched
    pistagem::print::PortMap::setDevice(
        QStringLiteral("LPT2"), home.filePath(QStringLiteral("sem/pasta/etiqueta.txt")));
    pistagem::print::PortMap::setDevice(QStringLiteral("LPT1"), home.filePath(QStringLiteral("etiqueta.txt")));
    portaImpressora = QStringLiteral("LPT2");
    tela.clica(QStringLiteral("B_Impressora"));
    tela.tecla(Qt::Key_F12);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Problemas ao salvar dados.\r"))) << caixas[0].toStdString();
    EXPECT_EQ(registro(5601), QStringLiteral("-/M/2/1/CAL"));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("7"));

    portaImpressora = QStringLiteral("LPT1");
    tela.clica(QStringLiteral("B_Impressora"));
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5601), QStringLiteral("0007/M/2/1/CRO"));
    QFile f(home.filePath(QStringLiteral("etiqueta.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll())
                    .contains(QStringLiteral("CRACHA 0007  ")
                        + pistagem::stations::kit::CodigoBarrasEtiqueta(QStringLiteral("0007"), QDate::currentDate())));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), seq(5602));
}

// Sequences counted per company: company 2's record has the sequence of
// company 1's, so both labels carry the same badge. Each company's screen
// confirms its record and moves on; the label badge stays unique within
// its company (a second record of company 1 with that badge is refused).
TEST_F(Ponto2, EtiquetasDeDuasEmpresasComAMesmaSequencia)
{
    db.admin(QStringLiteral(
        "UPDATE vanto.config_vanto SET tipo_sequencia_abate = 'E';"
        "INSERT INTO vanto_pec.parametros (codigo_empresa) VALUES (2) ON CONFLICT DO NOTHING;"
        "UPDATE vanto_pec.parametros SET metodo_identifica_animal_abate = 'E', id_layout_etq_identifica_abate = 4601"
        " WHERE codigo_empresa IN (1, 2);"
        "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
        " VALUES (5691, 2, current_date);"
        "INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data,"
        " rastreado, id_destino_abate) VALUES (5691, 5691, 1, 201, current_date, 1, 4001);"
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
        " id_lote_abate, sexo, id_idade, id_raca, ultimo_ponto_atualizado)"
        " SELECT 5691, 2, current_date, sequencia_abate, 5691, 'F', 3, 1, 'CAL' FROM vanto_pec.registro_abate"
        " WHERE id_registro_abate = 5601"));
    const QString cracha = pistagem::stations::kit::crachaDaSequencia(seq(5601).toLongLong());
    pistagem::print::PortMap::setDevice(QStringLiteral("LPT1"), home.filePath(QStringLiteral("etiqueta.txt")));
    portaImpressora = QStringLiteral("LPT1");

    ASSERT_TRUE(abre());
    tela.clica(QStringLiteral("B_Impressora"));
    ASSERT_EQ(texto("lblDescricaoSeqAbate"), seq(5601));
    tela.tecla(Qt::Key_F12);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5601), cracha + QStringLiteral("/M/2/1/CRO"));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), seq(5602));
    F_PontoControlePistagem2->close();

    // company 2's screen: its record takes the same badge and the line goes on
    SetEmpresa(2);
    Ex_F_PontoControlePistagem2(nullptr, false);
    ASSERT_TRUE(F_PontoControlePistagem2);
    tela.usa(F_PontoControlePistagem2);
    tela.clica(QStringLiteral("B_Impressora"));
    ASSERT_EQ(texto("lblDescricaoSeqAbate"), seq(5691));
    tela.tecla(Qt::Key_F12);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5691), cracha + QStringLiteral("/F/3/1/CRO"));
    EXPECT_EQ(mensagem(), QStringLiteral("LOTES ENCERRADOS!"));

    // within company 1 the badge is still taken
    auto c = db.connect();
    const TParametros p = parametros(pistagem::stations::kit::MetodoIdentificacao::Etiqueta, 1);
    auto r = ConsultasPonto2(*c).proximoRegistro(QDate::currentDate(), 1);
    ASSERT_TRUE(r);
    r->sequenciaAbate = seq(5601).toLongLong();
    EXPECT_THROW(PontoControle2Confirmacao(*c, p).grava(*r, QDate::currentDate(), {}), pistagem::Error);
}

// Every statement of the confirmation is, in turn, the one at which the
// backend is ended: the record gets its badge and its chronology row
// together, or neither.
TEST_F(Ponto2, BackendEncerradoEmCadaComando)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.destino_abate SET mes_minino_cronologia = 12, mes_maximo_cronologia = 30"
                            " WHERE id_destino_abate = 4001"));
    auto c = db.connect();
    TParametros p;
    p.metodoIdentificaAnimalAbate = pistagem::stations::kit::MetodoIdentificacao::Cracha;
    p.ponto_desclass_cronologia = QStringLiteral("CRO");
    auto carrega = [&] {
        auto r = ConsultasPonto2(*c).proximoRegistro(QDate::currentDate(), 1);
        EXPECT_TRUE(r);
        r->numeroCracha = QStringLiteral("0777");
        r->idade.idFaixa = 4;
        r->idade.faixaFinal = QVariant();
        return *r;
    };
    auto volta = [&] {
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET cracha = NULL, ultimo_ponto_atualizado = 'CAL'"
                                " WHERE id_registro_abate = 5601;"
                                "DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 5601"));
    };
    // a clean run counts the save's statements (not the read before it)
    QStringList enviados;
    TRegistroAbate r = carrega();
    c->setTrace([&](const QString& sql) { enviados << sql; });
    PontoControle2Confirmacao(*c, p).grava(r, QDate::currentDate(), {});
    c->setTrace({});
    const int total = enviados.size();
    ASSERT_GE(total, 6);
    const QString estado
        = QStringLiteral("SELECT coalesce(cracha, '-') || '/' || (SELECT count(*) FROM vanto_pec.historico_anomalia h"
                         " WHERE h.id_registro_abate = r.id_registro_abate) FROM vanto_pec.registro_abate r"
                         " WHERE id_registro_abate = 5601");
    EXPECT_EQ(valor(estado), QStringLiteral("0777/1"));
    for (int k = 0; k < total; ++k) {
        volta();
        TRegistroAbate reg = carrega();
        db.endBackendAtStatement(*c, k);
        bool gravou = true;
        try {
            PontoControle2Confirmacao(*c, p).grava(reg, QDate::currentDate(), {});
        } catch (const pistagem::Error&) {
            gravou = false;
        }
        db.endBackendAtStatement(*c, -1);
        EXPECT_EQ(valor(estado), gravou ? QStringLiteral("0777/1") : QStringLiteral("-/0"))
            << "statement " << k << ": " << enviados.value(k).toStdString();
    }
    db.expectEndedAtEach(total);
}

// The answer to the confirmation's COMMIT is lost after the server made it
// (its backend ended while the COMMIT waits, or the client's socket shut
// while it waits on): the station waits for the lost transaction, finds its
// own badge on the record and says so, never that another station
// confirmed it; the screen goes on to the next record.
class Ponto2RespostaPerdida : public Ponto2, public ::testing::WithParamInterface<testkit::Loss> { };

TEST_P(Ponto2RespostaPerdida, ConfirmacaoFeitaEAchadaNestaEstacao)
{
    ASSERT_TRUE(abre());
    le(QStringLiteral("0107"));
    le(QStringLiteral("S 0002"));
    le(QStringLiteral("I 0003"));
    {
        testkit::LostAnswer perda(db, conexao(), GetParam());
        le(QStringLiteral("900000"));
    }
    EXPECT_EQ(registro(5601), QStringLiteral("0107/F/3/1/CRO"));
    const QString achado
        = QStringLiteral("a sequência de abate %1 foi procurada depois e está confirmada nesta estação.")
              .arg(seq(5601));
    EXPECT_EQ(caixas.filter(achado).size(), 1) << caixas.join('|').toStdString();
    EXPECT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_TRUE(texto("lblMensagemTecnica").endsWith(achado)) << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), seq(5602));
}

INSTANTIATE_TEST_SUITE_P(Perdas, Ponto2RespostaPerdida,
    ::testing::Values(testkit::Loss::Ended, testkit::Loss::InFlight),
    [](const auto& i) { return std::string(testkit::lossName(i.param)); });

} // namespace
