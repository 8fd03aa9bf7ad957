// The corral reading point driven as its operator drives it: F3, reader
// packets over a pseudo-terminal, the keys and the stored readings.
#include "CurralFixture.h"

using namespace curral;

namespace {

// The query builds one string for all readings in sequence order, joined by spaces. Each reading
// is "sequence:ear tag:result:reasons", with the reasons of its finding rows in row-id order, for
// example "1:999000111:NC:B#D.I.A.". A reading with no findings ends in a bare colon.
const QString kLeiturasOrdem = QStringLiteral(
    "SELECT string_agg(sequencia || ':' || coalesce(numero_brinco, '') || ':' || resultado_classificacao || ':'"
    " || coalesce((SELECT string_agg(motivo_desclassificacao, ',' ORDER BY id_historico_anomalia_curral)"
    "   FROM vanto_pec.historico_anomalia_curral h WHERE h.id_registro_curral = r.id_registro_curral), ''),"
    " ' ' ORDER BY sequencia) FROM vanto_pec.registro_curral r");

TEST_F(Curral, PicksTheLotReadsShortAndWholeNumbersAndStoresTheReading)
{
    abre();
    // The reading date opens set to yesterday, the date of the demo's lot 103.
    EXPECT_EQ(w<QDateEdit>(QStringLiteral("edtDataLeitura"))->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(mensagem(), QString());
    escolheLote(103);
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_EQ(texto("lblDescricaoLote"), QStringLiteral("1"));
    // The quantity label shows readings so far and the lot's heads: "0 - 8" here, "1 - 8" after
    // one confirmation.
    EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("0 - 8"));
    EXPECT_EQ(texto("lblDescricaoDestino"), QStringLiteral("UE"));
    // The sequence label shows the number the next reading will get: 1 here, 2 after the first
    // confirmation.
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("1"));
    EXPECT_FALSE(confirmavel());

    // The six-digit read is the document's national number. It resolves to the whole document
    // 305500001300301, whose sex, age, age in months and breed fill the screen.
    le(QStringLiteral("300301"));
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("305500001300301"));
    EXPECT_EQ(texto("edtSexo"), QStringLiteral("M"));
    EXPECT_EQ(texto("edtIdade"), QStringLiteral("2"));
    EXPECT_EQ(texto("lblDescricaoIdadeMeses"), QStringLiteral("20"));
    EXPECT_EQ(texto("dblkRaca"), QStringLiteral("NELORE"));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK"));
    EXPECT_TRUE(confirmavel());

    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    // The stored row must carry the lot, the document, yesterday's date, the application user, the
    // document's data, "OK" and sequence 1. The next check requires that it wrote no finding row.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_lote_abate || '/' || id_dia || '/' || numero_brinco || '/' ||"
                                   " (data_leitura = current_date - 1) || '/' || (usuario_leitura = '%1') || '/' ||"
                                   " sexo || '/' || id_idade || '/' || id_raca || '/' || idade_meses || '/' ||"
                                   " resultado_classificacao || '/' || sequencia FROM vanto_pec.registro_curral")
                        .arg(testkit::TestDatabase::appUser())),
        QStringLiteral("4004/4031/305500001300301/true/true/M/2/1/20/OK/1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.historico_anomalia_curral")), QStringLiteral("0"));
    EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("1 - 8"));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("2"));

    // the whole number; a 14-character document by its national number at
    // position 8; a 16-character one at 10; a 15-character one read with a
    // leading "0" is found and stored as the document carries it
    const std::pair<const char*, const char*> lidos[] = {
        { "305500001300302", "305500001300302" },
        { "300307", "30550003003071" },
        { "300308", "3055000013003085" },
        { "0305500001300304", "305500001300304" },
    };
    // Every read in the list is confirmed in turn, so the readings take sequences 2 to 5 in list
    // order.
    for (const auto& [lido, numero] : lidos) {
        le(QString::fromLatin1(lido));
        EXPECT_EQ(texto("edtBrinco"), QString::fromLatin1(numero)) << lido;
        EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK")) << lido;
        le(QStringLiteral("900000"));
        EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!")) << lido;
    }
    EXPECT_EQ(valor(kLeiturasOrdem),
        QStringLiteral("1:305500001300301:OK: 2:305500001300302:OK: 3:30550003003071:OK: 4:3055000013003085:OK: "
                       "5:305500001300304:OK:"));
}

