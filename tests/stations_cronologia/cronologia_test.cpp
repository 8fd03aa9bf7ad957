// The dentition-age point on the demo day: a label read loads the record of
// its own date, the confirmation's writes (band, band of control point 1,
// time, user, the genus chosen), the chronology reason down the downgrade
// chain, a chain that comes back, a changed band, an incompatible genus, a
// record whose genus the list does not hold, and a backend ended at each statement of the confirmation.
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "stations/cronologia/ConsultasCronologia.h"
#include "stations/cronologia/CronologiaConfirmacao.h"
#include "stations/cronologia/TF_ClassificacaoCronologia.h"
#include "testkit/EstacaoDemo.h"
#include "testkit/LostCommit.h"

#include <QComboBox>
#include <QDate>

extern "C" void Ex_F_ClassificacaoCronologia(void*, bool);

namespace {

using namespace pistagem::stations::cronologia;

class Cronologia : public testkit::EstacaoDemo {
protected:
    void SetUp() override { preparaDia({ QStringLiteral("db/demo/560_ponto2_cronologia.sql") }); }

    TF_ClassificacaoCronologia* abre()
    {
        return EstacaoDemo::abre(&Ex_F_ClassificacaoCronologia, F_ClassificacaoCronologia);
    }
    QString registro(int id) const
    {
        return valor(QStringLiteral("SELECT concat_ws('/', coalesce(id_idade::text, '-'),"
                                    " coalesce(id_idade_ponto1::text, '-'), ultimo_ponto_atualizado,"
                                    " coalesce(id_especie::text, '-')) FROM vanto_pec.registro_abate"
                                    " WHERE id_registro_abate = %1")
                         .arg(id));
    }
    QString anomalias(int id) const
    {
        return valor(QStringLiteral("SELECT coalesce(string_agg(resultado_classificacao || '/' ||"
                                    " motivo_desclassificacao || '/' || ponto_controle, ','"
                                    " ORDER BY motivo_desclassificacao), '') FROM vanto_pec.historico_anomalia"
                                    " WHERE id_registro_abate = %1")
                         .arg(id));
    }
    // F9 from the age field, then the genus of that description in its list.
    void escolheGenero(const QString& descricao)
    {
        tela.tecla(Qt::Key_F9);
        ASSERT_EQ(tela.foco(), QStringLiteral("DBLkGenero")) << mensagem().toStdString();
        auto* genero = tela.w<QComboBox>(QStringLiteral("DBLkGenero"));
        const int i = genero->findText(descricao);
        ASSERT_GE(i, 0) << descricao.toStdString();
        genero->setCurrentIndex(i);
        tela.tecla(Qt::Key_Return);
    }
    // A read, the band and F12, refused for the genus: the age field open
    // again and the F12 indicator off.
    void recusadoPeloGenero(const QString& lido, const QString& faixa)
    {
        le(lido);
        tela.digita(faixa);
        tela.tecla(Qt::Key_F12);
        EXPECT_EQ(mensagem(), QStringLiteral("Idade não compatível ao Gênero informado!"));
        EXPECT_EQ(tela.foco(), QStringLiteral("edtIdade"));
        EXPECT_FALSE(tela.aceso(QStringLiteral("pnlAtalhoConfirma")));
    }
    // A read, the band typed in the age field, then F12 there.
    void confirma(const QString& lido, const QString& faixa)
    {
        le(lido);
        ASSERT_EQ(tela.foco(), QStringLiteral("edtIdade")) << mensagem().toStdString();
        tela.digita(faixa);
        tela.tecla(Qt::Key_F12);
    }
};

TEST_F(Cronologia, EtiquetaDeOutraDataEConfirmacao)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.parametros SET metodo_identifica_animal_abate = 'E' WHERE codigo_empresa = 1;"
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
        " cracha, numero_brinco, id_lote_abate, sexo, id_idade, id_raca, ultimo_ponto_atualizado)"
        " VALUES (5691, 1, DATE '2025-08-13', 15, '0015', 'SB', 4001, 'M', 2, 1, 'CAL')"));
    ASSERT_TRUE(abre());
    EXPECT_EQ(texto("lblCracha"), QStringLiteral("Etiqueta"));
    tela.semFoco();
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(mensagem(), QStringLiteral("Informe a Etiqueta para poder CONFIRMAR!"));

    le(QStringLiteral("001513082025"));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("15"));
    EXPECT_EQ(texto("edtIdade"), QStringLiteral("2"));
    EXPECT_EQ(mensagem(), QStringLiteral("Por Favor informe a Idade!"));
    EXPECT_EQ(tela.foco(), QStringLiteral("edtIdade"));
    for (const char* ruim : { "001513132025", "00X513082025" }) {
        le(QString::fromLatin1(ruim));
        EXPECT_EQ(mensagem(), QStringLiteral("Etiqueta não encontrada!")) << ruim;
    }

    // band 3 and the genus chosen in its list
    le(QStringLiteral("001513082025"));
    tela.digita(QStringLiteral("3"));
    tela.tecla(Qt::Key_F9);
    ASSERT_EQ(tela.foco(), QStringLiteral("DBLkGenero")) << mensagem().toStdString();
    auto* genero = tela.w<QComboBox>(QStringLiteral("DBLkGenero"));
    ASSERT_EQ(genero->count(), 1);
    genero->setCurrentIndex(0);
    tela.tecla(Qt::Key_Return);
    tela.tecla(Qt::Key_F12);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5691), QStringLiteral("3/2/CRO/1"));
    EXPECT_EQ(
        valor(QStringLiteral(
            "SELECT usuario_cronologia || '/' || (abs(extract(epoch FROM data_cronologia - localtimestamp)) < 86400)"
            " FROM vanto_pec.registro_abate WHERE id_registro_abate = 5691")),
        QStringLiteral("pistagem_app/true"));
    EXPECT_EQ(mensagem(), QStringLiteral("Aguardando Leitura da Etiqueta"));
    EXPECT_EQ(texto("edtCracha"), QStringLiteral("?"));

    // a second confirmation keeps control point 1's band
    confirma(QStringLiteral("001513082025"), QStringLiteral("1"));
    EXPECT_EQ(registro(5691), QStringLiteral("1/2/CRO/1"));
}

