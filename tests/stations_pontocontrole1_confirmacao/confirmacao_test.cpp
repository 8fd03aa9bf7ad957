// The confirmation's transaction against a real database and the service
// fake: the record, its anomaly rows and the correlation; the service's
// refusal; the document already slaughtered; the required-data checks.
#include "ConfirmacaoFixture.h"

using namespace confirmacao;

namespace {

// Sequence 1 and badge "0001" follow because SetUp removed today's records and moved other lots to
// earlier dates.
TEST_F(ConfirmacaoFixture, DisagreeingDocumentGivesRecordAnomaliesAndOneCorrelation)
{
    // document 100104: male, 28 months, breed 1; read as female of band 2
    TRegistroAbate r = animal(4004, QStringLiteral("105500001100104"));
    r.sexo.value = QStringLiteral("F");
    r.especie.idEspecieGado = 2; // genus of females
    r.anomalias.sexo.validar = r.anomalias.sexo.desclassificado = true;
    r.anomalias.idade.validar = r.anomalias.idade.desclassificado = true;
    // A row is written only where validar is set: sex and age give two rows, and breed gives none
    // although it is marked disqualified.
    r.anomalias.raca.validar = false; // the origin does not disqualify by breed
    r.anomalias.raca.desclassificado = true;
    // The stored tag keeps only its first 15 characters, 982000123456789, as the row check shows.
    r.tagRFID = QStringLiteral("982000123456789XYZ");

    const ResultadoGravacao res = grava(r, dados());
    ASSERT_TRUE(res.gravado) << res.mensagemTecnica.toStdString();
    // A successful save opens no box.
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(r.sequenciaAbate.toLongLong(), 1);
    EXPECT_EQ(r.numeroCracha.toString(), QStringLiteral("0001"));
    EXPECT_EQ(r.resultadoClassificacao.toString(), QStringLiteral("NE"));

    // Traced from the inputs: 20 months and band 2 from animal(), genus 2, manual 1 from dados(),
    // and '-' where receipt, typing and quality are null.
    EXPECT_EQ(
        valor(
            QStringLiteral(
                "SELECT concat_ws('|', data_abate::date = current_date, codigo_empresa, cracha, numero_brinco, id_dia,"
                " id_lote_abate, sequencia_abate, sexo, id_idade, idade_meses, id_raca, resultado_classificacao, "
                "manual,"
                " id_linha_abate, id_especie, coalesce(id_recebimento_gado::text, '-'), tag_rfid,"
                " coalesce(id_tipificacao::text, '-'), coalesce(id_qualidade::text, '-'))"
                " FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                .arg(r.idRegistroAbate.toLongLong()))
            .toStdString(),
        std::string("t|1|0001|105500001100104|4004|4001|1|F|2|20|1|NE|1|2|2|-|982000123456789|-|-"));
    // CAL is the point taken from parametrosPadrao.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT string_agg(concat_ws(':', motivo_desclassificacao, resultado_classificacao,"
                             " ponto_controle), ',' ORDER BY id_historico_anomalia) FROM vanto_pec.historico_anomalia"
                             " WHERE id_registro_abate = %1")
                  .arg(r.idRegistroAbate.toLongLong())),
        QStringLiteral("S#D.I.A.:NE:CAL,I#D.I.A.:NE:CAL"));

    // the service's JSON writer sends commas inside texts escaped
    const auto envios = fake.requests(kRota);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].body.toStdString(),
        (QByteArray(R"({"v_dt_abate":")") + QDate::currentDate().toString(Qt::ISODate).toLatin1()
            + R"(","v_forn_cpf_cnpj":"98.765.432/0001-10","v_forn_ie":"28.123.456-7","v_forn_nfes":"1234/1\u002C1235/1",)"
              R"("v_nr_lote_abate":"4001-1","v_nr_sequencial":1,"v_nr_sequencial_final":10,"v_nr_escala_abate":1})")
            .toStdString());
    // A single log row marks the call as done and names the lot and sequence.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT string_agg(situacao || '/' || identificador, ',') FROM vanto_mat.integracao_log")),
        QStringLiteral("Executada/Lote 4001-1 - Sequêncial 1"));

    // the next animal takes the next sequence
    TRegistroAbate r2 = animal(4001, QStringLiteral("105500001100101"));
    // With no anomaly flags the result is EX and no rows are added, so the table still holds the
    // first animal's two.
    ASSERT_TRUE(grava(r2, dados()).gravado);
    EXPECT_EQ(r2.sequenciaAbate.toLongLong(), 2);
    EXPECT_EQ(r2.resultadoClassificacao.toString(), QStringLiteral("EX"));
    EXPECT_EQ(anomalias(), 2);
}