// The sex command on a male's document: the field is red only where the
// destination's rule disqualifies; the reading is "NC" with its row either way.
TEST_F(Curral, SexCommandFlagsTheSexAndPaintsItByTheDestinationsRule)
{
    abre();
    const std::pair<int, const char*> casos[] = { { 1, "300301" }, { 0, "300302" } };
    // For each case, the destination's sex rule is set to disqualifying (1) or not (0) before lot
    // 103 is picked again for a fresh document.
    for (const auto& [desclassifica, brinco] : casos) {
        db.admin(QStringLiteral("UPDATE vanto_pec.destino_abate_motivo SET desclassifica = %1"
                                " WHERE id_destino_abate_motivo = 4002")
                     .arg(desclassifica));
        escolheLote(103);
        le(QString::fromLatin1(brinco));
        le(QStringLiteral("S 0002"));
        EXPECT_EQ(texto("edtSexo"), QStringLiteral("F"));
        EXPECT_EQ(vermelho(QStringLiteral("edtSexo")), desclassifica == 1) << desclassifica;
        le(QStringLiteral("900000"));
        // The LIKE pattern ends in the short read, so it finds the stored whole number. In both
        // cases the reading is "F" and "NC" and has one sex row whose own result is "NC".
        EXPECT_EQ(valor(QStringLiteral("SELECT r.sexo || '/' || r.resultado_classificacao || '/' ||"
                                       " string_agg(h.motivo_desclassificacao || h.resultado_classificacao, ',')"
                                       "  FROM vanto_pec.registro_curral r JOIN vanto_pec.historico_anomalia_curral h"
                                       "    ON h.id_registro_curral = r.id_registro_curral"
                                       " WHERE r.numero_brinco LIKE '%%%1' GROUP BY r.sexo, r.resultado_classificacao")
                            .arg(QString::fromLatin1(brinco))),
            QStringLiteral("F/NC/S#D.I.A.NC"))
            << desclassifica;
    }
}

TEST_F(Curral, BreedCommandSelectsByCodeAndAnUnknownCodeLeavesTheBox)
{
    // code 2 is another breed than id 2 (ANGUS, code 25)
    db.admin(QStringLiteral("INSERT INTO vanto_pec.raca (id_raca, codigo_raca, descricao) VALUES (7, 2, 'HEREFORD')"));
    abre();
    escolheLote(103);
    le(QStringLiteral("300301"));
    EXPECT_EQ(texto("dblkRaca"), QStringLiteral("NELORE"));
    le(QStringLiteral("R 0002"));
    // "R 0002" looks up the breed by its code, not by its id. It finds HEREFORD (id 7, code 2),
    // not the breed with id 2.
    EXPECT_EQ(texto("dblkRaca"), QStringLiteral("HEREFORD"));
    EXPECT_FALSE(vermelho(QStringLiteral("dblkRaca"))) << "the origin's breed rule does not disqualify";
    // A code that matches no breed leaves the breed already chosen on screen.
    le(QStringLiteral("R 9999"));
    EXPECT_EQ(texto("dblkRaca"), QStringLiteral("HEREFORD"));
    le(QStringLiteral("I 0003"));
    EXPECT_EQ(texto("edtIdade"), QStringLiteral("3"));
    EXPECT_TRUE(vermelho(QStringLiteral("edtIdade")));
    le(QStringLiteral("900000"));
    // The breed change is stored as a finding even though it was not painted red. It joins the age
    // finding, and the two reasons follow their rows' id order.
    EXPECT_EQ(valor(kLeiturasOrdem), QStringLiteral("1:305500001300301:NC:I#D.I.A.,R#D.I.A."));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_raca || '/' || id_idade FROM vanto_pec.registro_curral")),
        QStringLiteral("7/3"));
}

