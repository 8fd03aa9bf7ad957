// The records of a lot: what the rights allow from the first show, a
// destination change (its reasons, the weighing, the closed lot, an
// inactive destination), a save that loses its backend at any statement,
// the delete of ticked records, the sequence moves, and the detail keeping
// the company and date of the list it came from.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionDisplay.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QDateEdit>
#include <QToolButton>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

// The exact text of the closed-lot refusal. The test compares it whole against script.texts(), so
// any change to the wording makes that test fail.
const QString kEncerrado = QStringLiteral("Atenção! Não é possível alterar o Destino em Lotes com Abate Encerrado!");

// Helpers that open a list and then the detail of one of its lots through B_Altera, move to or
// tick a record, and read back the stored destination, anomalies and weighing. Each test makes its
// assertions against those stored values.
class Detalhe : public TelaManutencaoTest {
protected:
    // Each call opens a new list and returns the global F_ManutencaoBrincos. In the two-list test,
    // two calls give two distinct screens, which that test asserts.
    TF_ManutencaoBrincos& lista()
    {
        Ex_F_ManutencaoBrincos(nullptr, false);
        // the list's own warning about the open traced lot 101
        script.messages.clear();
        return *F_ManutencaoBrincos;
    }
    // Opens the detail of `lote` from `l` and runs `passos` in it.
    void detalhe(TF_ManutencaoBrincos& l, int lote, std::function<void(TF_ManutencaoBrincosDetalhe&)> passos)
    {
        // B_Altera opens the detail of the current row, so the lot must be located first. If it is
        // not found, the ASSERT returns only from this helper, and the missing dialog is not
        // checked.
        ASSERT_TRUE(l.Main_CDS->Locate(QStringLiteral("ID_LOTE_ABATE"), lote));
        bool aberto = false;
        // The modal detail is routed to `passos` while it is shown, and the dialog result is 0.
        // `aberto` proves that the dialog did appear rather than the click doing nothing.
        script.dialog = [&](QDialog& w) {
            aberto = true;
            // A dynamic_cast to a reference throws std::bad_cast if the dialog shown is of any
            // other class.
            passos(dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w));
            return 0;
        };
        child<QToolButton>(&l, "B_Altera")->click();
        // The handler is reset because it captures `aberto` and `passos` by reference, and both
        // die when this helper returns.
        script.dialog = {};
        EXPECT_TRUE(aberto);
    }
    // This overload opens a fresh list for every detail.
    void detalhe(int lote, std::function<void(TF_ManutencaoBrincosDetalhe&)> passos)
    {
        detalhe(lista(), lote, std::move(passos));
    }
    static void posiciona(TF_ManutencaoBrincosDetalhe& d, int registro)
    {
        ASSERT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), registro));
    }
    static void marca(TF_ManutencaoBrincosDetalhe& d, int registro)
    {
        posiciona(d, registro);
        // A tick is ETIQUETA set to 1 on the current record. The delete test shows that it sends
        // no SQL.
        altera(d, "ETIQUETA", 1);
    }
    // Rows are joined as reason:result:point:band, comma-separated and ordered by reason, e.g.
    // "FR:NE:FIN:AB". No rows reads as empty, as the "1|1|" expected in the all-or-nothing test
    // shows.
    QString anomalias(int registro) const
    {
        return valor(QStringLiteral("SELECT string_agg(motivo_desclassificacao || ':' || resultado_classificacao || ':'"
                                    " || ponto_controle || ':' || banda, ',' ORDER BY motivo_desclassificacao)"
                                    "  FROM vanto_pec.historico_anomalia WHERE id_registro_abate = %1")
                         .arg(registro));
    }
    QString destino(int registro) const
    {
        return valor(QStringLiteral("SELECT id_tipificacao FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                         .arg(registro));
    }
    // Weighing 4101 follows record 4104's destination in every test here, so this reads the
    // weighing linked to 4104.
    QString pesagem() const
    {
        return valor("SELECT id_tipificacao_gado FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 4101");
    }
};

TEST_F(Detalhe, TheRightsGovernEditingAndTheButtonsFromTheFirstShow)
{
    // visualiza, reimprime and reorganiza go to direitos(), with -1 standing for no employee row.
    // edita covers editing, delete, the ETIQUETA column, the width and the four selection buttons.
    // setas covers the two sequence arrows.
    struct Caso {
        int visualiza, reimprime, reorganiza;
        bool edita, setas;
    };
    const Caso casos[] = {
        { -1, 0, 0, false, false }, // no employee row
        { 1, 0, 0, true, false }, // view
        { 1, 0, 1, true, true }, // view and reorganise
        { 0, 1, 0, false, false }, // reprint only
    };
    for (const Caso& c : casos) {
        // The three rights are streamed with no separator, so the first case traces as "-100".
        SCOPED_TRACE(testing::Message() << c.visualiza << c.reimprime << c.reorganiza);
        direitos(c.visualiza, c.reimprime, c.reorganiza);
        detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
            EXPECT_EQ(d.cds_Brincos->RecordCount(), 6);
            EXPECT_EQ(d.DTVGta->editable(), c.edita);
            EXPECT_EQ(d.DTVGta->allowDelete(), c.edita);
            EXPECT_EQ(!d.DTVGta->isColumnHidden(d.DTVGta->columnIndex("ETIQUETA")), c.edita);
            // An editable detail is shown 90 wider: 1000 against 910.
            EXPECT_EQ(d.width(), c.edita ? 1000 : 910);
            EXPECT_EQ(!child<QToolButton>(&d, "b_AdiantaSeq")->isHidden(), c.setas);
            EXPECT_EQ(!child<QToolButton>(&d, "b_RetardaSeq")->isHidden(), c.setas);
            for (const char* b : { "b_Exclui", "b_SelecionarTodos", "b_DesmarcarTodos", "b_InverterSelecao" })
                EXPECT_EQ(!child<QToolButton>(&d, b)->isHidden(), c.edita) << b;
        });
        // Screens are closed between cases so that each case opens its list and detail under its
        // own rights.
        fechaTelas();
    }
}

