// Reads of the older identification station: documents on the reader and
// typed, the special values by the lot's tracing, the chute's answer, a
// code without document waiting for F9, and the typed sequence (F6).
#include "IdentificacaoFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace ident {

TEST_F(Identificacao, AReaderPacketRecordsTheLotsDocumentOnceAndSpecialValuesFollowTheLotsTracing)
{
    abre();
    EXPECT_TRUE(tela.w<QLineEdit>("EditDIA")->isReadOnly()); // the reader is open
    EXPECT_EQ(tela.w<QGroupBox>("GroupBoxLote")->title(), "<F3> Lote");
    le(QStringLiteral("105500001100101"));
    EXPECT_EQ(mensagem(), "Lote Não Selecionado");
    EXPECT_EQ(registros(), "");

    escolheLote(101);
    EXPECT_EQ(texto("lblLote"), "101");
    EXPECT_EQ(texto("lblDestino"), "UE");
    EXPECT_EQ(texto("lblQtde"), "-");
    le(QStringLiteral("105500001100101"));
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_EQ(valor("SELECT data_abate::date = current_date AND codigo_empresa = 1 AND sequencia_abate = 1"
                    " AND id_dia = 4001 AND id_lote_abate = 4001 AND manual = 0 AND numero_brinco IS NULL"
                    " FROM vanto_pec.registro_abate WHERE data_abate = current_date"),
        "t");
    EXPECT_EQ(texto("EditSequencia"), "1");
    EXPECT_EQ(texto("lblQtde"), "1 de 10");
    auto* dias = tela.w<QTableView>("DBGrid1")->model();
    EXPECT_EQ(dias->rowCount(), 9);
    EXPECT_EQ(dias->index(0, 0).data().toString(), "105500001100102");

    le(QStringLiteral("105500001100101"));
    EXPECT_EQ(mensagem(), "Brinco já foi lido");
    EXPECT_EQ(registros(), "1:4001:4001:0");

    // a document of a disqualified transit document; a 16-character read
    // with the leading "0" is the stored 15-character document
    le(QStringLiteral("105500001100109"));
    EXPECT_EQ(mensagem(), "Desclassificado: AB");
    le(QStringLiteral("0105500001100102"));
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_EQ(registros(), "1:4001:4001:0 2:4009:4001:0 3:4002:4001:0");

    // the lot that is not traced takes only "NR" and "SB-EX"
    escolheLote(102);
    EXPECT_EQ(texto("lblLote"), "102");
    le(QStringLiteral("SB "));
    EXPECT_EQ(mensagem(), "Lote Não Rastreado! Informe NR ou SB-EX");
    le(QStringLiteral("205500001200201"));
    EXPECT_EQ(mensagem(), "Lote Não Rastreado! Informe NR ou SB-EX");
    le(QStringLiteral("SB-EX"));
    EXPECT_EQ(mensagem(), "Animal sem Brinco - Exportável!");
    le(QStringLiteral("NR 123"));
    EXPECT_EQ(mensagem(), "Animal Não Rastreado!");
    // special values are never "already read"
    le(QStringLiteral("NR"));
    EXPECT_EQ(mensagem(), "Animal Não Rastreado!");
    EXPECT_EQ(registros(), "1:4001:4001:0 2:4009:4001:0 3:4002:4001:0 4:SB-EX:4002:0 5:NR:4002:0 6:NR:4002:0");
    EXPECT_EQ(texto("lblQtde"), "3 de 6");
}

TEST_F(Identificacao, TypedCodesInManualModeAreRecordedAsManualAndTheNationalNumberPrefersTheLot)
{
    // another order of the day holds a document with the same national number
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia) VALUES (3999, 4002, '305500001100103')"));
    abre();
    escolheLote(101);
    tela.tecla(Qt::Key_F2);
    EXPECT_FALSE(tela.w<QLineEdit>("EditDIA")->isReadOnly());
    EXPECT_EQ(tela.foco(), "EditDIA");
    tela.digita(QStringLiteral("100103"));
    tela.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagem(), "Brinco OK");
    // manual mode ends with the record
    EXPECT_FALSE(tela.w<QCheckBox>("CheckBoxManual")->isChecked());
    EXPECT_TRUE(tela.w<QLineEdit>("EditDIA")->isReadOnly());

    tela.tecla(Qt::Key_F2);
    tela.tecla(Qt::Key_A, Qt::ControlModifier); // over the last code
    tela.digita(QStringLiteral("105500001100104"));
    tela.tecla(Qt::Key_F9); // F9 without a read waiting is Enter
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_EQ(registros(), "1:4003:4001:1 2:4004:4001:1");
}

