// Control point 1: typed reads, the badge, pre-slaughter findings, the
// transit-document counts, the national-number lookup and what the next
// animal keeps.
#include "Ponto1Fixture.h"

using namespace cp1;

namespace {

TEST_F(Ponto1, TypedEarTagAndItsPreSlaughterFinding)
{
    abre();
    escolheLote(101);
    // F2 moves focus into the ear-tag field for typing.
    tecla(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), f->edtBrinco);
    // Key preview is off while typing, so the keys reach the edit itself.
    EXPECT_FALSE(f->KeyPreview());
    // A tag with a letter is refused and leuBrinco stays false.
    QTest::keyClicks(f->edtBrinco, "12A");
    tecla(Qt::Key_Return);
    EXPECT_EQ(mensagem(), "NÚMERO DO BRINCO INVÁLIDO!");
    EXPECT_FALSE(f->operacaoTela.leuBrinco);
    f->edtBrinco->clear();
    QTest::keyClicks(f->edtBrinco, "105500001100105");
    tecla(Qt::Key_Return);
    EXPECT_TRUE(f->operacaoTela.leuBrinco);
    // brincoManual is 1 because the tag was typed rather than read.
    EXPECT_EQ(f->operacaoTela.brincoManual, 1);
    // the document is disqualified for AB, which the origin UE disqualifies
    EXPECT_TRUE(f->RegistroAbate.anomalias.desclassificadoPreAbate);
    // Exactly one pre-slaughter finding, for reason "AB" with result "NE".
    ASSERT_EQ(f->RegistroAbate.anomalias.preAbate.size(), 1);
    EXPECT_EQ(f->RegistroAbate.anomalias.preAbate[0].siglaMotivo, "AB");
    EXPECT_EQ(f->RegistroAbate.anomalias.preAbate[0].resultadoClassificacao, "NE");
    EXPECT_EQ(mensagem(), "ABSCESSO");
    // a function key in the box goes on to that field
    tecla(Qt::Key_F6);
    // Function key F6 in the tag field moves to the age field, state 117.
    EXPECT_EQ(estado(), 117);
    EXPECT_EQ(QApplication::focusWidget(), f->edtIdade);
}

