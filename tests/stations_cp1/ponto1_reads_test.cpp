// Control point 1: special ear-tag values, the RFID reader, the
// keyboard-wedge reader, the manual barcode box and the faults mended in the
// matching of a read.
#include "Ponto1Fixture.h"

using namespace cp1;

namespace {

TEST_F(Ponto1, SpecialEarTagValues)
{
    abre();
    escolheLote(101);
    const struct {
        const char* lido;
        const char* brinco;
        const char* mensagem;
    } casos[] = {
        { "SB 1", "SB", "Animal Sem Brinco!" },
        { "NR", "NR", "Animal Não Rastreado!" },
        { "SB-EX", "SB-EX", "Animal sem Brinco - Exportável!" },
        { "999999999", "999999999", "D.I.A. Não Localizado!" },
    };
    for (const auto& c : casos) {
        f->ProcessaLeitura("F2");
        leitor(c.lido, pty);
        EXPECT_EQ(f->edtBrinco->text(), c.brinco) << c.lido;
        EXPECT_EQ(mensagem(), QString::fromUtf8(c.mensagem)) << c.lido;
        EXPECT_TRUE(f->operacaoTela.leuBrinco) << c.lido;
        // no document: the findings are set; the D.I.A. one paints the ear tag red
        EXPECT_TRUE(f->RegistroAbate.anomalias.DIA.desclassificado) << c.lido;
        EXPECT_TRUE(vermelho(f->edtBrinco)) << c.lido;
    }
    // a special value already recorded today is not a duplicate
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, numero_brinco) VALUES (90001, 1, current_date, 1, 4001, 'SB'), "
             "(90002, 1, current_date, 2, 4001, '999999999')");
    f->ProcessaLeitura("F2");
    leitor("SB 2", pty);
    EXPECT_TRUE(f->operacaoTela.leuBrinco);
    f->ProcessaLeitura("F2");
    leitor("999999999", pty);
    EXPECT_EQ(mensagem(), "Brinco já foi lido");
}

TEST_F(Ponto1, SpecialValuesOfANewLotStartFromTheDefaults)
{
    // lot 101's origin spells all three its own way; lot 102's only NR
    db.admin(
        "UPDATE vanto_pec.sigla_ident_pistagem SET identificacao_sigla = 'X' || sigla WHERE id_destino_abate = 4001;"
        "INSERT INTO vanto_pec.sigla_ident_pistagem VALUES (4002, 'NR', 'NT')");
    abre();
    escolheLote(101);
    EXPECT_EQ(f->SiglaPistagem.SB, "XSB");
    EXPECT_EQ(f->SiglaPistagem.SB_EX, "XSB-EX");
    f->ProcessaLeitura("F2");
    leitor("SB 7", pty);
    EXPECT_EQ(f->edtBrinco->text(), "XSB"); // "SB " gives the origin's own text
    escolheLote(102);
    EXPECT_EQ(f->SiglaPistagem.NR, "NT");
    EXPECT_EQ(f->SiglaPistagem.SB, "SB");
    EXPECT_EQ(f->SiglaPistagem.SB_EX, "SB-EX");
    f->ProcessaLeitura("F2");
    leitor("SB-EX", pty);
    EXPECT_EQ(mensagem(), "Animal sem Brinco - Exportável!");
}

TEST_F(Ponto1, EarTagWildcardsMatchNoOtherDocument)
{
    abre();
    escolheLote(101);
    for (const char* lido : { "BC%", "BC_00101", "BC%0101", "BC\\" }) {
        f->ProcessaLeitura(lido);
        EXPECT_TRUE(f->RegistroAbate.DIA.idDIA.isNull()) << lido;
        EXPECT_EQ(mensagem(), "D.I.A. Não Localizado!") << lido;
    }
    // the end of a number still finds its document
    f->ProcessaLeitura("BC1100101");
    EXPECT_EQ(f->RegistroAbate.DIA.idDIA.toInt(), 4001);
}

class Ponto1Rfid : public Ponto1 {
protected:
    Ponto1Rfid() { rfid = true; }
};