TEST_F(Identificacao, TheChuteAnswerDisqualifiesOrClassifiesTheLastRecord)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET utiliza_classificacao_canaleta = 1"));
    abre();
    escolheLote(101);
    le(QStringLiteral("105500001100101"));
    EXPECT_EQ(mensagem(), "     Brinco Ok! Desclassifica o Animal?      Tecle <F5> para Sim ou <F7> para Não");
    // while the answer is awaited reads and the lot picker wait too
    le(QStringLiteral("105500001100102"));
    tela.tecla(Qt::Key_F3);
    EXPECT_EQ(ui::Prompter::history().size(), 1u);
    tela.tecla(Qt::Key_F5);
    EXPECT_EQ(mensagem(), "DESCLASSIFICADO !!!");
    EXPECT_EQ(texto("EditDIA"), "");

    le(QStringLiteral("105500001100102"));
    tela.tecla(Qt::Key_F7);
    EXPECT_EQ(mensagem(), "CLASSIFICADO !!!");
    EXPECT_EQ(valor("SELECT string_agg(id_dia || ':' || resultado_classificacao || ':' ||"
                    " coalesce(motivo_desclassificacao, '-') || ':' || classificou_canaleta, ' ' ORDER BY id_dia)"
                    " FROM vanto_pec.registro_abate WHERE data_abate = current_date"),
        "4001:NR:DC:1 4002:EX:-:1");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.historico_anomalia h JOIN vanto_pec.registro_abate r"
                    " ON r.id_registro_abate = h.id_registro_abate WHERE r.data_abate = current_date"),
        "0");
    // F5 with no answer awaited changes nothing
    tela.tecla(Qt::Key_F5);
    EXPECT_EQ(mensagem(), "CLASSIFICADO !!!");
}

TEST_F(Identificacao, ACodeWithoutDocumentWaitsForF9AndAnotherReadDropsIt)
{
    abre();
    escolheLote(101);
    le(QStringLiteral("BR999888"));
    EXPECT_EQ(mensagem(), "D.I.A. Não Localizado! <F9> Confirma");
    EXPECT_EQ(registros(), "");
    le(QStringLiteral("105500001100101")); // takes sequence 1 meanwhile
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(registros(), "1:4001:4001:0"); // the waiting read was dropped

    // another station records sequence 2 while the code waits: F9 takes 3
    le(QStringLiteral("BR999888"));
    db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                            " sequencia_abate, id_dia, id_lote_abate, manual)"
                            " VALUES (nextval('vanto_pec.sq_registro_abate'), 1, current_date, 2, 4005, 4001, 0)"));
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(mensagem(), "D.I.A. Não Localizado!");
    EXPECT_EQ(texto("EditSequencia"), "3");
    EXPECT_EQ(registros(), "1:4001:4001:0 2:4005:4001:0 3:BR999888:4001:1");
    // the ear tag is recorded now
    le(QStringLiteral("BR999888"));
    EXPECT_EQ(mensagem(), "Brinco já foi lido");
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE data_abate = current_date"), "3");
}

TEST_F(Identificacao, ATypedSequenceMustBeAboveEverySequenceReadToday)
{
    abre();
    escolheLote(101);
    le(QStringLiteral("105500001100101"));
    le(QStringLiteral("105500001100102"));
    struct Caso {
        double informada;
        const char* mensagem;
    };
    const Caso casos[] = {
        { 1, "Existe uma sequência lida maior que a informada (1). Neste caso, a próxima seq. será a 3." },
        { 2, "Existe uma sequência lida maior que a informada (2). Neste caso, a próxima seq. será a 3." },
        { 7, "Próxima sequência será a 7." },
    };
    for (const Caso& c : casos) {
        sequencia = c.informada;
        tela.tecla(Qt::Key_F6);
        EXPECT_EQ(mensagem(), c.mensagem) << c.informada;
    }
    le(QStringLiteral("105500001100103"));
    le(QStringLiteral("105500001100104"));
    EXPECT_EQ(registros(), "1:4001:4001:0 2:4002:4001:0 7:4003:4001:0 8:4004:4001:0");

    // a refused sequence is dropped: the next read counts on
    sequencia = 8;
    tela.tecla(Qt::Key_F6);
    le(QStringLiteral("105500001100106"));
    EXPECT_EQ(texto("EditSequencia"), "9");

    // without the parameter F6 does nothing
    db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET permite_alterar_seq_abate = 0"));
    f->close();
    delete f;
    abre();
    EXPECT_FALSE(tela.visivel("b_AlteraSeq"));
    const auto antes = ui::Prompter::history().size();
    tela.tecla(Qt::Key_F6);
    EXPECT_EQ(ui::Prompter::history().size(), antes);
}

} // namespace ident