TEST_F(Curral, EarTagWithoutDocumentSpecialValuesAndReadsTwice)
{
    abre();
    escolheLote(103);
    le(QStringLiteral("999000111"));
    // An ear tag that matches no document is still confirmable. It is stored "NC" with the
    // document reason "B#D.I.A.".
    EXPECT_EQ(mensagem(), QStringLiteral("D.I.A. Não Localizado!"));
    EXPECT_TRUE(vermelho(QStringLiteral("edtBrinco")));
    le(QStringLiteral("900000"));
    // The same ear tag read again on the date is refused and leaves nothing to confirm, so the F12
    // that follows asks for an ear tag.
    le(QStringLiteral("999000111"));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
    EXPECT_FALSE(confirmavel());
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"));

    // the origin's special value, again and again
    for (int i = 0; i < 2; ++i) {
        // "SB" is not refused as already read. Both rounds store it, as sequences 2 and 3.
        le(QStringLiteral("SB"));
        EXPECT_EQ(mensagem(), QStringLiteral("D.I.A. Não Localizado!")) << i;
        le(QStringLiteral("900000"));
        EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!")) << i;
    }
    // a document read twice on the date
    le(QStringLiteral("300305"));
    le(QStringLiteral("900000"));
    // The document stored through its short read is also recognized as read when its whole number
    // is read.
    le(QStringLiteral("305500001300305"));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
    EXPECT_FALSE(confirmavel());
    EXPECT_EQ(valor(kLeiturasOrdem),
        QStringLiteral("1:999000111:NC:B#D.I.A. 2:SB:NC:B#D.I.A. 3:SB:NC:B#D.I.A. 4:305500001300305:OK:"));
}

// A national number resolves only among the company's documents of the
// reading date not read yet: never to another company's or an earlier
// order's 14-character document.
TEST_F(Curral, NationalNumberStaysWithinTheReadingDate)
{
    // The two inserted documents both hold 300309 at position 8 of a 14-character number. One
    // belongs to company 2 on the reading date, and the other to company 1 thirty days earlier.
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate) VALUES"
        "  (4091, 2, current_date - 1), (4092, 1, current_date - 30);"
        "INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES"
        "  (4091, 4091), (4092, 4092);"
        "INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado) VALUES (4091, 'X1', 4091), (4092, 'X2', "
        "4092);"
        "INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo) VALUES"
        "  (4091, 4091, '90550003003091', 'M'), (4092, 4092, '80550003003091', 'M')"));
    abre();
    escolheLote(103);
    le(QStringLiteral("300309"));
    // Neither inserted document matches, so the read stays on screen as read and is treated as an
    // ear tag without a document.
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("300309"));
    EXPECT_EQ(mensagem(), QStringLiteral("D.I.A. Não Localizado!"));
    // a document of the date already read is not taken again by its
    // national number: the lot's document still answers the read
    le(QStringLiteral("900000"));
    le(QStringLiteral("300301"));
    le(QStringLiteral("900000"));
    le(QStringLiteral("300301"));
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("300301"));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
}

TEST_F(Curral, CommandsOfOtherPointsAreRefusedAtTheEarTag)
{
    abre();
    escolheLote(103);
    // Codes of other points, including F12, are refused with a message. They leave nothing to
    // confirm and do not open the date field.
    for (const char* lido : { "F8", "MDFR", "1 0012", "F12" }) {
        le(QString::fromLatin1(lido));
        EXPECT_TRUE(mensagem().startsWith(QStringLiteral("Código não aceito neste ponto"))) << lido;
        EXPECT_FALSE(confirmavel()) << lido;
        EXPECT_FALSE(w("edtDataLeitura")->isEnabled()) << lido;
    }
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"));
    EXPECT_EQ(leituras(), 0);
}

// BUSCAR_SEQ_PISTAGEM = 1: each lot of the date owns a block as long as its
// heads, in lot order; = 0: the date's highest + 1 over every lot.
TEST_F(Curral, ReadingSequenceByLotBlockOrByTheDate)
{
    // Lot 103 gets 30 heads and lot 104 is added with 20 heads, both on yesterday. Block mode is
    // then switched on.
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.lote_abate_curral SET quantidade = 30 WHERE id_lote_abate_curral = 4004;"
        "INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data,"
        "  rastreado, id_destino_abate) VALUES (4005, 4004, 2, 104, current_date - 1, 0, 4002);"
        "INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado,"
        "  curral, quantidade, rastreado) VALUES (4005, 4005, 4004, 'C04', 20, 0);"
        "UPDATE vanto.config_vanto SET buscar_seq_pistagem = 1"));
    abre();
    escolheLote(104);
    // In block mode, lot 104 is second in lot order, so its block starts after lot 103's 30 heads,
    // at 31. It moves to 32 after one reading, while lot 103's block still starts at 1.
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("31"));
    le(QStringLiteral("777000111"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("32"));
    escolheLote(103);
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("1"));

    // by the date: another company's reading of the date counts, one of
    // another date does not
    f->close();
    delete f;
    // In date mode, company 2's reading on the date with sequence 41 counts, while the 99 from two
    // days ago does not. The next sequence is therefore 41 + 1 = 42 for any lot.
    db.admin(QStringLiteral(
        "UPDATE vanto.config_vanto SET buscar_seq_pistagem = 0;"
        "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
        "  VALUES (4090, 2, current_date - 1);"
        "INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data)"
        "  VALUES (4090, 4090, 1, 901, current_date - 1);"
        "INSERT INTO vanto_pec.registro_curral (id_registro_curral, id_lote_abate, numero_brinco, data_leitura,"
        "  resultado_classificacao, sequencia) VALUES"
        "  (9001, 4090, 'OUTRA', current_date - 1, 'OK', 41), (9002, 4002, 'ONTEM', current_date - 2, 'OK', 99)"));
    abre();
    escolheLote(104);
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("42"));
    le(QStringLiteral("777000222"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT sequencia FROM vanto_pec.registro_curral WHERE numero_brinco = '777000222'")),
        QStringLiteral("42"));
}