TEST_F(Detalhe, ASaveAfterTheRightIsRevokedWritesNothing)
{
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        // The rights change after the detail is already open. The refusal therefore has to come
        // from a check at save time, not from how the detail was first shown.
        direitos(0, 1, 1);
        altera(d, "SEXO", "F");
        EXPECT_TRUE(script.texts().last().startsWith("O usuário não tem mais permissão"))
            << script.texts().last().toStdString();
        // The refused save leaves the record in Edit, so it is cancelled before the arrow click.
        // The click must then move nothing, and sequence 901 stays.
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Edit);
        d.cds_Brincos->Cancel();
        // nor a delete, nor a sequence move
        child<QToolButton>(&d, "b_AdiantaSeq")->click();
    });
    EXPECT_EQ(valor("SELECT sexo FROM vanto_pec.registro_abate WHERE id_registro_abate = 4101"), "M");
    EXPECT_EQ(valor("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 4101"), "901");
}

// Band A's destination changes: the old destination's reason goes from
// every band, the new one's condemning reason comes as "NE" for the whole
// carcass, and the weighing takes the new destination.
TEST_F(Detalhe, ADestinationChangeMovesItsReasonsAndTheWeighingFollows)
{
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        // With per-band disqualification off, the destination column reads plain "Destino" and the
        // band-B column is hidden. Compare the per-band test.
        EXPECT_EQ(d.DTVGta->gridColumns().at(d.DTVGta->columnIndex("ID_TIPIFICACAO")).caption, "Destino");
        EXPECT_TRUE(d.DTVGta->isColumnHidden(d.DTVGta->columnIndex("ID_TIPIFICACAO_B")));
        posiciona(d, 4103);
        altera(d, "ID_TIPIFICACAO", 3);
        // Browse right after altera shows that the post went through. A refusal would leave Edit
        // or show a message.
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Browse);
        posiciona(d, 4104);
        altera(d, "ID_TIPIFICACAO", 4001);
    });
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(destino(4103), "3");
    // Record 4103's old reason is gone, and the new destination 3 brings FR as NE on the whole
    // carcass (band AB).
    EXPECT_EQ(anomalias(4103), "FR:NE:FIN:AB");
    EXPECT_EQ(destino(4104), "4001");
    EXPECT_EQ(anomalias(4104), "AB:NE:FIN:AB");
    // Only 4104's change reaches weighing 4101, which now carries destination 4001.
    EXPECT_EQ(pesagem(), "4001");
    EXPECT_EQ(valor("SELECT manual FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 4104"), "1");
}

