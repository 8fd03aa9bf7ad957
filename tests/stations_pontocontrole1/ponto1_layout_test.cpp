// Control point 1: the optional panels and heights, the indicators of the
// keys usable next, the stamp list, and the station kit's lookup box.
#include "Ponto1Fixture.h"

#include "platform/serial/SerialLamp.h"
#include "stations/kit/CaixaPesquisa.h"

using namespace cp1;
using pistagem::stations::kit::indicadorAtivo;

namespace {

TEST_F(Ponto1, OptionalPanelsAndHeights)
{
    const struct {
        int genero, veiculo, classif;
        bool linha, generoVisivel, carimboVisivel;
        int altura;
    } casos[] = {
        { 0, 0, 0, false, false, false, 664 },
        { 1, 0, 0, true, true, false, 664 },
        { 0, 1, 1, true, false, true, 742 },
        { 1, 1, 1, true, true, true, 742 },
    };
    abre();
    for (const auto& c : casos) {
        db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET informa_genero_primeiro_ponto = %1, "
                                "informar_veiculo_ponto1 = %2, nao_altera_classif_ponto_ant = %3")
                     .arg(c.genero)
                     .arg(c.veiculo)
                     .arg(c.classif));
        reabre();
        SCOPED_TRACE(c.genero * 100 + c.veiculo * 10 + c.classif);
        EXPECT_EQ(w("pnlGeneroCarimbo")->isVisible(), c.linha);
        EXPECT_EQ(w("DBLkGenero")->isVisible(), c.generoVisivel);
        EXPECT_EQ(w("dblkCarimbo")->isVisible(), c.carimboVisivel);
        EXPECT_EQ(w("pnlTipificacaoQualidade")->isVisible(), c.classif == 1);
        EXPECT_EQ(f->height(), c.altura);
    }
    // no RFID reader at this station: its field, button and lamp are hidden
    EXPECT_FALSE(w("edtIdentificadorRFID")->isVisible());
    EXPECT_FALSE(w("btnLeitorRFID")->isVisible());
    EXPECT_FALSE(w("ComLed2")->isVisible());
    // the printer button only where the label is printed here
    EXPECT_FALSE(w("btnImpressora")->isVisible());
    EXPECT_TRUE(w("pnlSequenciaGerada")->isVisible());
}

TEST_F(Ponto1, IndicatorsOfTheKeysUsableNextAndTheStampList)
{
    db.admin("UPDATE vanto_pec.parametros SET informar_veiculo_ponto1 = 1");
    abre();
    escolheLote(101);
    EXPECT_EQ(w<QComboBox>("dblkCarimbo")->count(), 1);
    EXPECT_FALSE(aceso("pnlAtalhoSexo"));
    leitor("100101", pty);
    for (const char* l : { "pnlAtalhoConfirma", "pnlAtalhoSexo", "pnlAtalhoIdade", "pnlAtalhoRaca" })
        EXPECT_TRUE(aceso(l)) << l;
    EXPECT_FALSE(aceso("pnlAtalhoLote"));
    // F10 (a key: no sheet prints it) with one stamp takes it
    semFoco();
    tecla(Qt::Key_F10);
    EXPECT_EQ(estado(), 121);
    EXPECT_EQ(texto("dblkCarimbo"), "CARIMBO 0417");
    EXPECT_TRUE(aceso("pnlAtalhoCarimbo"));
    // the stamp is the record's reception
    le("900000");
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(valor("SELECT id_recebimento_gado FROM vanto_pec.registro_abate WHERE id_dia = 4001"), "4001");
}

} // namespace
