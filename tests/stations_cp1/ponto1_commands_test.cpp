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
    int confirmacoes = 0;
    TF_PontoControlePistagem1::setConfirmacao([&](TF_PontoControlePistagem1&) { ++confirmacoes; });
    abre();
    escolheLote(101);
    ASSERT_TRUE(f->operacaoTela.selecionouLoteAbate);

    struct Caso {
        const char* lido;
        bool comBrinco;
        int estado; // the state after the read
        std::function<void()> confere;
    };
    auto& ra = f->RegistroAbate;
    const Caso casos[] = {
        { "F5", true, 116,
            [&] {
                EXPECT_EQ(f->edtSexo->text(), "F"); // switched
                EXPECT_TRUE(vermelho(f->edtSexo));
            } },
        { "S1", true, 116,
            [&] {
                EXPECT_EQ(f->edtSexo->text(), "M");
                EXPECT_FALSE(vermelho(f->edtSexo));
            } },
        { "S 0002", true, 116,
            [&] {
                EXPECT_EQ(f->edtSexo->text(), "F");
                EXPECT_TRUE(vermelho(f->edtSexo));
            } },
        { "S3", true, 116, [&] { EXPECT_EQ(f->edtSexo->text(), "F"); } }, // the F5 switch, left so
        { "I 0003", true, 117,
            [&] {
                EXPECT_EQ(f->edtIdade->text(), "3");
                EXPECT_TRUE(vermelho(f->edtIdade)); // 20 months outside 25-36 with 2 of tolerance
                EXPECT_TRUE(ra.anomalias.cronologia.desclassificado == false);
            } },
        { "I4", true, 117,
            [&] {
                EXPECT_EQ(f->edtIdade->text(), "4");
                EXPECT_TRUE(ra.anomalias.cronologia.desclassificado); // 37 months >= the origin's 30
                EXPECT_EQ(ra.anomalias.cronologia.siglaMotivo, "CRON");
            } },
        { "I 0002", true, 117, [&] { EXPECT_FALSE(vermelho(f->edtIdade)); } },
        { "IX", true, 117, [&] { EXPECT_EQ(f->edtIdade->text(), "2"); } }, // not a number: unchanged
        { "R 0025", true, 118, // ANGUS is code 25 in the test lists
            [&] {
                EXPECT_EQ(f->dblkRaca->currentText(), "ANGUS");
                EXPECT_TRUE(ra.anomalias.raca.desclassificado);
                EXPECT_FALSE(vermelho(f->dblkRaca)); // the origin does not disqualify the breed
            } },
        { "T3", true, 112, [&] { EXPECT_EQ(ra.Tipificacao.idTipificacao.toInt(), 3); } },
        { "Q7", true, 122, [&] { EXPECT_EQ(f->DBLkQualidade->currentText(), "ESPECIAL"); } },
        { "G1", true, 120,
            [&] {
                EXPECT_EQ(f->DBLkGenero->currentText(), "BOI");
                EXPECT_EQ(ra.especie.idEspecieGado.toInt(), 1);
            } },
        { "F8", true, 119,
            [&] {
                EXPECT_EQ(f->dblkDesclassificacao->itens(), (QStringList { "AB", "CT", "FR", "LS" }));
                EXPECT_TRUE(f->dblkDesclassificacao->marcados().isEmpty());
                EXPECT_TRUE(ra.anomalias.desclassificadoCanaleta);
            } },
        // one scanned reason ticks only itself, with 8 reasons or fewer too
        { "DMFR", true, 119, [&] { EXPECT_EQ(f->dblkDesclassificacao->marcados(), QStringList { "FR" }); } },
        { "MDAB", true, 119, [&] { EXPECT_EQ(f->dblkDesclassificacao->marcados(), QStringList { "AB" }); } },
        { "BC105500001100102", true, 113,
            [&] {
                EXPECT_EQ(f->edtBrinco->text(), "105500001100102");
                EXPECT_EQ(ra.DIA.idDIA.toInt(), 4002);
                EXPECT_TRUE(f->operacaoTela.leuBrinco);
            } },
        { "F10", true, 113,
            [&] {
                EXPECT_EQ(f->edtBrinco->text(), "F10");
                EXPECT_EQ(mensagem(), "D.I.A. Não Localizado!");
            } },
        { "F12", true, 113, [&] { EXPECT_EQ(f->edtBrinco->text(), "F12"); } },
        { "900000", true, 123,
            [&] {
                EXPECT_EQ(confirmacoes, 1);
                EXPECT_TRUE(indicadorAtivo(f->pnlAtalhoConfirma));
            } },
        { "F4", true, 116, [&] { EXPECT_EQ(avisosVistos.value(0), "O Crachá será lido no 2º Ponto de Controle!"); } },
        { "F1", true, 112, [&] { EXPECT_TRUE(f->DBLkTipificacao->isEnabled()); } },
        { "F11", true, 122, [&] { EXPECT_TRUE(f->DBLkQualidade->isEnabled()); } },
        { "F9", true, 120, [&] { EXPECT_TRUE(f->DBLkGenero->isEnabled()); } },
        { "F7", true, 118, [&] { EXPECT_TRUE(f->dblkRaca->isEnabled()); } },
        { "F3", true, 113, [&] { EXPECT_EQ(pickerOpened, 2); } },
        { "F6", false, 113, [&] { EXPECT_EQ(mensagem(), "É necessário LER O BRINCO antes!"); } },
        { "S1", false, 116,
            [&] {
                EXPECT_EQ(mensagem(), "É necessário LER O BRINCO antes !");
                EXPECT_EQ(f->edtSexo->text(), "");
            } },
        { "F2", false, 113, [&] { EXPECT_TRUE(f->edtBrinco->isEnabled()); } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lido);
        f->operacaoTela.atalhoAcionado = 1; // next animal
        f->ProcessaAtalho();
        avisosVistos.clear();
        if (c.comBrinco) {
            f->ProcessaLeitura("105500001100101");
            ASSERT_TRUE(f->operacaoTela.leuBrinco);
            ASSERT_EQ(f->edtSexo->text(), "M");
        }
        f->ProcessaLeitura(QString::fromUtf8(c.lido));
        EXPECT_EQ(estado(), c.estado);
        c.confere();
    }
}

} // namespace