TEST_F(Detalhe, WithPerBandDisqualificationOnlyTheBandsOwnReasonGoes)
{
    // Company 1 switches to per-band disqualification. 4103's existing reason is put on band A,
    // and an AB reason is added on band B. The change must then replace only band A's reason:
    // "AB:NE:FIN:B,FR:NE:FIN:A".
    database.admin("UPDATE vanto_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 1;"
                   "UPDATE vanto_pec.historico_anomalia SET banda = 'A' WHERE id_registro_abate = 4103;"
                   "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                   " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4103, 'NE', 'AB', 'FIN', 'B')");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        EXPECT_EQ(d.DTVGta->gridColumns().at(d.DTVGta->columnIndex("ID_TIPIFICACAO")).caption, "Destino Banda A");
        EXPECT_FALSE(d.DTVGta->isColumnHidden(d.DTVGta->columnIndex("ID_TIPIFICACAO_B")));
        posiciona(d, 4103);
        altera(d, "ID_TIPIFICACAO", 3);
    });
    EXPECT_EQ(anomalias(4103), "AB:NE:FIN:B,FR:NE:FIN:A");
}

TEST_F(Detalhe, ADestinationChangeIsRefusedOnAClosedLotAndForAnInactiveDestination)
{
    // Lot 4003 has its slaughter closed: the destination stays 2 and the typed edit is left open.
    detalhe(4003, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4121);
        altera(d, "ID_TIPIFICACAO", 1);
        EXPECT_EQ(script.texts(), QStringList { kEncerrado });
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Edit) << "the edit stays open";
        d.cds_Brincos->Cancel();
    });
    EXPECT_EQ(destino(4121), "2");

    script.messages.clear();
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4104);
        altera(d, "ID_TIPIFICACAO", 4002);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].title, ".:: Erro ::.");
        EXPECT_EQ(script.messages[0].text, "O Destino está inativo. Verifique");
        // Unlike the closed lot, an inactive destination cancels the edit. The field returns to 1,
        // and the record and the weighing stay at 1.
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Browse) << "the edit is cancelled";
        EXPECT_EQ(d.cds_Brincos->FieldByName("ID_TIPIFICACAO")->AsInteger(), 1);
    });
    EXPECT_EQ(destino(4104), "1");
    EXPECT_EQ(pesagem(), "1");
}