TEST_F(Ponto1, BadgeReadAtThisPoint)
{
    // Badge reading at this point, with identification method 'C'.
    db.admin("UPDATE vanto_pec.parametros SET ponto_leitura_cracha_pistagem = 1, metodo_identifica_animal_abate = 'C'");
    // A record of today already holds badge "0001", so reading it again must be refused.
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, cracha) VALUES (90001, 1, current_date, 1, 4001, '0001')");
    abre();
    EXPECT_EQ(f->lblCracha->text(), "Crachá");
    EXPECT_TRUE(f->edtCracha->isEnabled());
    escolheLote(101);
    leitor("100104", pty);
    // After the tag, the screen waits for the badge and "Confirma" stays disabled until one is
    // accepted.
    EXPECT_EQ(estado(), 115); // the badge is next
    EXPECT_FALSE(f->btnConfirma->isEnabled());
    leitor("0001", pty);
    // The refusal names today's date as dd/MM/yyyy.
    EXPECT_EQ(mensagem(),
        QStringLiteral("Crachá já lido nesta data de abate (%1) !").arg(QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_FALSE(f->operacaoTela.leuCracha);
    // An unused badge is accepted: state 116 and "Confirma" enabled.
    leitor("0002", pty);
    EXPECT_TRUE(f->operacaoTela.leuCracha);
    EXPECT_EQ(f->RegistroAbate.numeroCracha.toString(), "0002");
    EXPECT_EQ(estado(), 116);
    EXPECT_TRUE(f->btnConfirma->isEnabled());
}

TEST_F(Ponto1, LotPerTransitDocumentComparesHeadCounts)
{
    // origin MI does not list B#D.I.A.: the lot is classified per transit
    // document, and the sex finding is the head count (4 males, 2 females)
    db.admin("INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao, desclassifica) "
             "VALUES (4002, 'S#D.I.A.', 1);"
             "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, sexo) VALUES (90001, 1, current_date - 1, 1, 4002, 'F'), "
             "(90002, 1, current_date - 1, 2, 4002, 'F')");
    abre();
    escolheLote(102);
    EXPECT_EQ(f->RegistroAbate.anomalias.formaClassificacao, "GTA");
    EXPECT_EQ(f->RegistroAbate.Gta.qtdMacho, 4);
    EXPECT_EQ(f->RegistroAbate.Gta.qtdFemea, 2);
    // The document total is 4 males plus 2 females, 6.
    EXPECT_EQ(f->RegistroAbate.Gta.qtdDIAGTA, 6.0);
    leitor("200205", pty); // a female: the third of the lot
    EXPECT_EQ(f->edtSexo->text(), "F");
    EXPECT_TRUE(f->RegistroAbate.anomalias.sexo.desclassificado);
    EXPECT_TRUE(vermelho(f->edtSexo));
    // Reading "S1" sets the sex to male; with no male yet used of the 4, the finding clears.
    f->ProcessaLeitura("S1");
    EXPECT_FALSE(f->RegistroAbate.anomalias.sexo.desclassificado);
    EXPECT_FALSE(vermelho(f->edtSexo));
}

TEST_F(Ponto1, NationalNumberOnTwoDocumentsOfTheLatestDateIsRefused)
{
    // Both documents of the lot's day end in "777777", so the six-digit read matches two tags.
    db.admin("INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses) VALUES "
             "(4101, 4001, '1055000017777770', 'M', 20), (4102, 4002, '2055000027777771', 'M', 20)");
    abre();
    escolheLote(101);
    leitor("777777", pty);
    EXPECT_EQ(avisosVistos,
        QStringList { "Operação não permitida! \rIdentificado mais de um brinco com o número "
                      "informado.\rInforme o brinco inteiro." });
    EXPECT_FALSE(f->operacaoTela.leuBrinco);
    // A refused read leaves "?" in the field.
    EXPECT_EQ(f->edtBrinco->text(), "?");
    // read whole, the 16-character number with a leading zero loses it
    db.admin("UPDATE vanto_pec.dia SET numero_dia = '1055000017777770' WHERE id_dia = 4102;"
             "UPDATE vanto_pec.dia SET numero_dia = '0105500001777777' WHERE id_dia = 4101");
    // With the numbers changed, the whole 16-character read matches one tag and shows it without
    // the leading zero, 15 characters.
    leitor("0105500001777777", pty);
    EXPECT_EQ(f->edtBrinco->text(), "105500001777777");
}

TEST_F(Ponto1, NextAnimalAfterAnAnimalWithoutEarTagKeepsItsData)
{
    abre();
    escolheLote(101);
    // "SB " with its trailing space starts an animal read this way; "S2" and "I 0003" then set sex
    // F and age 3.
    f->ProcessaLeitura("SB ");
    f->ProcessaLeitura("S2");
    f->ProcessaLeitura("I 0003");
    ASSERT_EQ(f->edtSexo->text(), "F");
    // the confirmation leaves vDIAOld and state 1
    f->vDIAOld = "SB";
    f->operacaoTela.atalhoAcionado = 1;
    f->ProcessaAtalho();
    // Back to waiting for the tag with sex and age still shown.
    EXPECT_EQ(estado(), 113);
    EXPECT_EQ(mensagem(), "Aguardando Leitura do BRINCO!");
    EXPECT_EQ(f->edtSexo->text(), "F");
    EXPECT_EQ(f->edtIdade->text(), "3");
    f->ProcessaLeitura("SB ");
    EXPECT_EQ(f->RegistroAbate.sexo.value.toString(), "F");

    // unless the company clears them
    db.admin("UPDATE vanto_pec.parametros SET limpa_brinco_primeiro_ponto = 1");
    // The parameters are reread without reopening the screen.
    f->CarregaParametros();
    f->operacaoTela.atalhoAcionado = 1;
    f->ProcessaAtalho();
    f->ProcessaLeitura("SB ");
    EXPECT_TRUE(f->RegistroAbate.sexo.value.isNull());
    EXPECT_EQ(f->edtSexo->text(), "");
}

TEST_F(Ponto1, ExhaustedLotAndModeOneSwitches)
{
    db.admin("UPDATE vanto_pec.parametros SET modo_desclassificacao_pistagem = 1");
    // Records 90001 to 90005, sequences 1 to 5 of lot 4002, today.
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) SELECT 90000 + g, 1, current_date, g, 4002 FROM generate_series(1, 5) g");
    abre();
    escolheLote(102);
    leitor("200201", pty);
    EXPECT_EQ(f->edtSexo->text(), "M");
    EXPECT_FALSE(f->RegistroAbate.anomalias.sexo.desclassificado);
    // mode 1: each activation switches the finding (lot 102 is per transit
    // document unless the origin lists B#D.I.A.)
    db.admin("INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao, desclassifica) "
             "VALUES (4002, 'B#D.I.A.', 1), (4002, 'S#D.I.A.', 1)");
    // Reloading the lot reads the new origin reasons, switching to classification per tag.
    f->CarregaLote();
    EXPECT_EQ(f->RegistroAbate.anomalias.formaClassificacao, "DIA");
    // In mode 1 F5 toggles the sex finding on and off, leaving the sex itself male.
    f->ProcessaLeitura("F5");
    EXPECT_TRUE(f->RegistroAbate.anomalias.sexo.desclassificado);
    f->ProcessaLeitura("F5");
    EXPECT_FALSE(f->RegistroAbate.anomalias.sexo.desclassificado);
    EXPECT_EQ(f->edtSexo->text(), "M");
    // the sixth animal of a lot of six exhausts it
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) VALUES (90006, 1, current_date, 6, 4002)");
    f->operacaoTela.atalhoAcionado = 1;
    f->ProcessaAtalho();
    // With the sixth record, the count label shows 6 of 6.
    EXPECT_EQ(f->lblDescricaoQtd->text(), "6 - 6");
    EXPECT_EQ(mensagem(), "LOTE ENCERRADO!");
    leitor("200202", pty);
    // Any further read of the exhausted lot is refused and no tag is accepted.
    EXPECT_EQ(mensagem(), "Lote Esgotado !");
    EXPECT_FALSE(f->operacaoTela.leuBrinco);
}

} // namespace
