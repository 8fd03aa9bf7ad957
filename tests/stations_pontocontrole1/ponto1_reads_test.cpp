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
        le("F2");
        leitor(c.lido, pty);
        EXPECT_EQ(texto("edtBrinco"), c.brinco) << c.lido;
        EXPECT_EQ(mensagem(), QString::fromUtf8(c.mensagem)) << c.lido;
        EXPECT_TRUE(confirmavel()) << c.lido;
        // no document: the findings are set; the D.I.A. one paints the ear tag red
        EXPECT_TRUE(vermelho("edtBrinco")) << c.lido;
    }
    // a special value already recorded today is not a duplicate
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, numero_brinco) VALUES (90001, 1, current_date, 1, 4001, 'SB'), "
             "(90002, 1, current_date, 2, 4001, '999999999')");
    le("F2");
    leitor("SB 2", pty);
    EXPECT_TRUE(confirmavel());
    le("F2");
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
    le("F2");
    leitor("SB 7", pty);
    EXPECT_EQ(texto("edtBrinco"), "XSB"); // "SB " gives the origin's own text
    EXPECT_EQ(mensagem(), "Animal Sem Brinco!");
    le("F2");
    leitor("XSB-EX", pty);
    EXPECT_EQ(mensagem(), "Animal sem Brinco - Exportável!");
    escolheLote(102);
    le("F2");
    leitor("NT", pty);
    EXPECT_EQ(mensagem(), "Animal Não Rastreado!");
    le("F2");
    leitor("SB 1", pty);
    EXPECT_EQ(texto("edtBrinco"), "SB");
    le("F2");
    leitor("SB-EX", pty);
    EXPECT_EQ(mensagem(), "Animal sem Brinco - Exportável!");
}

TEST_F(Ponto1, EarTagWildcardsMatchNoOtherDocument)
{
    abre();
    escolheLote(101);
    for (const char* lido : { "BC%", "BC_00101", "BC%0101", "BC\\" }) {
        le(lido);
        EXPECT_EQ(mensagem(), "D.I.A. Não Localizado!") << lido;
        EXPECT_TRUE(vermelho("edtBrinco")) << lido;
    }
    // the end of a number still finds its document
    le("BC1100101");
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_EQ(texto("edtSexo"), "M");
    EXPECT_FALSE(vermelho("edtBrinco"));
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
    EXPECT_TRUE(w("edtIdentificadorRFID")->isVisible());
    escolheLote(101);
    leitor("100104", pty);
    EXPECT_TRUE(w("btnConfirma")->isEnabled());
    // a reader that sends a long frame: the 15 characters from the 8th
    leitor("E200341982000123456789000000000000", ptyRfid);
    EXPECT_EQ(texto("edtIdentificadorRFID"), "982000123456789"); // shown in red until the message clears
    EXPECT_EQ(mensagem(), "O Identificador RFID já foi lido neste lote!");
    EXPECT_TRUE(vermelho("edtIdentificadorRFID"));
    EXPECT_FALSE(w("btnConfirma")->isEnabled());
    EXPECT_TRUE(w<QTimer>("TimerLimpaMensagem")->isActive());
    EXPECT_EQ(w<QTimer>("TimerLimpaMensagem")->interval(), 2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mensagem().isEmpty(); }, 4000));
    EXPECT_FALSE(w<QTimer>("TimerLimpaMensagem")->isActive());
    EXPECT_FALSE(vermelho("edtIdentificadorRFID"));
    EXPECT_EQ(texto("edtIdentificadorRFID"), "");
    EXPECT_TRUE(w("btnConfirma")->isEnabled());
    // a new tag is taken
    leitor("982000123456790", ptyRfid);
    EXPECT_EQ(texto("edtIdentificadorRFID"), "982000123456790");
    EXPECT_TRUE(w("btnConfirma")->isEnabled());
    // the refused tag was never the animal's: the record takes the new one
    le("900000");
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(valor("SELECT tag_rfid FROM vanto_pec.registro_abate WHERE id_dia = 4004"), "982000123456790");
}

TEST_F(Ponto1, KeyboardWedgeRead)
{
    abre();
    escolheLote(101);
    semFoco();
    tela.digita("X105500001100106");
    EXPECT_EQ(texto("edtBrinco"), "?"); // the capture swallows the keys
    tela.tecla(Qt::Key_Return);
    EXPECT_EQ(texto("edtBrinco"), "105500001100106");
    EXPECT_TRUE(confirmavel());
    EXPECT_EQ(texto("edtIdade"), "3"); // 34 months
}

TEST_F(Ponto1, ManualBarcodeAndDateBoxes)
{
    abre();
    escolheLote(101);
    semFoco();
    inputBoxText = "bc105500001100104";
    QTest::keyClick(f, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(texto("edtBrinco"), "105500001100104");
    EXPECT_TRUE(confirmavel());

    const QDate hoje = w<QDateEdit>("edtDataAbate")->date();
    semFoco();
    inputBoxText = "01/02/2026";
    QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w<QDateEdit>("edtDataAbate")->date(), QDate(2026, 2, 1));
    inputBoxText = "31/02/2026"; // not a date: the server's date comes back
    QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w<QDateEdit>("edtDataAbate")->date(), hoje);
}

TEST_F(Ponto1, AnEarTagThatCannotBeCheckedIsReportedAndNotAccepted)
{
    abre();
    escolheLote(101);
    le("F2");
    leitor("105500001100104", pty);
    ASSERT_TRUE(confirmavel());

    // the next animal's document cannot be looked up
    db.admin("ALTER TABLE vanto_pec.dia RENAME TO dia_fora");
    ui::Prompter::clearHistory();
    le("F2");
    leitor("105500001100106", pty);
    int erros = 0;
    for (const ui::Prompt& p : ui::Prompter::history())
        erros += p.kind == ui::MessageKind::Error;
    EXPECT_EQ(erros, 1);
    EXPECT_FALSE(confirmavel());
}

} // namespace