// The backend ends just before each statement of a destination change: the
// save is whole or absent, and when absent the record is still in edit
// with the new destination.
TEST_F(Detalhe, ASaveThatLosesItsBackendAtAnyStatementIsAllOrNothing)
{
    // This is the connection the screens use. Its trace lists every statement sent, so a full save
    // is recorded first to learn how many statements the loop must cover.
    db::Connection& c = *shell::Global_Library->DBXConnection;
    // Puts record 4104, its weighing and its anomalies back to destination 1 before each round.
    const QString restaura
        = QStringLiteral("UPDATE vanto_pec.registro_abate SET id_tipificacao = 1 WHERE id_registro_abate = 4104;"
                         "UPDATE vanto_pec.carcaca_pesagem SET id_tipificacao_gado = 1 WHERE id_carcaca_pesagem = 4101;"
                         "DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 4104");
    QStringList enviados;
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4104);
        d.cds_Brincos->Edit();
        d.cds_Brincos->FieldByName("ID_TIPIFICACAO")->SetValue(4001);
        c.setTrace([&](const QString& sql) { enviados << sql; });
        d.cds_Brincos->Post();
        c.setTrace({});
    });
    ASSERT_EQ(destino(4104), "4001");
    const int total = enviados.size();
    ASSERT_GE(total, 8);

    // Round k ends the backend just before statement k of the save. Post may throw, and the
    // exception is swallowed, so the outcome is judged only by the dataset state and the stored
    // rows.
    for (int k = 0; k < total; ++k) {
        database.admin(restaura);
        script.messages.clear();
        bool emEdicao = false;
        QVariant digitado;
        detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
            posiciona(d, 4104);
            d.cds_Brincos->Edit();
            d.cds_Brincos->FieldByName("ID_TIPIFICACAO")->SetValue(4001);
            database.endBackendAtStatement(c, k);
            try {
                d.cds_Brincos->Post();
            } catch (const std::exception&) {
            }
            database.endBackendAtStatement(c, -1);
            // The edit state and the typed value are read before Cancel, which would discard the
            // typed 4001.
            emEdicao = d.cds_Brincos->State() == db::DataSetState::Edit;
            digitado = d.cds_Brincos->FieldByName("ID_TIPIFICACAO")->Value();
            if (emEdicao)
                d.cds_Brincos->Cancel();
        });
        const QString estado = destino(4104) + "|" + pesagem() + "|" + anomalias(4104);
        // Only two outcomes pass. Either the record is still in edit with 4001 typed and nothing
        // is stored ("1|1|"), or the whole save is stored. Any partial write fails both branches.
        if (emEdicao) {
            EXPECT_EQ(estado, "1|1|") << "statement " << k << ": " << enviados.value(k).toStdString();
            EXPECT_EQ(digitado.toInt(), 4001) << "statement " << k;
        } else {
            EXPECT_EQ(estado, "4001|4001|AB:NE:FIN:AB") << "statement " << k << ": " << enviados.value(k).toStdString();
        }
    }
    database.expectEndedAtEach(total);
}

// Ticks write nothing; the delete takes the ticked records by id (one
// without a badge, two sharing one) with their rows, and nothing else; a
// weighed record among them refuses the whole delete.
TEST_F(Detalhe, DeletesTheTickedRecordsWithTheirRowsAndRefusesAWeighedOne)
{
    // The other records are listed before the delete. Afterwards, the table must hold exactly
    // these, so nothing else may be removed.
    database.admin("UPDATE vanto_pec.registro_abate SET cracha = '7/1' WHERE id_registro_abate = 4102");
    const QString outros = valor(
        "SELECT string_agg(id_registro_abate::text, ',' ORDER BY id_registro_abate) FROM vanto_pec.registro_abate"
        " WHERE id_registro_abate NOT IN (4101, 4102, 4105)");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        db::Connection& c = *shell::Global_Library->DBXConnection;
        // moving to a record reads its lower tabs; the tick itself sends nothing
        QStringList enviados;
        // The trace is switched on only around each tick, because positioning reads the record's
        // lower tabs and would add statements.
        for (int r : { 4105, 4101, 4102 }) {
            posiciona(d, r);
            c.setTrace([&](const QString& sql) { enviados << sql; });
            altera(d, "ETIQUETA", 1);
            c.setTrace({});
        }
        EXPECT_TRUE(enviados.isEmpty()) << enviados.join('|').toStdString();

        // with the weighed 4104 ticked too: nothing goes
        marca(d, 4104);
        script.answers << ui::mrYes;
        child<QToolButton>(&d, "b_Exclui")->click();
        EXPECT_EQ(script.texts().last(),
            "Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo programa de pesagem!");
        EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001"), "6");

        posiciona(d, 4104);
        altera(d, "ETIQUETA", 0);
        script.answers << ui::mrYes;
        child<QToolButton>(&d, "b_Exclui")->click();
        // Unticking 4104 lets the delete go through: 6 records less the three ticked leaves 3.
        EXPECT_EQ(d.cds_Brincos->RecordCount(), 3);
    });
    EXPECT_EQ(
        valor(
            "SELECT string_agg(id_registro_abate::text, ',' ORDER BY id_registro_abate) FROM vanto_pec.registro_abate"),
        outros);
    EXPECT_EQ(
        valor("SELECT count(*) FROM vanto_pec.historico_anomalia WHERE id_registro_abate IN (4101, 4102, 4105)"), "0");
    // The anomaly of record 4103, which was not ticked, is untouched.
    EXPECT_EQ(anomalias(4103), "AB:NE:FIN:AB");

    // nothing ticked
    script.messages.clear();
    // With no ticks, the delete answers with a message instead of deleting.
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        script.answers << ui::mrYes;
        child<QToolButton>(&d, "b_Exclui")->click();
    });
    EXPECT_EQ(script.texts().last(), "É necessário selecionar o(s) registro(s) que deseja excluir");
}