TEST_F(Cronologia, MotivoDaCadeiaDeRebaixamento)
{
    db.admin(
        QStringLiteral("UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO' WHERE codigo_empresa = 1;"
                       "UPDATE vanto_pec.destino_abate SET mes_minino_cronologia = 13, mes_maximo_cronologia = 30"
                       " WHERE id_destino_abate = 4001;"
                       "INSERT INTO vanto_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim)"
                       " VALUES (9, 9, '25 A 30 MESES', 25, 30)"));
    ASSERT_TRUE(abre());

    // ending at 30: within 13 .. 30
    confirma(QStringLiteral("0501"), QStringLiteral("9"));
    EXPECT_EQ(anomalias(5605), QString());
    // ending at 36: fails the lot's origin and China after it (0 .. 24):
    // China's reason; the home market after China requires none
    confirma(QStringLiteral("0501"), QStringLiteral("3"));
    EXPECT_EQ(anomalias(5605), QStringLiteral("NE/CRON-CN/CRO"));
    EXPECT_EQ(registro(5605), QStringLiteral("3/3/CRO/1"));

    // a changed band drops the chronology rows of the point first
    confirma(QStringLiteral("0501"), QStringLiteral("9"));
    EXPECT_EQ(anomalias(5605), QString());
    // an unchanged band leaves them
    db.admin(QStringLiteral("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                            " resultado_classificacao, motivo_desclassificacao, ponto_controle)"
                            " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 5605, 'NE', 'CRON-CN', 'CRO')"));
    confirma(QStringLiteral("0501"), QStringLiteral("9"));
    EXPECT_EQ(anomalias(5605), QStringLiteral("NE/CRON-CN/CRO"));

    // a chain that comes back to an origin already met ends there (the
    // record's genus is not among its lot's: one is chosen)
    db.admin(QStringLiteral("INSERT INTO vanto_pec.destino_abate_rebaixamento (id_destino_abate,"
                            " motivo_desclassificacao, id_destino_rebaixado) VALUES (4601, 'CRON-CN', 4001)"));
    le(QStringLiteral("0502"));
    tela.digita(QStringLiteral("3"));
    escolheGenero(QStringLiteral("BOI"));
    tela.tecla(Qt::Key_F12);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(anomalias(5606), QStringLiteral("NE/CRON-CN/CRO"));
}

// Each record starts from its own findings: a chronology failure judged on
// one record does not follow the next read; a record without band loads.
TEST_F(Cronologia, CadaRegistroComSeusAchados)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO' WHERE codigo_empresa = 1;"
        "UPDATE vanto_pec.registro_abate SET cracha = '0401', id_idade = NULL WHERE id_registro_abate = 5604"));
    ASSERT_TRUE(abre());
    le(QStringLiteral("0501"));
    tela.digita(QStringLiteral("4"));
    tela.tecla(Qt::Key_Return);
    // the home market's record (no chronology), without band
    le(QStringLiteral("0401"));
    EXPECT_EQ(texto("lblDescricaoDestino"), QStringLiteral("MI"));
    EXPECT_EQ(texto("edtIdade"), QString());
    ASSERT_EQ(tela.foco(), QStringLiteral("edtIdade"));
    tela.digita(QStringLiteral("4"));
    // its genus list was read for no band: the genus is chosen for band 4
    escolheGenero(QStringLiteral("BOI"));
    tela.tecla(Qt::Key_F12);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5604), QStringLiteral("4/-/CRO/1"));
    // its document (15 months) disagrees with band 4; no chronology row
    EXPECT_EQ(anomalias(5604), QStringLiteral("NE/I#D.I.A./CRO"));
    EXPECT_EQ(anomalias(5605), QString());
}

