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
    tecla(Qt::Key_F2);
    ASSERT_EQ(tela.foco(), "edtBrinco");
    tela.digita("12A");
    tecla(Qt::Key_Return);
    EXPECT_EQ(mensagem(), "NÚMERO DO BRINCO INVÁLIDO!");
    EXPECT_FALSE(confirmavel());
    tecla(Qt::Key_A, Qt::ControlModifier); // typed over
    tela.digita("105500001100105");
    tecla(Qt::Key_Return);
    EXPECT_TRUE(confirmavel());
    // the document is disqualified for AB, which the origin UE disqualifies
    EXPECT_EQ(mensagem(), "ABSCESSO");
    // a function key in the box goes on to that field
    tecla(Qt::Key_F6);
    EXPECT_EQ(estado(), 117);
    EXPECT_EQ(tela.foco(), "edtIdade");
    // confirmed: typed by hand, not traceable, with the finding the
    // documents carry
    tecla(Qt::Key_F12);
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(
        valor("SELECT manual || '|' || resultado_classificacao FROM vanto_pec.registro_abate WHERE id_dia = 4005"),
        "1|NE");
    EXPECT_EQ(valor("SELECT string_agg(h.motivo_desclassificacao || ':' || h.resultado_classificacao || ':' || "
                    "h.ponto_controle, ',') FROM vanto_pec.historico_anomalia h JOIN vanto_pec.registro_abate r "
                    "ON r.id_registro_abate = h.id_registro_abate WHERE r.id_dia = 4005"),
        "AB:NE:CUR");
}

TEST_F(Ponto1, BadgeReadAtThisPoint)
{
    db.admin("UPDATE vanto_pec.parametros SET ponto_leitura_cracha_pistagem = 1, metodo_identifica_animal_abate = 'C'");
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate, cracha) VALUES (90001, 1, current_date, 1, 4001, '0001')");
    abre();
    EXPECT_EQ(texto("lblCracha"), "Crachá");
    EXPECT_TRUE(w("edtCracha")->isEnabled());
    escolheLote(101);
    leitor("100104", pty);
    EXPECT_EQ(estado(), 115); // the badge is next
    EXPECT_FALSE(w("btnConfirma")->isEnabled());
    leitor("0001", pty);
    EXPECT_EQ(mensagem(),
        QStringLiteral("Crachá já lido nesta data de abate (%1) !").arg(QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_FALSE(confirmavel());
    leitor("0002", pty);
    EXPECT_EQ(estado(), 116);
    EXPECT_TRUE(confirmavel());
    le("900000");
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(valor("SELECT cracha FROM vanto_pec.registro_abate WHERE id_dia = 4004"), "0002");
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
    leitor("200205", pty); // a female: the third of the lot
    EXPECT_EQ(texto("edtSexo"), "F");
    EXPECT_TRUE(vermelho("edtSexo"));
    le("S1"); // a male: the first of four
    EXPECT_FALSE(vermelho("edtSexo"));
}

TEST_F(Ponto1, NationalNumberOnTwoDocumentsOfTheLatestDateIsRefused)
{
    db.admin("INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses) VALUES "
             "(4101, 4001, '1055000017777770', 'M', 20), (4102, 4002, '2055000027777771', 'M', 20)");
    abre();
    escolheLote(101);
    leitor("777777", pty);
    EXPECT_EQ(avisosVistos,
        QStringList { "Operação não permitida! \rIdentificado mais de um brinco com o número "
                      "informado.\rInforme o brinco inteiro." });
    EXPECT_FALSE(confirmavel());
    EXPECT_EQ(texto("edtBrinco"), "?");
    // read whole, the 16-character number with a leading zero loses it
    db.admin("UPDATE vanto_pec.dia SET numero_dia = '1055000017777770' WHERE id_dia = 4102;"
             "UPDATE vanto_pec.dia SET numero_dia = '0105500001777777' WHERE id_dia = 4101");
    leitor("0105500001777777", pty);
    EXPECT_EQ(texto("edtBrinco"), "105500001777777");
}

TEST_F(Ponto1, NextAnimalAfterAnAnimalWithoutEarTagKeepsItsData)
{
    abre();
    escolheLote(101);
    le("SB ");
    le("S2");
    le("I 0003");
    le("R 0025");
    ASSERT_EQ(texto("edtSexo"), "F");
    // confirmed, the screen goes on to the next animal
    le("900000");
    ASSERT_EQ(db.adminValue("SELECT count(*) FROM vanto_pec.registro_abate WHERE numero_brinco = 'SB'"), "1")
        << mensagem().toStdString() << " " << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(estado(), 113);
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(texto("edtSexo"), "F");
    EXPECT_EQ(texto("edtIdade"), "3");
    le("SB ");
    le("900000"); // the kept data are the record's
    EXPECT_EQ(valor("SELECT string_agg(sexo, ',' ORDER BY sequencia_abate) FROM vanto_pec.registro_abate "
                    "WHERE numero_brinco = 'SB'"),
        "F,F");

    // unless the company clears them
    db.admin("UPDATE vanto_pec.parametros SET limpa_brinco_primeiro_ponto = 1");
    reabre();
    escolheLote(101);
    le("SB ");
    EXPECT_EQ(texto("edtSexo"), "");
}

TEST_F(Ponto1, ExhaustedLotAndModeOneSwitches)
{
    db.admin("UPDATE vanto_pec.parametros SET modo_desclassificacao_pistagem = 1");
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, "
             "id_lote_abate) SELECT 90000 + g, 1, current_date, g, 4002 FROM generate_series(1, 5) g");
    abre();
    escolheLote(102);
    leitor("200201", pty);
    EXPECT_EQ(texto("edtSexo"), "M");
    EXPECT_FALSE(vermelho("edtSexo"));
    // mode 1: each activation switches the finding (lot 102 is per transit
    // document unless the origin lists B#D.I.A.)
    db.admin("INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao, desclassifica) "
             "VALUES (4002, 'B#D.I.A.', 1), (4002, 'S#D.I.A.', 1)");
    escolheLote(102);
    le("200201");
    const bool antes = vermelho("edtSexo");
    le("F5");
    EXPECT_NE(vermelho("edtSexo"), antes);
    le("F5");
    EXPECT_EQ(vermelho("edtSexo"), antes);
    EXPECT_EQ(texto("edtSexo"), "M");
    // the sixth animal of a lot of six, confirmed, exhausts it
    le("900000");
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(texto("lblDescricaoQtd"), "6 - 6");
    leitor("200202", pty);
    EXPECT_EQ(mensagem(), "Lote Esgotado !");
    EXPECT_FALSE(confirmavel());
}

} // namespace
