// Control point 1 on screen: lot choice, reader input and the checks of a
// read, on the demo slaughter day.
#include "Ponto1Fixture.h"

#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"

using namespace cp1;
using pistagem::stations::kit::indicadorAtivo;

namespace {

TEST_F(Ponto1, F3OpensThePickerAndTheChosenLotIsShown)
{
    // Before any lot is chosen the screen sits in state 114 with the lot shortcut lit; choosing
    // one moves it to 113 and lights the ear-tag shortcut instead.
    abre();
    EXPECT_EQ(estado(), 114);
    EXPECT_TRUE(aceso("pnlAtalhoLote"));
    escolheLote(101);
    // pickerOpened grows by one each time the picker is shown, so one choice gives 1 and the
    // cancelled call below gives 2 while the labels still show lot 1.
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_EQ(texto("lblDescricaoLote"), "1");
    EXPECT_EQ(texto("lblDescricaoQtd"), "0 - 10");
    EXPECT_EQ(texto("lblDescricaoDestino"), "UE");
    EXPECT_EQ(estado(), 113);
    EXPECT_TRUE(aceso("pnlAtalhoBrinco"));
    EXPECT_TRUE(w("pnlAguardandoLeitura")->isVisible());
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), "1");

    // Cancel keeps the lot
    escolheLote(-1);
    EXPECT_EQ(pickerOpened, 2);
    EXPECT_EQ(texto("lblDescricaoLote"), "1");
}

// Sequences 1-9 already stored leave 10 as the next, inside lot 101's block, so opening picks that
// lot with no picker and shows the schedule message; once 10 is stored, F3 looks again, 11 falls
// in lot 102's block, and lot 2 with destination MI and count 0 - 6 appears.
TEST_F(Ponto1, ScheduleModePicksTheLotWhoseBlockHoldsTheNextSequence)
{
    // lot 101 holds sequences 1-10, lot 102 11-16
    db.admin("UPDATE vanto_pec.parametros SET utiliza_seq_escala_abate = 1");
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) SELECT 90000 + g, 1, current_date, g, 4001 FROM generate_series(1, 9) g");
    abre();
    EXPECT_EQ(pickerOpened, 0);
    EXPECT_EQ(texto("lblDescricaoLote"), "1");
    EXPECT_EQ(mensagem(), "Está parametrizado para seguir a sequência da ESCALA DE ABATE.");
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) VALUES (90010, 1, current_date, 10, 4001)");
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(texto("lblDescricaoLote"), "2");
    EXPECT_EQ(texto("lblDescricaoDestino"), "MI");
    EXPECT_EQ(texto("lblDescricaoQtd"), "0 - 6");
}

TEST_F(Ponto1, NationalNumberFromTheBarcodeReaderFillsTheAnimal)
{
    abre();
    escolheLote(101);
    // The six digits read give the full ear tag 105500001100101, and sex, age band, months and
    // breed are filled from its document.
    leitor("100101", pty);
    EXPECT_EQ(texto("edtBrinco"), "105500001100101");
    EXPECT_TRUE(confirmavel());
    EXPECT_EQ(texto("edtSexo"), "M");
    EXPECT_EQ(texto("edtIdade"), "2");
    EXPECT_EQ(texto("lblDescricaoIdadeMeses"), "20");
    EXPECT_EQ(texto("dblkRaca"), "NELORE");
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_FALSE(vermelho("edtSexo"));
    // read by the reader, on the breed's line
    le("900000");
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    // manual is 0 because the ear tag came from the reader, and line id 2 goes with the breed.
    EXPECT_EQ(valor("SELECT manual || '|' || id_linha_abate FROM vanto_pec.registro_abate WHERE id_dia = 4001"), "0|2");
}

TEST_F(Ponto1, CorralReadingOverridesAndTheDisagreeingSexIsRedInMode2)
{
    abre();
    escolheLote(101);
    // 100103: the document says M, ANGUS; the corral read F
    leitor("100103", pty);
    // The corral read overrides the document's M and only the sex turns red; after S1 restores M
    // the comparison runs again and the red clears.
    EXPECT_EQ(texto("edtSexo"), "F");
    EXPECT_TRUE(vermelho("edtSexo"));
    EXPECT_FALSE(vermelho("edtIdade"));
    // the operator puts it back: compared again
    le("S1");
    EXPECT_EQ(texto("edtSexo"), "M");
    EXPECT_FALSE(vermelho("edtSexo"));
}

TEST_F(Ponto1, SecondReadOfTheSameEarTag)
{
    // A record already made today with this ear tag makes a second read refuse it and keeps
    // confirmation off; after F2, a tag whose document is unused is accepted.
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, id_dia, numero_brinco) VALUES (90001, 1, current_date, 1, 4001, 4002, '105500001100102')");
    abre();
    escolheLote(101);
    le("105500001100102");
    EXPECT_EQ(mensagem(), "Brinco já foi lido");
    EXPECT_FALSE(confirmavel());
    // a document not yet used is accepted
    le("F2");
    le("105500001100104");
    EXPECT_TRUE(confirmavel());
}

} // namespace