TEST_F(Cronologia, GeneroQueNaoAdmiteAFaixa)
{
    // the record's genus (bulls: males) admits band 2 only; the list holds
    // it only for that band
    db.admin(QStringLiteral("INSERT INTO vanto_pec.genero_idade (id_genero, id_idade) VALUES (1, 2);"
                            "UPDATE vanto_pec.parametros SET abate_genero_nao_negociado = 1 WHERE codigo_empresa = 1"));
    ASSERT_TRUE(abre());
    recusadoPeloGenero(QStringLiteral("0502"), QStringLiteral("3"));
    EXPECT_EQ(registro(5606), QStringLiteral("3/-/CAL/4"));
    tela.digita(QStringLiteral("2"));
    escolheGenero(QStringLiteral("TOURO"));
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(registro(5606), QStringLiteral("2/3/CRO/4"));
}

// The genus is the list's: a record whose genus the lot's order does not
// hold (a bull in a lot bought as steers and cows) confirms only once one
// is chosen.
TEST_F(Cronologia, SemGeneroNaListaNaoConfirma)
{
    ASSERT_TRUE(abre());
    recusadoPeloGenero(QStringLiteral("0502"), QStringLiteral("3"));
    EXPECT_EQ(registro(5606), QStringLiteral("3/-/CAL/4"));

    escolheGenero(QStringLiteral("BOI"));
    tela.tecla(Qt::Key_F12);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(registro(5606), QStringLiteral("3/3/CRO/1"));
}

// Every statement of the confirmation is, in turn, the one at which the
// backend is ended: the record and its finding rows change together, or
// not at all.
TEST_F(Cronologia, BackendEncerradoEmCadaComando)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO',"
                            " modo_desclassificacao_pistagem = 2 WHERE codigo_empresa = 1"));
    auto c = db.connect();
    auto carrega = [&] {
        auto r = ConsultasCronologia(*c).carregaRegistro(false, QDate::currentDate(), {}, QStringLiteral("0501"), 1);
        EXPECT_TRUE(r);
        r->DIA = ConsultasCronologia(*c).carregaDIA(r->idDIA);
        r->idade.idFaixa = 1;
        r->anomalias.idade.desclassificado = true;
        r->anomalias.cronologia.validar = r->anomalias.cronologia.desclassificado = true;
        return *r;
    };
    auto volta = [&] {
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET id_idade = 3, id_idade_ponto1 = NULL,"
                                " ultimo_ponto_atualizado = 'CAL' WHERE id_registro_abate = 5605;"
                                "DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 5605"));
    };
    const QString estado = QStringLiteral(
        "SELECT concat_ws('/', id_idade, coalesce(id_idade_ponto1::text, '-'), ultimo_ponto_atualizado,"
        " (SELECT count(*) FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = r.id_registro_abate))"
        " FROM vanto_pec.registro_abate r WHERE id_registro_abate = 5605");
    // a clean run counts the save's statements (not the reads before it)
    QStringList enviados;
    const TRegistroAbate limpo = carrega();
    c->setTrace([&](const QString& sql) { enviados << sql; });
    CronologiaConfirmacao(*c).grava(limpo, QStringLiteral("CRON"), QStringLiteral("TESTE"));
    c->setTrace({});
    EXPECT_EQ(valor(estado), QStringLiteral("1/3/CRO/2"));
    const int total = enviados.size();
    ASSERT_GE(total, 6);
    for (int k = 0; k < total; ++k) {
        volta();
        const TRegistroAbate r = carrega();
        db.endBackendAtStatement(*c, k);
        bool gravou = true;
        try {
            CronologiaConfirmacao(*c).grava(r, QStringLiteral("CRON"), QStringLiteral("TESTE"));
        } catch (const pistagem::Error&) {
            gravou = false;
        }
        db.endBackendAtStatement(*c, -1);
        EXPECT_EQ(valor(estado), gravou ? QStringLiteral("1/3/CRO/2") : QStringLiteral("3/-/CAL/0"))
            << "statement " << k << ": " << enviados.value(k).toStdString();
    }
    db.expectEndedAtEach(total);
}

// The answer to the confirmation's COMMIT is lost after the server made it
// (its backend ended while the COMMIT waits, or the client's socket shut
// while it waits on): the station waits for the lost transaction, finds the
// band written and says so.
class CronologiaRespostaPerdida : public Cronologia, public ::testing::WithParamInterface<testkit::Loss> { };

TEST_P(CronologiaRespostaPerdida, ConfirmacaoFeitaEAchada)
{
    ASSERT_TRUE(abre());
    {
        testkit::LostAnswer perda(db, conexao(), GetParam());
        confirma(QStringLiteral("0501"), QStringLiteral("4"));
    }
    EXPECT_EQ(registro(5605), QStringLiteral("4/3/CRO/1"));
    const QString achado = QStringLiteral("o registro foi procurado depois e está confirmado com a idade 4.");
    EXPECT_EQ(caixas.filter(achado).size(), 1) << caixas.join('|').toStdString();
    EXPECT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_TRUE(texto("lblMensagemTecnica").endsWith(achado)) << texto("lblMensagemTecnica").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Perdas, CronologiaRespostaPerdida,
    ::testing::Values(testkit::Loss::Ended, testkit::Loss::InFlight),
    [](const auto& i) { return std::string(testkit::lossName(i.param)); });

} // namespace