TEST_F(ConfirmacaoFixture, ServiceRefusingThreeTimesStoresNothingAndTheNextReadWorks)
{
    // Three refusals: the service is called three times, and the last reply's error text becomes
    // the technical message.
    fake.script("POST", kRota,
        { fakes::Reply::json(500, R"({"error":"recusado 1"})"), fakes::Reply::json(500, R"({"error":"recusado 2"})"),
            fakes::Reply::json(500, R"({"error":"recusado 3"})") });
    TRegistroAbate r = animal(4001, QStringLiteral("105500001100101"));
    r.anomalias.DIA.validar = r.anomalias.DIA.desclassificado = true;
    // Kept so the animal can be compared after the failed save.
    const TRegistroAbate antes = r;
    const ResultadoGravacao res = grava(r, dados());
    EXPECT_FALSE(res.gravado);
    EXPECT_EQ(res.aviso.mensagem, QStringLiteral("Falha na Integração Ecotrace - Correlacionamento"));
    EXPECT_EQ(res.aviso.cor, QColor(Qt::red));
    EXPECT_EQ(res.aviso.atalho, int(AtalhoConfirma));
    EXPECT_EQ(res.mensagemTecnica, QStringLiteral("Mensagem Técnica: recusado 3"));
    // the warning box's text, for the screen to show once the transaction has ended
    EXPECT_TRUE(caixas.isEmpty());
    // The warning text joins its two parts with a carriage return.
    EXPECT_EQ(res.advertencia, QStringLiteral("Problemas ao salvar dados.\rrecusado 3"));
    EXPECT_EQ(registros(), 0);
    EXPECT_EQ(anomalias(), 0);
    // The three log rows stay after the rest is undone.
    EXPECT_EQ(logs(), 3);
    EXPECT_EQ(fake.requests(kRota).size(), 3);
    // the animal on screen is as it was
    EXPECT_TRUE(r.idRegistroAbate.isNull());
    EXPECT_TRUE(r.sequenciaAbate.isNull());
    EXPECT_EQ(r.numeroBrinco, antes.numeroBrinco);

    // the service answers again: the same animal is confirmed with sequence 1
    fake.script("POST", kRota, { fakes::Reply::json(200, R"({"success":true})") });
    // The same r is saved again; its id and sequence stayed null, and the failed save took no
    // sequence, so it gets 1. Logs go from 3 to 4, and the D.I.A. flag gives one anomaly row.
    const ResultadoGravacao ok = grava(r, dados());
    ASSERT_TRUE(ok.gravado) << ok.mensagemTecnica.toStdString();
    EXPECT_EQ(r.sequenciaAbate.toLongLong(), 1);
    EXPECT_EQ(registros(), 1);
    EXPECT_EQ(anomalias(), 1);
    EXPECT_EQ(logs(), 4);
}

TEST_F(ConfirmacaoFixture, DocumentAlreadySlaughteredTodayIsRefused)
{
    TRegistroAbate r = animal(4002, QStringLiteral("105500001100102"));
    ASSERT_TRUE(grava(r, dados(false)).gravado);
    TRegistroAbate de_novo = animal(4002, QStringLiteral("105500001100102"));
    const ResultadoGravacao res = grava(de_novo, dados(false));
    EXPECT_FALSE(res.gravado);
    // The earlier record's sequence is shown with three digits, 001, and the shortcut leads back
    // to the ear tag.
    EXPECT_EQ(res.aviso.mensagem, QStringLiteral("Atenção! Brinco já registrado na sequência 001"));
    EXPECT_EQ(res.aviso.atalho, int(AtalhoBrinco));
    EXPECT_EQ(registros(), 1);
}

TEST_F(ConfirmacaoFixture, SpecialEarTagsAndCountryCode)
{
    // SB without document, lot with D.I.A. on its transit documents, origin
    // disqualifying SB: result NR and the SB row only
    TRegistroAbate sb = animal(0, QStringLiteral("SB"));
    // With ten D.I.A. on the transit documents, the SB ear tag gives result NR. Only the SB row is
    // written, although the sex flags are set.
    sb.Gta.qtdDIAGTA = 10;
    sb.anomalias.sexo.validar = sb.anomalias.sexo.desclassificado = true;
    ASSERT_TRUE(grava(sb, dados(false)).gravado);
    EXPECT_EQ(sb.resultadoClassificacao.toString(), QStringLiteral("NR"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(motivo_desclassificacao || ':' || resultado_classificacao, ',')"
                                   " FROM vanto_pec.historico_anomalia")),
        QStringLiteral("SB:NE"));

    // country 5860: the ear tag becomes the sequence, so SB_EX is not special any more
    db.admin(QStringLiteral("UPDATE vanto.config_vanto SET codigo_pais_empresa = '5860'"));
    TRegistroAbate ex = animal(0, QStringLiteral("SB-EX"));
    ASSERT_TRUE(grava(ex, dados(false)).gravado);
    // Under country code 5860 the ear tag is replaced by the sequence, here 2, and the result is
    // EX.
    EXPECT_EQ(ex.numeroBrinco.toString(), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT numero_brinco || resultado_classificacao FROM vanto_pec.registro_abate"
                                   " WHERE sequencia_abate = 2")),
        QStringLiteral("2EX"));
}

