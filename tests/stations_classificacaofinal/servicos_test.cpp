// The station's service calls: the classification and the rescue weight
// after a save, at the local fake of the traceability service, and the
// automatic quality asked from the grading service at each read.
#include "ClassificacaoFixture.h"

#include "fakes/FakeHttpService.h"
#include "stations/kit/CaixaPesquisa.h"
#include "testkit/QtPrint.h"

namespace classif {

using fakes::Reply;

// Before each test, the fake answers both service posts with success, and labels use layout 2,
// whose SQL selects the badge. Printing to port 1 creates porta1, which is how `etiquetaImpressa`
// tells that labels were printed.
class Servicos : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        fake.addTokenRoutes();
        fake.script("POST", kClassificacao, { Reply::json(200, R"({"msg":"ok","success":true})") });
        fake.script("POST", kResgate, { Reply::json(200, R"({"msg":"ok","success":true})") });
        porta1 = home.filePath(QStringLiteral("p1.prn"));
        parametro(QStringLiteral("layout_etiqueta_classificacao = 2"));
        db.admin(QStringLiteral(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES (2, 'T', 0, 1,"
            " 'SELECT R.CRACHA, 1 ORIGEM FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.CRACHA = :CRACHA"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA');"
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)"
            " VALUES (21, 2, 1, 'L');"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho, nome) VALUES (211, 21, 1, 'C', 'CRACHA', NULL, 6, 'C')"));
    }
    // The services' rows at the fake, the traceability one named "ECOTRACE".
    void configura(bool comEcotrace = true) { servicosEm(fake.baseUrl(), comEcotrace); }
    // The save's last steps: the services, then the labels.
    void aposGravar(const QString& banda)
    {
        // Sends to the services first and then prints, for record 5400001 of lot 4001 with badge
        // "0001" and a null date.
        f->servicos().enviaServico(*f, banda, 5400001, 4001);
        f->servicos().imprimeEtiquetas(*f, QStringLiteral("0001"), banda, 5400001, QDate());
    }
    bool etiquetaImpressa() const { return QFile::exists(porta1); }

    fakes::FakeHttpService fake;
    QString porta1;
};

TEST_F(Servicos, BandBSaveSendsBandOneThenBandTwoWithItsOwnClassification)
{
    configura();
    // Band B gets quality 2 and a band B occurrence, which show up in band 2's in_id_acabamento
    // and in_flag_contusao.
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET id_qualidade_b = 2 WHERE id_registro_abate = 5400001;"
                            "INSERT INTO vanto_pec.registro_abate_ocorrencia VALUES (5401, 5400001, 5401, 'B')"));
    estacaoDeTeste(QStringLiteral("S"), porta1);
    abre();
    // A band B save sends two posts, band 1 and then band 2, each with its own half's values.
    aposGravar(QStringLiteral("B"));
    const auto envios = fake.requests(kClassificacao);
    ASSERT_EQ(envios.size(), 2);
    EXPECT_TRUE(envios[0].body.contains(R"("in_nr_banda":1,)")) << envios[0].body.toStdString();
    EXPECT_TRUE(envios[0].body.contains(R"("in_id_acabamento":1,)"));
    EXPECT_TRUE(envios[0].body.contains(R"("in_flag_contusao":0,)"));
    EXPECT_TRUE(envios[0].body.contains(R"("in_st_forn_cpf_cnpj":"12345678000190")"));
    EXPECT_TRUE(envios[0].body.contains(R"("in_dif":"N")"));
    EXPECT_TRUE(envios[1].body.contains(R"("in_nr_banda":2,)"));
    EXPECT_TRUE(envios[1].body.contains(R"("in_id_acabamento":2,)"));
    EXPECT_TRUE(envios[1].body.contains(R"("in_flag_contusao":1,)"));
    EXPECT_EQ(logs(), QStringList({ "Lote 4001-1 - Sequêncial 1 - Banda 1", "Lote 4001-1 - Sequêncial 1 - Banda 2" }));
    // With no mode parameter set here, no rescue weight is posted.
    EXPECT_TRUE(fake.requests(kResgate).isEmpty());
    EXPECT_TRUE(etiquetaImpressa());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();

    // band A: band 1 only
    fake.clearRequests();
    // A band A save posts band 1 only.
    f->servicos().enviaServico(*f, QStringLiteral("A"), 5400001, 4001);
    ASSERT_EQ(fake.requests(kClassificacao).size(), 1);
    EXPECT_TRUE(fake.requests(kClassificacao)[0].body.contains(R"("in_nr_banda":1,)"));

    // band B classified while band A is not: band B goes all the same
    fake.clearRequests();
    // Only band B of record 2 is classified, with quality 7. That band is still posted, with its
    // own quality.
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado_banda_b = 1, id_qualidade_b = 7"
                            " WHERE id_registro_abate = 5400002"));
    f->servicos().enviaServico(*f, QStringLiteral("B"), 5400002, 4001);
    ASSERT_EQ(fake.requests(kClassificacao).size(), 1);
    EXPECT_TRUE(fake.requests(kClassificacao)[0].body.contains(R"("in_nr_banda":2,)"));
    EXPECT_TRUE(fake.requests(kClassificacao)[0].body.contains(R"("in_id_acabamento":7,)"));
}

