// The keyboard at the station: function keys, commands typed into the
// badge edit by a keyboard-wedge reader, and the paste block.
#include "ClassificacaoFixture.h"

#include "stations/kit/CaixaPesquisa.h"

#include <QCheckBox>
#include <QClipboard>

namespace classif {

class Teclas : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        estacaoDeTeste(QStringLiteral("L"));
    }
};

TEST_F(Teclas, WedgeCommandInTheBadgeEditSelectsAndLoadsNothing)
{
    abre();
    ASSERT_EQ(tela.foco(), "EditCracha");
    QTest::keyClicks(w("EditCracha"), QStringLiteral("XF62"));
    QTest::keyClick(w("EditCracha"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w("DBLookupComboBox2")->isVisible());
    EXPECT_EQ(texto("DBEditTipificacao"), "MERCADO INTERNO");
    EXPECT_EQ(tela.foco(), "DBLookupComboBox2");
    EXPECT_FALSE(f->registro().ativo);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // the F3 command goes back to the badge
    tela.wedge(QStringLiteral("F3"));
    EXPECT_EQ(tela.foco(), "EditCracha");
}

TEST_F(Teclas, PickerKeysOpenAndCloseTheirLists)
{
    abre();
    // automatic printing on: the key opens (and keeps open) the picker
    tela.tecla(Qt::Key_F6);
    EXPECT_TRUE(w("DBLookupComboBox2")->isVisible());
    EXPECT_EQ(tela.foco(), "DBLookupComboBox2");
    tela.tecla(Qt::Key_F7);
    EXPECT_FALSE(w("DBLookupComboBox2")->isVisible());
    EXPECT_TRUE(w("DBLookupComboBox4")->isVisible());
    // off: the same key closes it again, back to its description
    tela.tecla(Qt::Key_F4);
    EXPECT_FALSE(w<QCheckBox>("CheckBoxEtiqueta")->isChecked());
    tela.tecla(Qt::Key_F7);
    EXPECT_FALSE(w("DBLookupComboBox4")->isVisible());
    EXPECT_EQ(tela.foco(), "DBEdiTipificacaoCarcaca");
    // the species may not be chosen here (INFORMA_GENERO_PRIMEIRO_PONTO 0)
    tela.tecla(Qt::Key_F5);
    EXPECT_FALSE(w("DBLookupComboBox1")->isVisible());
    EXPECT_EQ(texto("lblEspecie"), "Gênero");
    // the occurrence band, then the occurrence picker
    tela.tecla(Qt::Key_F12);
    EXPECT_EQ(tela.foco(), "cmbBanda");
    tela.tecla(Qt::Key_F12, Qt::AltModifier);
    EXPECT_EQ(tela.foco(), "cmbOcorrencia");
    // the age band: its list for the chosen species
    tela.tecla(Qt::Key_F10);
    EXPECT_TRUE(w("cmbIdade")->isVisible());
}

TEST_F(Teclas, SpeciesKeyWhenTheGenderIsConfirmedHere)
{
    parametro(QStringLiteral("informa_genero_primeiro_ponto = 1, confirmar_genero_clas_final = 1"));
    abre();
    EXPECT_EQ(texto("lblEspecie"), "<F5> Gênero");
    // a read loads the record's species among those of its sex
    QTest::keyClicks(w("EditCracha"), QStringLiteral("0002"));
    QTest::keyClick(w("EditCracha"), Qt::Key_Return);
    ASSERT_TRUE(f->registro().emEdicao);
    EXPECT_EQ(texto("DBEditEspecie"), "VACA");
    // confirmation on: no save without F9
    EXPECT_EQ(gravacoes, 0);
    tela.tecla(Qt::Key_F5);
    auto* especies = w<pistagem::stations::kit::CaixaPesquisa>("DBLookupComboBox1");
    EXPECT_TRUE(especies->isVisible());
    QStringList nomes;
    for (int i = 0; i < especies->count(); ++i)
        nomes << especies->itemText(i);
    EXPECT_EQ(nomes.join('|'), "VACA");
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(gravacoes, 1);
}

TEST_F(Teclas, PasteIsBlockedForTheWedgeReader)
{
    abre();
    QApplication::clipboard()->setText(QStringLiteral("0003"));
    tela.tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(texto("EditCracha"), "");
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

} // namespace classif