TEST_F(ConfirmacaoFixture, SequenceByLotBlockStartsAtTheBlocksFirstNumber)
{
    // The setting is turned on both in the database and in params.
    db.admin(QStringLiteral("UPDATE vanto.config_vanto SET buscar_seq_pistagem = 1, tipo_sequencia_abate = 'E'"));
    params.buscaSequenciaPistagem = true;
    // lot 4002 comes second: its block starts after lot 4001's ten heads
    TRegistroAbate r = animal(4011, QStringLiteral("205500001200201"));
    r.idLoteAbate = 4002;
    r.destino.siglaDestinoAbate = QStringLiteral("MI");
    ASSERT_TRUE(grava(r, dados(false)).gravado);
    // Lot 4002's block follows lot 4001's ten heads, so its first animal gets 11. Lot 4001, with
    // nothing recorded, still starts at 1.
    EXPECT_EQ(r.sequenciaAbate.toLongLong(), 11);
    TRegistroAbate r2 = animal(4012, QStringLiteral("205500001200202"));
    r2.idLoteAbate = 4002;
    ASSERT_TRUE(grava(r2, dados(false)).gravado);
    EXPECT_EQ(r2.sequenciaAbate.toLongLong(), 12);
    EXPECT_EQ(PontoControle1Confirmacao::calculaSequenciaAbate(*conn, params, QDate::currentDate(), 4001), 1);
}

TEST_F(ConfirmacaoFixture, RequiredDataInOrder)
{
    PontoControle1Confirmacao c(*conn, params);
    struct Caso {
        const char* nome;
        std::function<void(TRegistroAbate&)> muda;
        QString idade;
        QString mensagem;
        int atalho;
    };
    // Each case changes one field of a valid animal, so the expected message is that of the first
    // check that fails. Age text " " is blank and "9" names no band.
    const QList<Caso> casos {
        { "sem lote", [](TRegistroAbate& r) { r.idLoteAbate = QVariant(); }, "2",
            "Selecione o LOTE para poder CONFIRMAR!", AtalhoLote },
        { "brinco curto", [](TRegistroAbate& r) { r.numeroBrinco = QStringLiteral(" X "); }, "2",
            "Informe o BRINCO para poder CONFIRMAR!", AtalhoBrinco },
        { "sem sexo", [](TRegistroAbate& r) { r.sexo.value = QVariant(); }, "2", "Informe o SEXO para poder CONFIRMAR!",
            AtalhoSexo },
        { "idade em branco", [](TRegistroAbate& r) { r.idade.idFaixa = QVariant(); }, " ",
            "Informe a IDADE para poder CONFIRMAR!", AtalhoIdade },
        { "idade desconhecida", [](TRegistroAbate& r) { r.idade.idFaixa = QVariant(); }, "9",
            "IDADE informada não cadastrada!!", AtalhoIdade },
        { "sem raca", [](TRegistroAbate& r) { r.raca.idRaca = QVariant(); }, "2",
            "Informe a RAÇA para poder CONFIRMAR!", AtalhoRaca },
        { "sem genero", [](TRegistroAbate& r) { r.especie.idEspecieGado = QVariant(); }, "2",
            "Informe o GÊNERO para poder CONFIRMAR!", AtalhoGenero },
        { "genero sem classificacao", [](TRegistroAbate& r) { r.especie.idEspecieGado = 5; }, "2",
            "Não existe Classificação Pesagem para o Gênero Selecionado!", AtalhoGenero },
        { "sexo do genero", [](TRegistroAbate& r) { r.especie.idEspecieGado = 2; }, "2",
            "Sexo informado difere do Sexo do Gênero Selecionado!", AtalhoSexo },
        { "tudo certo", [](TRegistroAbate&) {}, "2", QString(), 0 },
    };
    // Genus 5 has no weighing classification. ON CONFLICT keeps the insert from failing when the
    // demo already has it.
    db.admin(QStringLiteral("INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao) VALUES (5, 'BUBALINO')"
                            " ON CONFLICT DO NOTHING"));
    for (const Caso& k : casos) {
        TRegistroAbate r = animal(4001, QStringLiteral("105500001100101"));
        k.muda(r);
        const auto aviso = c.verificaDados(r, true, true, k.idade);
        if (k.mensagem.isEmpty()) {
            EXPECT_FALSE(aviso.has_value()) << k.nome;
            continue;
        }
        ASSERT_TRUE(aviso.has_value()) << k.nome;
        EXPECT_EQ(aviso->mensagem, k.mensagem) << k.nome;
        EXPECT_EQ(aviso->atalho, k.atalho) << k.nome;
    }
    // the badge method asks for the badge first; the stamp comes last
    params.metodoIdentificaAnimalAbate = pistagem::stations::kit::MetodoIdentificacao::Cracha;
    params.informar_veiculo_ponto1 = true;
    TRegistroAbate r = animal(4001, QStringLiteral("105500001100101"));
    EXPECT_EQ(c.verificaDados(r, true, false, "2")->mensagem, QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!"));
    r.numeroCracha = QStringLiteral("1234");
    EXPECT_EQ(c.verificaDados(r, true, true, "2")->mensagem, QStringLiteral("Informe o CARIMBO para poder CONFIRMAR!"));
}

} // namespace