TEST_F(Servicos, FinalInspectionTerminalInModeTwoSendsTheRescueWeight)
{
    configura();
    // Mode 2 on a terminal marked terminal_dif posts the classifications with in_dif "S" and
    // in_peso -1, and adds one rescue post per band.
    parametro(QStringLiteral("modo_classificacao_final = 2"));
    estacaoDeTeste(QStringLiteral("S"), porta1);
    db.admin(
        QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET terminal_dif = 1 WHERE id_parametro_balanca = 5499"));
    abre();
    aposGravar(QStringLiteral("AB"));
    const auto envios = fake.requests(kClassificacao);
    ASSERT_EQ(envios.size(), 2);
    for (const auto& e : envios) {
        EXPECT_TRUE(e.body.contains(R"("in_dif":"S")"));
        EXPECT_TRUE(e.body.contains(R"("in_peso":"-1)")) << e.body.toStdString();
    }
    const auto resgate = fake.requests(kResgate);
    ASSERT_EQ(resgate.size(), 2);
    EXPECT_TRUE(resgate[0].body.contains(R"("in_nr_banda":1)"));
    EXPECT_TRUE(resgate[1].body.contains(R"("in_nr_banda":2)"));
    EXPECT_EQ(
        logs().mid(2), QStringList({ "Lote 101 - Banda 1 e 2 - Sequência 1", "Lote 101 - Banda 1 e 2 - Sequência 1" }));
    EXPECT_TRUE(etiquetaImpressa());
}

TEST_F(Servicos, WithoutTheTraceabilityRowNothingIsSent)
{
    // Without the traceability row nothing is posted or logged, but the labels still print.
    configura(false);
    estacaoDeTeste(QStringLiteral("S"), porta1);
    abre();
    aposGravar(QStringLiteral("AB"));
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_TRUE(etiquetaImpressa());
}

TEST_F(Servicos, RefusalsAndAMissingResourceAreLoggedAndTheLabelsPrint)
{
    configura();
    // Replaces the success reply with a 500, so each post is refused.
    fake.script("POST", kClassificacao, { Reply::json(500, R"({"error":"x"})") });
    estacaoDeTeste(QStringLiteral("S"), porta1);
    abre();
    aposGravar(QStringLiteral("A"));
    // A band A save leads to three classification posts, each logged as a failure, with no message
    // shown and the label still printed.
    EXPECT_EQ(fake.requests(kClassificacao).size(), 3);
    EXPECT_EQ(logs(QStringLiteral("situacao")), QStringList(3, QStringLiteral("Falha na Execução")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(etiquetaImpressa());

    // the classification's resource is gone: logged, shown, labels printed
    QFile::remove(porta1);
    // Deletes the integration resource row, which the test's own comment names as the
    // classification's.
    db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso WHERE id_integracao_recurso = 11"));
    aposGravar(QStringLiteral("A"));
    // One more log line, after the three failures, records the missing resource. Its warning is
    // shown to the operator.
    ASSERT_EQ(logs().size(), 4);
    EXPECT_EQ(logs().last(), "Registro 5400001 - a classificação");
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith("Atenção! Falha ao enviar a classificação ao serviço de rastreabilidade: "));
    EXPECT_TRUE(etiquetaImpressa());
}

// Switches the read to ask the grading service, with API 7 and default quality 1. Quality 2 is
// linked to classification 7, so gradingId 7 maps to quality 2.
class QualidadeAutomatica : public Servicos {
protected:
    void SetUp() override
    {
        Servicos::SetUp();
        configura();
        parametro(QStringLiteral("utiliza_class_auto_carcaca = 2, id_api_class_auto_carcaca = 7,"
                                 " id_qualidade_carcaca_ia = 1, metodo_identifica_animal_abate = 'C'"));
        db.admin(QStringLiteral("UPDATE vanto_pec.qualidade_carcaca SET id_classificacao = 7"
                                " WHERE id_qualidade_carcaca = 2"));
        estacaoDeTeste(QStringLiteral("S"), porta1);
    }
    // The quality combo's selected key, which is null when the quality is emptied.
    QVariant qualidade() const { return w<pistagem::stations::kit::CaixaPesquisa>("DBLookupComboBox3")->chave(); }
};

TEST_F(QualidadeAutomatica, TheGradingAnswerSetsTheQuality)
{
    // One scripted reply is used per read, in order: a grade, a refusal, and an empty body.
    fake.script("GET", "/grading/sequence",
        { Reply::json(200, R"({"code":false,"message":"","data":{"gradingId":7,"gradingName":"Premium"}})"),
            Reply::json(200, R"({"code":true,"message":"Sequência não classificada"})"), Reply::json(200, "") });
    abre();
    le(QStringLiteral("0002"));
    // gradingId 7 becomes quality 2 through id_classificacao, and the read is saved once.
    EXPECT_EQ(qualidade().toInt(), 2);
    EXPECT_EQ(gravacoes, 1);
    const auto pedidos = fake.requests("/grading/sequence");
    ASSERT_EQ(pedidos.size(), 1);
    // The request's query carries the badge that was read.
    EXPECT_TRUE(pedidos[0].query.contains("0002")) << pedidos[0].query.toStdString();

    // "code" true: its message, the quality emptied, no save
    w("EditCracha")->setFocus();
    le(QStringLiteral("0003"));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(),
        "Atenção! Falha ao obter a Qualidade Automática! Verifique a integração 7 - "
        "Classificacao IA Erro: Sequência não classificada");
    // The refusal shows the service's message, empties the quality and saves nothing.
    EXPECT_FALSE(qualidade().isValid() && !qualidade().isNull());
    EXPECT_EQ(gravacoes, 1);

    // an empty answer: the company's default quality
    w("EditCracha")->setFocus();
    le(QStringLiteral("0004"));
    // An empty body falls back to the default quality 1 and saves.
    EXPECT_EQ(qualidade().toInt(), 1);
    EXPECT_EQ(gravacoes, 2);
}

TEST_F(QualidadeAutomatica, AnEmptyAnswerWithoutADefaultRefusesTheRead)
{
    // With no default quality, an empty body refuses the read, leaves the quality null and saves
    // nothing.
    parametro(QStringLiteral("id_qualidade_carcaca_ia = NULL"));
    fake.script("GET", "/grading/sequence", { Reply::json(200, "") });
    abre();
    le(QStringLiteral("0002"));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().endsWith("Erro: Retorno vazio.")) << mensagens.last().toStdString();
    EXPECT_TRUE(qualidade().isNull());
    EXPECT_EQ(gravacoes, 0);
}

} // namespace classif