TEST_F(Curral, LastHeadClosesTheLot)
{
    // With two heads, the second confirmation fills the lot.
    db.admin(QStringLiteral("UPDATE vanto_pec.lote_abate_curral SET quantidade = 2 WHERE id_lote_abate_curral = 4004"));
    abre();
    escolheLote(103);
    le(QStringLiteral("300301"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    le(QStringLiteral("300302"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("LOTE ENCERRADO!"));
    EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("2 - 2"));
    le(QStringLiteral("300303"));
    // Once the lot is full, a new ear tag is refused before it can be confirmed, and only the two
    // readings stay stored.
    EXPECT_EQ(mensagem(), QStringLiteral("Lote Esgotado !"));
    EXPECT_FALSE(confirmavel());
    EXPECT_EQ(leituras(), 2);
}

// A save the database refuses: the warning box, shown once the reading
// date's lock is gone, and the animal still on screen for another try.
TEST_F(Curral, RefusedSaveShowsTheWarningAfterTheTransaction)
{
    // The NOT VALID check leaves existing rows unchecked but rejects every new reading, since
    // every sequence is at least 1.
    db.admin(QStringLiteral(
        "ALTER TABLE vanto_pec.registro_curral ADD CONSTRAINT sem_leitura CHECK (sequencia < 0) NOT VALID"));
    abre();
    escolheLote(103);
    le(QStringLiteral("300301"));
    QString travas;
    // While the warning box is open, the hook counts the advisory locks held in this database.
    naCaixa = [&] {
        travas = valor(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database ="
                                      " (SELECT oid FROM pg_database WHERE datname = current_database())"));
    };
    le(QStringLiteral("900000"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Problemas ao salvar dados.\r"))) << caixas[0].toStdString();
    EXPECT_EQ(travas, QStringLiteral("0")) << "the box waits for the operator with no lock held";
    EXPECT_EQ(leituras(), 0);

    // Once the constraint is dropped, the same ear tag is read and confirmed normally. This shows
    // the refused save left no reading and no lock behind.
    db.admin(QStringLiteral("ALTER TABLE vanto_pec.registro_curral DROP CONSTRAINT sem_leitura"));
    le(QStringLiteral("300301"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(leituras(), 1);
}

// F8 opens the date; Enter in it starts over without a lot on that date.
TEST_F(Curral, NewReadingDateStartsOver)
{
    abre();
    escolheLote(103);
    tecla(Qt::Key_F8);
    EXPECT_TRUE(w("edtDataLeitura")->isEnabled());
    EXPECT_EQ(tela.foco(), QStringLiteral("edtDataLeitura"));
    // Enter on the unchanged date starts over, clearing the picked lot to "?".
    tecla(Qt::Key_Return);
    EXPECT_FALSE(w("edtDataLeitura")->isEnabled());
    EXPECT_EQ(texto("lblDescricaoLote"), QStringLiteral("?"));
    le(QStringLiteral("300301"));
    // An ear tag read with no lot picked is ignored, and F2 then asks for a lot.
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("?")) << "no ear tag without a lot";
    tecla(Qt::Key_F2);
    EXPECT_EQ(mensagem(), QStringLiteral("Selecione o Lote para informar o Brinco!"));
}

} // namespace
