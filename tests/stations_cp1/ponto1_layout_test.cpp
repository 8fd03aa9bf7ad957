// Control point 1: the optional panels and heights, the indicators of the
// keys usable next, the stamp list, and the station kit's lookup box.
#include "Ponto1Fixture.h"

#include "platform/serial/SerialLamp.h"
#include "stations/kit/CaixaPesquisa.h"

using namespace cp1;
using pistagem::stations::kit::CaixaPesquisa;
using pistagem::stations::kit::indicadorAtivo;

namespace {

TEST_F(Ponto1, OptionalPanelsAndHeights)
{
    // Each row gives three parameter values, the expected visibility of the genus row, genus box
    // and stamp box, and the form height.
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
        // Reloading and relaying the panels applies the new values without reopening;
        // processEvents lets visibility and geometry settle.
        f->CarregaParametros();
        f->LayoutPaineis();
        QApplication::processEvents();
        // Encodes the three values as digits, e.g. 1, 1, 1 traces as 111.
        SCOPED_TRACE(c.genero * 100 + c.veiculo * 10 + c.classif);
        EXPECT_EQ(f->pnlGeneroCarimbo->isVisible(), c.linha);
        EXPECT_EQ(f->DBLkGenero->isVisible(), c.generoVisivel);
        EXPECT_EQ(f->dblkCarimbo->isVisible(), c.carimboVisivel);
        EXPECT_EQ(f->pnlTipificacaoQualidade->isVisible(), c.classif == 1);
        EXPECT_EQ(f->height(), c.altura);
    }
    // no RFID reader at this station: its field, button and lamp are hidden
    EXPECT_FALSE(f->edtIdentificadorRFID->isVisible());
    EXPECT_FALSE(f->btnLeitorRFID->isVisible());
    EXPECT_FALSE(f->ComLed2->isVisible());
    // the printer button only where the label is printed here
    EXPECT_FALSE(f->btnImpressora->isVisible());
    EXPECT_TRUE(f->pnlSequenciaGerada->isVisible());
}

TEST_F(Ponto1, IndicatorsOfTheKeysUsableNextAndTheStampList)
{
    db.admin("UPDATE vanto_pec.parametros SET informar_veiculo_ponto1 = 1");
    abre();
    escolheLote(101);
    // The lot has a single stamp.
    EXPECT_EQ(f->dblkCarimbo->count(), 1);
    EXPECT_FALSE(indicadorAtivo(f->pnlAtalhoSexo));
    // After a tag read the confirm, sex, age and breed indicators light, while the lot one does
    // not.
    leitor("100101", pty);
    for (QLabel* l : { f->pnlAtalhoConfirma, f->pnlAtalhoSexo, f->pnlAtalhoIdade, f->pnlAtalhoRaca })
        EXPECT_TRUE(indicadorAtivo(l)) << l->objectName().toStdString();
    EXPECT_FALSE(indicadorAtivo(f->pnlAtalhoLote));
    // F10 (a key: no sheet prints it) with one stamp takes it
    semFoco();
    tecla(Qt::Key_F10);
    // With one stamp, F10 takes it at once, setting the receipt 4001.
    EXPECT_EQ(estado(), 121);
    EXPECT_EQ(f->dblkCarimbo->currentText(), "CARIMBO 0417");
    EXPECT_EQ(f->RegistroAbate.id_recebimento_gado.toInt(), 4001);
    EXPECT_TRUE(indicadorAtivo(f->pnlAtalhoCarimbo));
}

TEST(CaixaPesquisa, IncrementalSearch)
{
    CaixaPesquisa caixa;
    caixa.carrega({ { 1, "NELORE" }, { 2, "ANGUS" }, { 3, "ANELORADO" }, { 4, "BRAHMAN" } });
    caixa.show();
    EXPECT_TRUE(caixa.chave().isNull());
    // "an" matches both ANGUS and ANELORADO; the first in load order is chosen, ignoring case.
    QTest::keyClicks(&caixa, "an");
    EXPECT_EQ(caixa.texto(), "ANGUS");
    QTest::keyClicks(&caixa, "e");
    EXPECT_EQ(caixa.texto(), "ANELORADO");
    EXPECT_EQ(caixa.pesquisa(), "ane");
    // With no matching row the shown row stays as it was.
    QTest::keyClicks(&caixa, "x"); // no row: nothing changes
    EXPECT_EQ(caixa.texto(), "ANELORADO");
    // The arrow clears the search, so "b" starts fresh and finds BRAHMAN, key 4.
    QTest::keyClick(&caixa, Qt::Key_Down); // an arrow empties the search
    EXPECT_EQ(caixa.pesquisa(), "");
    QTest::keyClicks(&caixa, "b");
    EXPECT_EQ(caixa.chave().toInt(), 4);
    int tecla = 0;
    // Function keys and Return are passed on through teclaAtalho.
    QObject::connect(&caixa, &CaixaPesquisa::teclaAtalho, [&](int k) { tecla = k; });
    QTest::keyClick(&caixa, Qt::Key_F7);
    EXPECT_EQ(tecla, int(Qt::Key_F7));
    QTest::keyClick(&caixa, Qt::Key_Return);
    EXPECT_EQ(tecla, int(Qt::Key_Return));
    EXPECT_TRUE(caixa.setChave(1));
    // An unknown key fails and leaves no row chosen.
    EXPECT_FALSE(caixa.setChave(9));
    EXPECT_TRUE(caixa.chave().isNull());
}

} // namespace
