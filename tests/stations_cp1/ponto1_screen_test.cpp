// Control point 1 on screen: lot choice, reader input and the checks of a
// read, on the demo slaughter day.
#include "Ponto1Fixture.h"

#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"

using namespace cp1;
using pistagem::stations::kit::indicadorAtivo;

namespace {

// Choosing a lot moves the screen from state 114 to 113 and the active shortcut indicator from the
// lot panel to the ear-tag panel, which then waits for a read.
TEST_F(Ponto1, F3OpensThePickerAndTheChosenLotIsShown)
{
    abre();
    EXPECT_EQ(estado(), 114);
    EXPECT_TRUE(indicadorAtivo(f->pnlAtalhoLote));
    escolheLote(101);
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_TRUE(f->operacaoTela.selecionouLoteAbate);
    EXPECT_EQ(f->lblDescricaoLote->text(), "1");
    // Zero animals recorded so far out of the ten in lot 101's block.
    EXPECT_EQ(f->lblDescricaoQtd->text(), "0 - 10");
    EXPECT_EQ(f->lblDescricaoDestino->text(), "UE");
    EXPECT_EQ(estado(), 113);
    EXPECT_TRUE(indicadorAtivo(f->pnlAtalhoBrinco));
    EXPECT_TRUE(f->pnlAguardandoLeitura->isVisible());
    // With no record yet today, the first slaughter sequence is 1.
    EXPECT_EQ(f->lblDescricaoSeqAbate->text(), "1");
    EXPECT_EQ(f->RegistroAbate.anomalias.formaClassificacao, "DIA");

    // Cancel keeps the lot
    escolheLote(-1);
    // The picker still counts as opened even though no lot is taken, and the lot shown stays as
    // before.
    EXPECT_EQ(pickerOpened, 2);
    EXPECT_EQ(f->lblDescricaoLote->text(), "1");
}

// Nine sequences already recorded make 10 the next one, inside lot 101's block, so opening picks
// lot 101 with no picker.
TEST_F(Ponto1, ScheduleModePicksTheLotWhoseBlockHoldsTheNextSequence)
{
    // lot 101 holds sequences 1-10, lot 102 11-16
    db.admin("UPDATE vanto_pec.parametros SET utiliza_seq_escala_abate = 1");
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) SELECT 90000 + g, 1, current_date, g, 4001 FROM generate_series(1, 9) g");
    abre();
    // In schedule mode the picker is never shown; a message explains that the schedule decides the
    // lot.
    EXPECT_EQ(pickerOpened, 0);
    EXPECT_EQ(f->lblDescricaoLote->text(), "1");
    EXPECT_EQ(mensagem(), "Está parametrizado para seguir a sequência da ESCALA DE ABATE.");
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) VALUES (90010, 1, current_date, 10, 4001)");
    // Once sequence 10 exists the next is 11, which falls in lot 102's block, so F3 switches to
    // that lot with its six animals.
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(f->lblDescricaoLote->text(), "2");
    EXPECT_EQ(f->lblDescricaoDestino->text(), "MI");
    EXPECT_EQ(f->lblDescricaoQtd->text(), "0 - 6");
}

TEST_F(Ponto1, NationalNumberFromTheBarcodeReaderFillsTheAnimal)
{
    abre();
    escolheLote(101);
    leitor("100101", pty);
    // The short reader value is completed to the full fifteen-digit number, and a reader source
    // leaves brincoManual at 0.
    EXPECT_EQ(f->edtBrinco->text(), "105500001100101");
    EXPECT_TRUE(f->operacaoTela.leuBrinco);
    EXPECT_EQ(f->operacaoTela.brincoManual, 0);
    EXPECT_EQ(f->edtSexo->text(), "M");
    EXPECT_EQ(f->edtIdade->text(), "2");
    EXPECT_EQ(f->lblDescricaoIdadeMeses->text(), "20");
    EXPECT_EQ(f->dblkRaca->currentText(), "NELORE");
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_FALSE(vermelho(f->edtSexo));
    // The slaughter line comes from the animal's breed.
    EXPECT_EQ(f->RegistroAbate.idLinhaAbate.toInt(), 2); // the breed's line
}

TEST_F(Ponto1, CorralReadingOverridesAndTheDisagreeingSexIsRedInMode2)
{
    abre();
    escolheLote(101);
    // 100103: the document says M, ANGUS; the corral read F
    leitor("100103", pty);
    EXPECT_EQ(f->edtSexo->text(), "F");
    // The corral's sex replaces the document's, and the mismatch marks the sex finding and paints
    // only that field red.
    EXPECT_TRUE(f->RegistroAbate.anomalias.sexo.desclassificado);
    EXPECT_TRUE(vermelho(f->edtSexo));
    EXPECT_FALSE(vermelho(f->edtIdade));
    // the operator puts it back: compared again
    f->ProcessaLeitura("S1");
    // Reading S1 sets the sex back to M; it is compared again, so the red clears.
    EXPECT_EQ(f->edtSexo->text(), "M");
    EXPECT_FALSE(vermelho(f->edtSexo));
}

TEST_F(Ponto1, SecondReadOfTheSameEarTag)
{
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, id_dia, numero_brinco) VALUES (90001, 1, current_date, 1, 4001, 4002, '105500001100102')");
    abre();
    escolheLote(101);
    f->ProcessaLeitura("105500001100102");
    // A record today already holds this number, so the read is refused and Confirm stays disabled.
    EXPECT_EQ(mensagem(), "Brinco já foi lido");
    EXPECT_FALSE(f->operacaoTela.leuBrinco);
    EXPECT_FALSE(f->btnConfirma->isEnabled());
    // a document not yet used is accepted
    f->ProcessaLeitura("F2");
    f->ProcessaLeitura("105500001100104");
    EXPECT_TRUE(f->operacaoTela.leuBrinco);
    EXPECT_TRUE(f->btnConfirma->isEnabled());
}

} // namespace