TEST_F(Ponto1Rfid, TagAlreadyReadInTheLotIsRefusedAndTheMessageClears)
{
    // an earlier day: the check does not look at the date
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, numero_brinco, tag_rfid) "
             "VALUES (90001, 1, current_date - 1, 1, 4001, '1', '982000123456789')");
    abre();
    EXPECT_TRUE(f->edtIdentificadorRFID->isVisible());
    escolheLote(101);
    leitor("100104", pty);
    EXPECT_TRUE(f->btnConfirma->isEnabled());
    // a reader that sends a long frame: the 15 characters from the 8th
    leitor("E200341982000123456789000000000000", ptyRfid);
    EXPECT_EQ(f->edtIdentificadorRFID->text(), "982000123456789"); // shown in red until the message clears
    EXPECT_EQ(mensagem(), "O Identificador RFID já foi lido neste lote!");
    EXPECT_TRUE(f->operacaoTela.erroLeituraRFID);
    EXPECT_TRUE(vermelho(f->edtIdentificadorRFID));
    EXPECT_FALSE(f->btnConfirma->isEnabled());
    EXPECT_TRUE(f->RegistroAbate.tagRFID.isNull());
    EXPECT_TRUE(f->TimerLimpaMensagem->isActive());
    EXPECT_EQ(f->TimerLimpaMensagem->interval(), 2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mensagem().isEmpty(); }, 4000));
    EXPECT_FALSE(f->operacaoTela.erroLeituraRFID);
    EXPECT_FALSE(f->TimerLimpaMensagem->isActive());
    EXPECT_FALSE(vermelho(f->edtIdentificadorRFID));
    EXPECT_EQ(f->edtIdentificadorRFID->text(), "");
    EXPECT_TRUE(f->btnConfirma->isEnabled());
    // a new tag is taken
    leitor("982000123456790", ptyRfid);
    EXPECT_EQ(f->edtIdentificadorRFID->text(), "982000123456790");
    EXPECT_EQ(f->RegistroAbate.tagRFID.toString(), "982000123456790");
    EXPECT_FALSE(f->operacaoTela.erroLeituraRFID);
}

TEST_F(Ponto1, KeyboardWedgeRead)
{
    abre();
    escolheLote(101);
    semFoco();
    QTest::keyClicks(f, "X105500001100106");
    EXPECT_EQ(f->vCodigoBarraUSB(), "X105500001100106");
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(f->vCodigoBarraUSB(), "");
    EXPECT_EQ(f->edtBrinco->text(), "105500001100106");
    EXPECT_TRUE(f->operacaoTela.leuBrinco);
    EXPECT_EQ(f->edtIdade->text(), "3"); // 34 months
}

TEST_F(Ponto1, ManualBarcodeAndDateBoxes)
{
    abre();
    escolheLote(101);
    semFoco();
    inputBoxText = "bc105500001100104";
    QTest::keyClick(f, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f->edtBrinco->text(), "105500001100104");
    EXPECT_TRUE(f->operacaoTela.leuBrinco);

    const QDate hoje = f->dataAbate();
    semFoco();
    inputBoxText = "01/02/2026";
    QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f->dataAbate(), QDate(2026, 2, 1));
    inputBoxText = "31/02/2026"; // not a date: the server's date comes back
    QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f->dataAbate(), hoje);
}

TEST_F(Ponto1, AnEarTagThatCannotBeCheckedIsReportedAndNotAccepted)
{
    abre();
    escolheLote(101);
    f->ProcessaLeitura("F2");
    leitor("105500001100104", pty);
    ASSERT_TRUE(f->operacaoTela.leuBrinco);
    ASSERT_TRUE(f->btnConfirma->isEnabled());

    // the next animal's document cannot be looked up
    db.admin("ALTER TABLE vanto_pec.dia RENAME TO dia_fora");
    ui::Prompter::clearHistory();
    f->ProcessaLeitura("F2");
    leitor("105500001100106", pty);
    int erros = 0;
    for (const ui::Prompt& p : ui::Prompter::history())
        erros += p.kind == ui::MessageKind::Error;
    EXPECT_EQ(erros, 1);
    EXPECT_FALSE(f->operacaoTela.leuBrinco);
    EXPECT_FALSE(f->btnConfirma->isEnabled());
}

} // namespace