TEST_F(Detalhe, AdvanceAndDelaySwapTheRecordWithItsNeighbourInTheLot)
{
    // Lists the lot as id:sequence, ordered by sequence.
    auto seq = [&] {
        return valor("SELECT string_agg(id_registro_abate || ':' || sequencia_abate, ',' ORDER BY sequencia_abate)"
                     "  FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001");
    };
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4103);
        child<QToolButton>(&d, "b_AdiantaSeq")->click();
        // The advance swaps numbers with the previous record, 4102 at 902. 4103 takes 902 and 4102
        // takes 904, and the gaps at 903 and 906 remain.
        EXPECT_EQ(seq(), "4101:901,4103:902,4102:904,4104:905,4105:907,4106:908");
        EXPECT_EQ(d.cds_Brincos->FieldByName("ID_REGISTRO_ABATE")->AsInteger(), 4103) << "the record stays current";
        child<QToolButton>(&d, "b_RetardaSeq")->click();
        child<QToolButton>(&d, "b_RetardaSeq")->click();
        // The first delay swaps 4103 back to 904. The second swaps it with 4104, so 4104 takes 904
        // and 4103 takes 905.
        EXPECT_EQ(seq(), "4101:901,4102:902,4104:904,4103:905,4105:907,4106:908");
        posiciona(d, 4106);
        child<QToolButton>(&d, "b_RetardaSeq")->click();
    });
    EXPECT_EQ(seq(), "4101:901,4102:902,4104:904,4103:905,4105:907,4106:908") << "the last stays last";
    EXPECT_EQ(
        valor("SELECT count(*) FROM vanto_pec.historico_seq_registro_abate WHERE reorganizar_sequencia = 0"), "6");
}

// Each detail keeps the company and date of the list it was opened from,
// whatever another list shows meanwhile.
TEST_F(Detalhe, TwoListsEachDetailKeepsItsOwnCompanyAndDate)
{
    // Two lists are open. The second is moved to yesterday and searched again, while the detail is
    // opened from the first.
    TF_ManutencaoBrincos& primeira = lista();
    TF_ManutencaoBrincos& segunda = lista();
    ASSERT_NE(&primeira, &segunda);
    child<QDateEdit>(&segunda, "cxDateEditDataAbate")->setDate(QDate::currentDate().addDays(-1));
    child<QToolButton>(&segunda, "B_Localiza")->click();
    detalhe(primeira, 4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        EXPECT_EQ(d.contexto().data, QDate::currentDate());
        posiciona(d, 4103);
        child<QToolButton>(&d, "b_AdiantaSeq")->click();
    });
    // The advance on 4103 moves it to 902 in today's lot, as in the sequence test. This shows the
    // detail acted on its own list's date.
    EXPECT_EQ(valor("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 4103"), "902");
    delete &primeira;
}

} // namespace
