// The command codes of the sheets at control point 1, as one table of
// (animal on screen, read) -> effect. Every case starts from the lot 101
// chosen and, unless it says otherwise, the ear tag 105500001100101 read
// (document: male, 20 months, band 2, NELORE) in state F2.
#include "Ponto1Fixture.h"

#include "stations/kit/CaixaPesquisa.h"

using namespace cp1;
using pistagem::stations::kit::indicadorAtivo;

namespace {

TEST_F(Ponto1, CommandCodesOfTheSheets)
{
    db.admin("UPDATE vanto_pec.parametros SET informa_genero_primeiro_ponto = 1, nao_altera_classif_ponto_ant = 1");
    abre();
    escolheLote(101);
    ASSERT_EQ(texto("lblDescricaoLote"), "1");

    const QString tipificacao3
        = valor("SELECT descricao FROM vanto_pec.tipificacao_carcaca WHERE id_tipificacao_carcaca = 3");
    int antes = 0; // pickers opened before the read
    struct Caso {
        const char* lido;
        bool comBrinco;
        int estado; // the state after the read
        std::function<void()> confere;
    };
    const Caso casos[] = {
        { "F5", true, 116,
            [&] {
                EXPECT_EQ(texto("edtSexo"), "F"); // switched
                EXPECT_TRUE(vermelho("edtSexo"));
            } },
        { "S1", true, 116,
            [&] {
                EXPECT_EQ(texto("edtSexo"), "M");
                EXPECT_FALSE(vermelho("edtSexo"));
            } },
        { "S 0002", true, 116,
            [&] {
                EXPECT_EQ(texto("edtSexo"), "F");
                EXPECT_TRUE(vermelho("edtSexo"));
            } },
        { "S3", true, 116, [&] { EXPECT_EQ(texto("edtSexo"), "F"); } }, // the F5 switch, left so
        { "I 0003", true, 117,
            [&] {
                EXPECT_EQ(texto("edtIdade"), "3");
                EXPECT_TRUE(vermelho("edtIdade")); // 20 months outside 25-36 with 2 of tolerance
            } },
        { "I4", true, 117, [&] { EXPECT_EQ(texto("edtIdade"), "4"); } },
        { "I 0002", true, 117, [&] { EXPECT_FALSE(vermelho("edtIdade")); } },
        { "IX", true, 117, [&] { EXPECT_EQ(texto("edtIdade"), "2"); } }, // not a number: unchanged
        { "R 0025", true, 118, // ANGUS is code 25 in the test lists
            [&] {
                EXPECT_EQ(texto("dblkRaca"), "ANGUS");
                EXPECT_FALSE(vermelho("dblkRaca")); // the origin does not disqualify the breed
            } },
        { "T3", true, 112, [&] { EXPECT_EQ(texto("DBLkTipificacao"), tipificacao3); } },
        { "Q7", true, 122, [&] { EXPECT_EQ(texto("DBLkQualidade"), "ESPECIAL"); } },
        { "G1", true, 120, [&] { EXPECT_EQ(texto("DBLkGenero"), "BOI"); } },
        { "F8", true, 119,
            [&] {
                EXPECT_EQ(w<pistagem::stations::kit::CaixaMarcacao>("dblkDesclassificacao")->itens(),
                    (QStringList { "AB", "CT", "FR", "LS" }));
                EXPECT_TRUE(w<pistagem::stations::kit::CaixaMarcacao>("dblkDesclassificacao")->marcados().isEmpty());
                // the read leaves the box at once: nothing ticked, no manual reason
                EXPECT_FALSE(vermelho("dblkDesclassificacao"));
            } },
        // one scanned reason ticks only itself, with 8 reasons or fewer too
        { "DMFR", true, 119,
            [&] {
                EXPECT_EQ(w<pistagem::stations::kit::CaixaMarcacao>("dblkDesclassificacao")->marcados(),
                    QStringList { "FR" });
            } },
        { "MDAB", true, 119,
            [&] {
                EXPECT_EQ(w<pistagem::stations::kit::CaixaMarcacao>("dblkDesclassificacao")->marcados(),
                    QStringList { "AB" });
            } },
        { "BC105500001100102", true, 113,
            [&] {
                EXPECT_EQ(texto("edtBrinco"), "105500001100102");
                EXPECT_EQ(mensagem(), "Brinco OK");
                EXPECT_EQ(texto("lblDescricaoIdadeMeses"), "22"); // its document's months
                EXPECT_TRUE(confirmavel());
            } },
        { "F10", true, 113,
            [&] {
                EXPECT_EQ(texto("edtBrinco"), "F10");
                EXPECT_EQ(mensagem(), "D.I.A. Não Localizado!");
            } },
        { "F12", true, 113, [&] { EXPECT_EQ(texto("edtBrinco"), "F12"); } },
        { "F4", true, 116, [&] { EXPECT_EQ(avisosVistos.value(0), "O Crachá será lido no 2º Ponto de Controle!"); } },
        // a scanned key only lights its field: the field opens with the key
        // itself, and the next wedge read reaches the form
        { "F1", true, 112, [&] { EXPECT_TRUE(aceso("pnlAtalhoTipificacao") && !w("DBLkTipificacao")->isEnabled()); } },
        { "F11", true, 122, [&] { EXPECT_TRUE(aceso("pnlAtalhoQualidade") && !w("DBLkQualidade")->isEnabled()); } },
        { "F9", true, 120, [&] { EXPECT_TRUE(aceso("pnlAtalhoGenero") && !w("DBLkGenero")->isEnabled()); } },
        { "F7", true, 118, [&] { EXPECT_TRUE(aceso("pnlAtalhoRaca") && !w("dblkRaca")->isEnabled()); } },
        { "F3", true, 113, [&] { EXPECT_EQ(pickerOpened, antes + 1); } },
        { "F6", false, 113, [&] { EXPECT_EQ(mensagem(), "É necessário LER O BRINCO antes!"); } },
        { "S1", false, 116,
            [&] {
                EXPECT_EQ(mensagem(), "É necessário LER O BRINCO antes !");
                EXPECT_EQ(texto("edtSexo"), "");
            } },
        { "F2", false, 113, [&] { EXPECT_EQ(tela.foco(), ""); } },
        // the confirmation runs its checks (the genus is required here)
        { "900000", true, 120,
            [&] {
                EXPECT_EQ(mensagem(), "Informe o GÊNERO para poder CONFIRMAR!");
                EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_pec.registro_abate"), "0");
            } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lido);
        escolheLote(101); // the animal on screen is cleared
        antes = pickerOpened;
        avisosVistos.clear();
        if (c.comBrinco) {
            le("105500001100101");
            ASSERT_TRUE(confirmavel());
            ASSERT_EQ(texto("edtSexo"), "M");
        }
        le(QString::fromUtf8(c.lido));
        EXPECT_EQ(estado(), c.estado);
        c.confere();
    }
}

TEST_F(Ponto1, ScannedValuesReachTheRecord)
{
    // the values the sheets and letter codes set are the ones stored, with
    // the chronology finding of an age band at or above the origin's 30
    // months
    db.admin("UPDATE vanto_pec.parametros SET informa_genero_primeiro_ponto = 1, nao_altera_classif_ponto_ant = 1");
    abre();
    escolheLote(101);
    for (const char* lido : { "105500001100101", "I4", "G1", "R 0025", "T3", "Q7" })
        le(QString::fromLatin1(lido));
    le("900000");
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(valor("SELECT concat_ws('|', r.id_especie, i.codigo_idade, ra.codigo_raca, r.id_tipificacao, "
                    "r.id_qualidade) FROM vanto_pec.registro_abate r JOIN vanto_pec.idade i ON i.id_idade = r.id_idade "
                    "JOIN vanto_pec.raca ra ON ra.id_raca = r.id_raca WHERE r.id_dia = 4001"),
        "1|4|25|3|7");
    EXPECT_EQ(valor("SELECT string_agg(h.motivo_desclassificacao, ',' ORDER BY h.id_historico_anomalia) "
                    "FROM vanto_pec.historico_anomalia h JOIN vanto_pec.registro_abate r "
                    "ON r.id_registro_abate = h.id_registro_abate WHERE r.id_dia = 4001"),
        "I#D.I.A.,CRON");
}

} // namespace
