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
    ASSERT_TRUE(op().selecionouLoteAbate);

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
                EXPECT_TRUE(ra().anomalias.cronologia.desclassificado == false);
            } },
        { "I4", true, 117,
            [&] {
                EXPECT_EQ(texto("edtIdade"), "4");
                EXPECT_TRUE(ra().anomalias.cronologia.desclassificado); // 37 months >= the origin's 30
                EXPECT_EQ(ra().anomalias.cronologia.siglaMotivo, "CRON");
            } },
        { "I 0002", true, 117, [&] { EXPECT_FALSE(vermelho("edtIdade")); } },
        { "IX", true, 117, [&] { EXPECT_EQ(texto("edtIdade"), "2"); } }, // not a number: unchanged
        { "R 0025", true, 118, // ANGUS is code 25 in the test lists
            [&] {
                EXPECT_EQ(texto("dblkRaca"), "ANGUS");
                EXPECT_TRUE(ra().anomalias.raca.desclassificado);
                EXPECT_FALSE(vermelho("dblkRaca")); // the origin does not disqualify the breed
            } },
        { "T3", true, 112, [&] { EXPECT_EQ(ra().Tipificacao.idTipificacao.toInt(), 3); } },
        { "Q7", true, 122, [&] { EXPECT_EQ(texto("DBLkQualidade"), "ESPECIAL"); } },
        { "G1", true, 120,
            [&] {
                EXPECT_EQ(texto("DBLkGenero"), "BOI");
                EXPECT_EQ(ra().especie.idEspecieGado.toInt(), 1);
            } },
        { "F8", true, 119,
            [&] {
                EXPECT_EQ(w<pistagem::stations::kit::CaixaMarcacao>("dblkDesclassificacao")->itens(),
                    (QStringList { "AB", "CT", "FR", "LS" }));
                EXPECT_TRUE(w<pistagem::stations::kit::CaixaMarcacao>("dblkDesclassificacao")->marcados().isEmpty());
                // the read leaves the box at once: nothing ticked, no manual reason
                EXPECT_FALSE(ra().anomalias.desclassificadoCanaleta);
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
                EXPECT_EQ(ra().DIA.idDIA.toInt(), 4002);
                EXPECT_TRUE(op().leuBrinco);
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
            ASSERT_TRUE(op().leuBrinco);
            ASSERT_EQ(texto("edtSexo"), "M");
        }
        le(QString::fromUtf8(c.lido));
        EXPECT_EQ(estado(), c.estado);
        c.confere();
    }
}

} // namespace
