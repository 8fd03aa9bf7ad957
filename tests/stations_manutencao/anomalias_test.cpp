// The detail's anomaly tab: the checks of a new row, the corral reason on
// the D.I.A., copies to the ticked records in one transaction, the removals
// the record's destination or the lot's transit document forbid, the
// record's result as rows come and go, and two users adding one reason.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"
#include "testkit/LostCommit.h"
#include "testkit/UnknownOutcome.h"

#include <QToolButton>
#include <thread>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

// Exact refusal text the screen shows when an anomaly row may not be removed because of the
// typing. Two tests compare prompter texts to it character for character, so its doubled space and
// embedded newline must stay as they are.
const QString kNaoExcluida = QStringLiteral("Esta Anomalia não pode ser Excluida!  \n Altere a Tipificação");

// Helpers for driving the detail dialog's anomaly tab through its own buttons. Every check of
// stored state reads back through admin queries, so it sees what was committed rather than what
// the screen's datasets hold.
class Anomalias : public TelaManutencaoTest {
protected:
    // Opens lot `lote`'s detail through "Altera" and runs `passos` inside the dialog hook, while
    // the modal detail is up. The hook's 0 becomes the dialog result.
    void detalhe(int lote, std::function<void(TF_ManutencaoBrincosDetalhe&)> passos)
    {
        // Set only when the screen actually shows the detail. If the screen refuses to open it,
        // `passos` never runs, and the check below fails instead of the test passing with nothing
        // done.
        bool aberto = false;
        abreDetalhe(lote, [&](QDialog& w) {
            aberto = true;
            // The reference form of dynamic_cast throws std::bad_cast if the dialog shown is of
            // some other type, rather than handing `passos` a bad object.
            passos(dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w));
            return 0;
        });
        EXPECT_TRUE(aberto);
    }
    // Moves the detail's record dataset onto the record with this id. A failed ASSERT inside a
    // void helper ends only the helper, so the caller's following steps still run.
    static void posiciona(TF_ManutencaoBrincosDetalhe& d, int registro)
    {
        ASSERT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), registro));
    }
    // Ticks each record by setting its ETIQUETA column to 1 and posting; the "selected records"
    // prompts are asked with these ticks set. The dataset is left on the last record ticked, so
    // callers reposition afterwards.
    static void marca(TF_ManutencaoBrincosDetalhe& d, QList<int> registros)
    {
        db::ClientDataSet& ds = *d.cds_Brincos;
        for (int r : registros) {
            posiciona(d, r);
            ds.Edit();
            ds.FieldByName("ETIQUETA")->SetValue(1);
            ds.Post();
        }
    }
    // "Incluir Anomalia", the row's cells as the user fills them, "Gravar Anomalia".
    static void inclui(TF_ManutencaoBrincosDetalhe& d, const QString& motivo, const QString& ponto = {},
        const QString& banda = QStringLiteral("AB"))
    {
        // Clicking "Incluir Anomalia" is what opens the new row on cds_HistoricoAnomalia; the
        // fields below are filled into that row.
        child<QToolButton>(&d, "b_adicionaAnomalia")->click();
        db::ClientDataSet& ds = *d.cds_HistoricoAnomalia;
        // If the screen did not put the history dataset into editing, no row was opened, so
        // nothing is filled and "Gravar" is not pressed.
        if (!ds.isEditing())
            return;
        // An empty point leaves whatever point the screen proposed for the new row. With no point
        // given, rows are stored with CAL in these tests.
        if (!ponto.isEmpty())
            ds.FieldByName("PONTO_CONTROLE")->SetValue(ponto);
        ds.FieldByName("BANDA")->SetValue(banda);
        ds.FieldByName("MOTIVO_DESCLASSIFICACAO")->SetValue(motivo);
        // "Gravar Anomalia": the screen's checks run here. A refusal shows exactly one message and
        // cancels the row.
        child<QToolButton>(&d, "SpeedButton1")->click();
    }
    // Finds the current record's anomaly row for this reason; returns false when the record has no
    // such row.
    static bool vaiPara(TF_ManutencaoBrincosDetalhe& d, const QString& motivo)
    {
        return d.cds_HistoricoAnomalia->Locate(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), motivo);
    }
    // "Excluir Anomalia" on the current record's row of the reason, answered Yes.
    void exclui(TF_ManutencaoBrincosDetalhe& d, const QString& motivo)
    {
        ASSERT_TRUE(vaiPara(d, motivo)) << motivo.toStdString();
        // Queues Yes for the single confirmation the removal asks before it deletes anything.
        script.answers = { ui::mrYes };
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
    }
    // The record's committed result. A NULL result reads as "-", which is how the "no station yet"
    // cases spell it.
    QString resultado(int registro) const
    {
        return valor(QStringLiteral("SELECT coalesce(resultado_classificacao, '-') FROM vanto_pec.registro_abate "
                                    "WHERE id_registro_abate = %1")
                         .arg(registro));
    }
    // The record's stored rows as reason/point/band, sorted by reason and comma-joined. An empty
    // string means the record has no rows, e.g. "HM/CUR/AB,LS/CAL/AB".
    QString anomalias(int registro) const
    {
        return valor(
            QStringLiteral("SELECT coalesce(string_agg(motivo_desclassificacao || '/' || ponto_controle || '/' "
                           "|| banda, ',' ORDER BY motivo_desclassificacao), '') FROM "
                           "vanto_pec.historico_anomalia WHERE id_registro_abate = %1")
                .arg(registro));
    }
    // The D.I.A. document as "flag:reason:its own rows". 'null' stands for no reason. For example,
    // "1:HM:HM,LS" after LS and HM were added at the corral, and "0:null:" once none remain.
    QString dia(int id) const
    {
        return valor(QStringLiteral("SELECT desclassificado || ':' || coalesce(motivo_desclassificacao, 'null') || ':' "
                                    "|| (SELECT coalesce(string_agg(motivo_desclassificacao, ',' ORDER BY "
                                    "motivo_desclassificacao), '') FROM vanto_pec.historico_anomalia_dia h WHERE "
                                    "h.id_dia = d.id_dia) FROM vanto_pec.dia d WHERE id_dia = %1")
                         .arg(id));
    }
};

// Enables origin demotion and per-band disqualification, makes LS visible at every point, and adds
// HM visible at the corral. S#RECEB is given the document-level visibility 'B', so it is not a
// corral reason.
TEST_F(Anomalias, TheRowsChecksAndACorralReasonOnTheDocument)
{
    database.admin(
        "UPDATE vanto_pec.parametros SET rebaixamento_procedencia = 1, utiliza_desclassificacao_banda = 1"
        " WHERE codigo_empresa = 1;"
        "UPDATE vanto_pec.motivo_desclassificacao SET visibilidade = 'A', visib_curral = 1, visib_calha = 1,"
        " visib_classfinal = 1 WHERE sigla = 'LS';"
        "INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, visibilidade, visib_curral)"
        " VALUES ('HM', 'HEMATOMA', 1, 'A', 1) ON CONFLICT (sigla) DO UPDATE SET ativo = 1, visibilidade = 'A',"
        " visib_curral = 1;"
        "UPDATE vanto_pec.motivo_desclassificacao SET visibilidade = 'B', visib_curral = 1"
        " WHERE sigla = 'S#RECEB'");
    // Record 4101 belongs to lot 101, whose transit document is D.I.A. 4001.
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        struct Caso {
            const char *motivo, *ponto, *banda, *mensagem;
        };
        // Each case is refused by the screen with exactly one message, and nothing reaches the
        // database.
        for (const Caso& c : {
                 Caso { "LS", "CUR", "A",
                     " Para o Ponto de Controle Curral, Calha ou Cronologia, é necessário informar a banda \"AB\" - "
                     "(Ambas) " },
                 Caso { "", "CUR", "AB", "Informe um Motivo!" },
                 Caso { "XX", "CUR", "AB", "Motivo não cadastrado ou inativo!" },
                 // not visible at the chronology
                 Caso { "LS", "CRO", "AB", "Motivo não cadastrado ou inativo!" },
                 // a document-level reason is not one for the corral
                 Caso { "S#RECEB", "CUR", "AB",
                     "É Necessário informar um motivo compativel com a visibilidade do Ponto de Controle" },
             }) {
            // Cleared per case, so texts() holds only this case's refusal.
            script.messages.clear();
            inclui(d, QString::fromUtf8(c.motivo), QString::fromLatin1(c.ponto), QString::fromLatin1(c.banda));
            EXPECT_EQ(script.texts(), QStringList { QString::fromUtf8(c.mensagem) }) << c.motivo << c.ponto;
            // After a refusal the history dataset must be out of editing, and the DTVGta widget
            // enabled again, or the next "Incluir" would not start a fresh row.
            EXPECT_FALSE(d.cds_HistoricoAnomalia->isEditing()) << "a refused row is cancelled";
            EXPECT_TRUE(child<QWidget>(&d, "DTVGta")->isEnabled());
        }
        // None of the five refused rows was stored.
        EXPECT_EQ(anomalias(4101), "");

        script.messages.clear();
        // Two corral reasons go through without a message. The document is flagged, lists both of
        // its rows, and the document and the record both take HM as their reason.
        inclui(d, "LS", "CUR");
        inclui(d, "HM", "CUR");
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
        EXPECT_EQ(anomalias(4101), "HM/CUR/AB,LS/CUR/AB");
        EXPECT_EQ(dia(4001), "1:HM:HM,LS");
        EXPECT_EQ(
            valor("SELECT motivo_desclassificacao FROM vanto_pec.registro_abate WHERE id_registro_abate = 4101"), "HM");
        // a corral row counts for every band
        inclui(d, "LS", "FIN", "A");
        // LS at FIN with band A is refused as a repeat, because the corral's LS row counts for
        // every band of the carcass.
        EXPECT_EQ(script.texts().last(), "Este Motivo já foi Informado para esta Sequência de Abate ");

        // Removing HM leaves LS as the document's reason. Removing LS as well clears the flag, the
        // reason and the rows.
        script.answers = { ui::mrYes };
        ASSERT_TRUE(vaiPara(d, "HM"));
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        EXPECT_EQ(dia(4001), "1:LS:LS") << "the remaining reason stays on the document";
        script.answers = { ui::mrYes };
        ASSERT_TRUE(vaiPara(d, "LS"));
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        EXPECT_EQ(dia(4001), "0:null:");
        EXPECT_EQ(anomalias(4101), "");
        // The record loses its reason and its result goes back to EX; the two values are
        // concatenated to "nullEX" so a single comparison covers both.
        EXPECT_EQ(valor("SELECT coalesce(motivo_desclassificacao, 'null') || resultado_classificacao FROM "
                        "vanto_pec.registro_abate WHERE id_registro_abate = 4101"),
            "nullEX")
            << "freed of the office's rows, the record has the line's result again";
    });
    // without per-band disqualification a half's band becomes the whole
    // carcass; without origin demotion the point is the bleeding rail's
    database.admin("UPDATE vanto_pec.parametros SET utiliza_desclassificacao_banda = 0, rebaixamento_procedencia = 0"
                   " WHERE codigo_empresa = 1");
    // With both parameters off, band A is stored as AB and the empty point becomes CAL, as the
    // check after this block shows.
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        inclui(d, "LS", "", "A");
        // the reason of a condemning destination, on a record that has a destination
        script.messages.clear();
        // FR is refused on 4101 with the typing message.
        inclui(d, "FR");
        EXPECT_EQ(script.texts(), QStringList { "Esta Anomalia não pode ser Inserida!  \n Altere a Tipificação" });
    });
    // Only the LS row of this second detail was stored; the FR row was not.
    EXPECT_EQ(anomalias(4101), "LS/CAL/AB");
    // A CAL row leaves the document unflagged, unlike the CUR rows above.
    EXPECT_EQ(dia(4001), "0:null:") << "only a corral reason flags the document";
}

TEST_F(Anomalias, ACopyToTheTickedRecordsSkipsARepeatAndIsWrittenWhollyOrNotAtAll)
{
    // Record 4105 already has LS before the copy, so the copy must not add a second one.
    database.admin("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                   " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4105, 'NE', 'LS', 'CAL', 'AB')");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        // Ticks 4101, 4102 and 4105, then stands on 4101. The Yes answers the question whether to
        // copy the row to every selected record.
        marca(d, { 4101, 4102, 4105 });
        posiciona(d, 4101);
        script.answers = { ui::mrYes };
        inclui(d, "LS");
        // The only message is that question: no refusal and no error for the repeat on 4105.
        EXPECT_EQ(script.texts(), QStringList { "Deseja gerar esta anomalia para todos os resgistros selecionados ?" });
        // the ticks stay for the next action
        EXPECT_EQ(d.cds_Brincos->FieldByName("ID_REGISTRO_ABATE")->AsInteger(), 4101);
        // Still 1 after the copy; the ticks are not cleared by it.
        EXPECT_EQ(d.cds_Brincos->FieldByName("ETIQUETA")->AsInteger(), 1);
    });
    EXPECT_EQ(anomalias(4101), "LS/CAL/AB");
    // 4102 keeps its FR row and gains LS. LS does not disqualify, so 4101's result stays EX.
    EXPECT_EQ(anomalias(4102), "FR/CAL/AB,LS/CAL/AB");
    EXPECT_EQ(anomalias(4105), "LS/CAL/AB") << "the record that had it keeps its one row";
    // 4101 now carries LS with EX, while 4102 keeps FR with NE: the copied LS row does not replace
    // an existing reason.
    EXPECT_EQ(valor("SELECT string_agg(motivo_desclassificacao || resultado_classificacao, ',' ORDER BY "
                    "id_registro_abate) FROM vanto_pec.registro_abate WHERE id_registro_abate IN (4101, 4102)"),
        "LSEX,FRNE");

    // the backend ends while the third record is written: nothing stays
    database.admin("CREATE FUNCTION public.corta_conexao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
                   " BEGIN IF NEW.id_registro_abate = 4105 THEN PERFORM pg_terminate_backend(pg_backend_pid());"
                   " END IF; RETURN NEW; END $$;"
                   "CREATE TRIGGER corta_conexao BEFORE INSERT ON vanto_pec.historico_anomalia"
                   " FOR EACH ROW EXECUTE FUNCTION public.corta_conexao()");
    // Second copy, with CT, while the trigger above ends the session at 4105's insert. 4105 is the
    // third of the ticked records.
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        marca(d, { 4101, 4102, 4105 });
        posiciona(d, 4101);
        script.answers = { ui::mrYes };
        inclui(d, "CT");
        // Two messages: the copy question, and the failure naming 4105's sequence 907.
        ASSERT_EQ(script.messages.size(), 2);
        EXPECT_TRUE(script.messages[1].text.startsWith("A anomalia não foi gravada (sequência de abate 907)"))
            << script.messages[1].text.toStdString();
        // The detail reloads from the database: 4101 shows only its earlier LS row, not the CT
        // row.
        EXPECT_EQ(d.cds_HistoricoAnomalia->RecordCount(), 1) << "the screen shows what was stored";
    });
    // Neither 4101 nor 4102 got CT, so the rows copied before 4105 were rolled back with it.
    EXPECT_EQ(anomalias(4101), "LS/CAL/AB");
    EXPECT_EQ(anomalias(4102), "FR/CAL/AB,LS/CAL/AB");
}

TEST_F(Anomalias, TheDestinationsOrTheTransitDocumentsReasonIsNotRemovedByAnyPath)
{
    // 4103 carries its destination's reason AB; 4101 gets AB, a reason its
    // lot was disqualified for on a transit document
    database.admin("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                   " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4101, 'NE', 'AB', 'CAL', 'AB'),"
                   "        (nextval('vanto_pec.sq_historico_anomalia'), 4101, 'NE', 'LS', 'CAL', 'AB'),"
                   "        (nextval('vanto_pec.sq_historico_anomalia'), 4103, 'NE', 'LS', 'CAL', 'AB')");
    // The refusal for a reason the lot was disqualified for on its GTA; it differs from
    // kNaoExcluida, which speaks of the typing.
    const QString gta = QStringLiteral(
        "Esta Anomalia não pode ser Excluida, pois foi desclassificada o lote na GTA!  \n Altere a GTA.");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        // 4103's AB row is its destination's reason: the button refuses it after the confirmation.
        posiciona(d, 4103);
        ASSERT_TRUE(vaiPara(d, "AB"));
        script.answers = { ui::mrYes };
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        EXPECT_EQ(script.texts(), (QStringList { "Deseja excluir esta Anomalia?", kNaoExcluida }));

        script.messages.clear();
        script.answers = { ui::mrYes };
        ASSERT_TRUE(vaiPara(d, "AB"));
        // The same row through the grid's Ctrl+Delete asks the grid's own "Excluir registro?" and
        // is refused with the same text.
        auto* grade = child<ui::DataGrid>(&d, "cxGrid1DBTableView1");
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(script.texts(), (QStringList { "Excluir registro?", kNaoExcluida }));

        // 4101's AB row is refused with the GTA text instead.
        posiciona(d, 4101);
        ASSERT_TRUE(vaiPara(d, "AB"));
        script.messages.clear();
        script.answers = { ui::mrYes };
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        EXPECT_EQ(script.texts(), (QStringList { "Deseja excluir esta Anomalia?", gta }));

        // from the ticked records: one refusal keeps every record's row
        marca(d, { 4101, 4103 });
        posiciona(d, 4101);
        ASSERT_TRUE(vaiPara(d, "LS"));
        // Setting the typing's reason to LS makes LS a guarded reason too.
        database.admin("UPDATE vanto_pec.tipificacao_gado SET motivo_desclassificacao = 'LS' WHERE id_tipificacao_gado "
                       "= 4001");
        script.messages.clear();
        script.answers = { ui::mrYes };
        // The removal from both ticked records stops at the first refusal. The message names
        // sequence 904, and no row is removed from either record.
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        ASSERT_EQ(script.messages.size(), 2);
        EXPECT_EQ(script.messages[1].text, kNaoExcluida + "\nSequência de abate 904: nenhuma anomalia foi excluída.");
    });
    // Every row survives. 4103's AB row reads FIN as stored before the test.
    EXPECT_EQ(anomalias(4101), "AB/CAL/AB,LS/CAL/AB");
    EXPECT_EQ(anomalias(4103), "AB/FIN/AB,LS/CAL/AB");

    // the ticked records without a guard: each loses the reason, its
    // chronology and origins reclassified; a right revoked stops it first
    database.admin("UPDATE vanto_pec.tipificacao_gado SET motivo_desclassificacao = 'AB' WHERE id_tipificacao_gado "
                   "= 4001");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        marca(d, { 4101, 4103 });
        posiciona(d, 4103);
        ASSERT_TRUE(vaiPara(d, "LS"));
        // With visualiza set to 0 the removal is stopped before anything is deleted, as the check
        // below shows. The right is restored before the next try.
        direitos(0, 1, 1);
        script.messages.clear();
        script.answers = { ui::mrYes };
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        EXPECT_EQ(anomalias(4101), "AB/CAL/AB,LS/CAL/AB");
        direitos(1, 1, 1);
        ASSERT_TRUE(vaiPara(d, "LS"));
        script.messages.clear();
        script.answers = { ui::mrYes };
        child<QToolButton>(&d, "b_excluiAnomalia")->click();
        // The only message is the "all selected records" question: no refusal follows.
        EXPECT_EQ(
            script.texts(), QStringList { "Deseja excluir esta anomalia para todos os resgistros selecionados?" });
    });
    // LS is gone from both records, and 4101's reason becomes AB, the row that remains.
    EXPECT_EQ(anomalias(4101), "AB/CAL/AB");
    EXPECT_EQ(anomalias(4103), "AB/FIN/AB");
    EXPECT_EQ(
        valor("SELECT motivo_desclassificacao FROM vanto_pec.registro_abate WHERE id_registro_abate = 4101"), "AB");
}

// What the office's anomaly rows leave of a record's result, for records
// whose result the chute, control point 1 or the office set: a row the
// destination disqualifies for ("HM") or not ("LS") is added and removed
// again. No result becomes a code the system does not have, and no animal
// the line disqualified without a row ever becomes exportable.
TEST_F(Anomalias, TheResultBeforeAndAfterAddingAndRemovingEachKindOfAnomaly)
{
    // Makes HM a disqualifying reason, with result NE, of destination 4001; LS has no such entry,
    // so it stands for the non-disqualifying kind.
    database.admin(
        "INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES ('HM', 'HEMATOMA', 1)"
        " ON CONFLICT (sigla) DO UPDATE SET ativo = 1;"
        "INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate,"
        " motivo_desclassificacao, desclassifica, desclassificacao_lote, resultado_classificacao)"
        " VALUES (nextval('vanto_pec.sq_destino_abate_motivo'), 4001, 'HM', 1, 0, 'NE')");
    // Simulates the chute setting 4105's result to NR with reason DC.
    const char* const chute
        = "UPDATE vanto_pec.registro_abate SET resultado_classificacao = 'NR',"
          " motivo_desclassificacao = 'DC', classificou_canaleta = 1 WHERE id_registro_abate = 4105";
    // Takes away 4106's SB row, which is restored after the case that uses it.
    const char* const semBrinco = "DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 4106";
    // Simulates a record that no station has classified yet.
    const char* const semResultado
        = "UPDATE vanto_pec.registro_abate SET resultado_classificacao = NULL WHERE id_registro_abate = 4105";
    struct Caso {
        const char* quem; // who set the result
        int registro;
        const char* preparo; // SQL before the screen opens
        const char* doEscritorio; // a reason the office added before
        const char* motivo;
        const char* antes;
        const char* com;
        const char* depois;
    };
    // Each case gives who set the result, the record, its preparation, any office reason added
    // first, the reason under test, and the result before adding it, with it, and after removing
    // it. For example, 4101 goes EX → NE → EX with HM, but stays EX throughout with LS.
    for (const Caso& c : {
             Caso { "chute", 4105, chute, "", "HM", "NR", "NR", "NR" },
             Caso { "chute", 4105, chute, "", "LS", "NR", "NR", "NR" },
             Caso { "point 1, exportable", 4101, "", "", "HM", "EX", "NE", "EX" },
             Caso { "point 1, exportable", 4101, "", "", "LS", "EX", "EX", "EX" },
             Caso { "point 1, no ear tag", 4106, semBrinco, "", "HM", "NR", "NR", "NR" },
             Caso { "point 1, no ear tag", 4106, semBrinco, "", "LS", "NR", "NR", "NR" },
             Caso { "point 1, no ear tag, its SB row", 4106, "", "", "HM", "NR", "NR", "NR" },
             Caso { "point 1, no ear tag, its SB row", 4106, "", "", "LS", "NR", "NR", "NR" },
             Caso { "point 1, disqualified by its row", 4102, "", "", "HM", "NE", "NE", "NE" },
             Caso { "point 1, disqualified by its row", 4102, "", "", "LS", "NE", "NE", "NE" },
             Caso { "office", 4101, "", "HM", "LS", "NE", "NE", "NE" },
             Caso { "office", 4105, chute, "HM", "LS", "NR", "NR", "NR" },
             Caso { "no station yet", 4105, semResultado, "", "HM", "-", "NE", "-" },
             Caso { "no station yet", 4105, semResultado, "", "LS", "-", "EX", "-" },
         }) {
        const std::string caso = std::string(c.quem) + " / " + c.motivo;
        // Removes the HM and LS rows left by the previous case, so every case starts from the
        // demo's rows.
        database.admin("DELETE FROM vanto_pec.historico_anomalia WHERE motivo_desclassificacao IN ('HM', 'LS')");
        if (*c.preparo)
            database.admin(QString::fromLatin1(c.preparo));
        detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
            posiciona(d, c.registro);
            if (*c.doEscritorio)
                inclui(d, QString::fromLatin1(c.doEscritorio));
            // Measured after any office row was added, so "antes" is the result with that row
            // present.
            EXPECT_EQ(resultado(c.registro), c.antes) << caso;
            inclui(d, QString::fromLatin1(c.motivo));
            EXPECT_EQ(resultado(c.registro), c.com) << caso;
            exclui(d, QString::fromLatin1(c.motivo));
            EXPECT_EQ(resultado(c.registro), c.depois) << caso;
            if (*c.doEscritorio) {
                exclui(d, QString::fromLatin1(c.doEscritorio));
                // Once the office row is removed as well, 4101 returns to EX and 4105 to the
                // chute's NR.
                EXPECT_EQ(resultado(c.registro), c.registro == 4101 ? "EX" : "NR")
                    << caso << ": freed of every office row";
            }
        });
        // Every HM and LS row added in the case was removed again.
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.historico_anomalia WHERE "
                                       "motivo_desclassificacao IN ('HM', 'LS')")),
            "0")
            << caso;
        // the records as the demo has them, for the next case
        database.admin("UPDATE vanto_pec.registro_abate SET resultado_classificacao = 'EX',"
                       " resultado_sem_anomalia = NULL, resultado_reprocessado = NULL WHERE id_registro_abate = 4101;"
                       "UPDATE vanto_pec.registro_abate SET resultado_classificacao = 'EX',"
                       " resultado_sem_anomalia = NULL, resultado_reprocessado = NULL WHERE id_registro_abate = 4105;"
                       "UPDATE vanto_pec.registro_abate SET resultado_classificacao = 'NR',"
                       " resultado_sem_anomalia = NULL, resultado_reprocessado = NULL WHERE id_registro_abate = 4106;"
                       "UPDATE vanto_pec.registro_abate SET resultado_classificacao = 'NE',"
                       " resultado_sem_anomalia = NULL, resultado_reprocessado = NULL WHERE id_registro_abate = 4102");
        // Puts back the SB row that semBrinco deleted, so that later cases see 4106 as the demo
        // has it.
        if (std::string(c.preparo) == semBrinco)
            database.admin("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                           " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                           " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4106, 'NE', 'SB', 'CAL', 'AB')");
    }
    // No add or remove in any case reported a failure.
    EXPECT_TRUE(script.texts().filter(QStringLiteral("não foi")).isEmpty()) << script.texts().join('|').toStdString();
}

// Two users add the same reason to one record at once: the second, whose
// own check ran before the first had stored it, is refused under the
// record's lock and nothing is stored twice.
TEST_F(Anomalias, TwoUsersAddingTheSameReasonAtOnceStoreItOnce)
{
    // A second session in read committed locks record 4101 FOR UPDATE and inserts LS without
    // committing, as the first user.
    auto outro = database.connect();
    outro->startTransaction(db::Connection::Isolation::ReadCommitted);
    {
        db::Query q(outro.get());
        q.setSql("SELECT 1 FROM vanto_pec.registro_abate WHERE id_registro_abate = 4101 FOR UPDATE");
        q.open();
        db::Query ins(outro.get());
        ins.setSql("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual)"
                   " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4101, 'EX', 'LS', 'CAL', 'AB', 1)");
        ins.execSql();
    }
    // the other user stores the row once this screen waits for the record
    std::thread primeiro([&] {
        // Counts sessions of this database waiting on a lock. The thread polls up to 2000 × 5 ms,
        // about 10 s, until this screen's session blocks on the record, then commits.
        const QString espera = QStringLiteral(
            "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = current_database()");
        for (int i = 0; i < 2000 && database.adminValue(espera) == "0"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        outro->commit();
    });
    // The screen's add blocks on the record lock. Once the other session commits it sees that
    // session's row and refuses its own.
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        inclui(d, "LS");
        // The screen reloads and shows the single row, not a pending second one.
        EXPECT_EQ(d.cds_HistoricoAnomalia->RecordCount(), 1) << "the screen shows the one row stored";
    });
    // Joined after the detail closes, because the screen's add is what the thread waits for.
    primeiro.join();
    // Exactly one message, the repeat refusal, and no error.
    EXPECT_EQ(script.texts().filter(QStringLiteral("Este Motivo já foi Informado")).size(), 1)
        << script.texts().join('|').toStdString();
    EXPECT_EQ(script.texts().size(), 1) << script.texts().join('|').toStdString();
    EXPECT_EQ(anomalias(4101), "LS/CAL/AB");
}

// The answer to the anomaly's COMMIT is lost after the server made it (its
// backend ended while the COMMIT waits, or the client's socket shut while
// it waits on): the office waits for the lost transaction, finds the
// anomaly and says it is stored, never that it is not.
class AnomaliaRespostaPerdida : public Anomalias, public ::testing::WithParamInterface<testkit::Loss> { };

TEST_P(AnomaliaRespostaPerdida, TheAnomalyStoredIsFoundAndSaidSo)
{
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        {
            // The loss lasts only for this scope, so it covers the single "Gravar" of the LS row.
            testkit::LostAnswer perda(database, shell::mainConnection(), GetParam());
            inclui(d, "LS");
        }
        // Reloaded after the look-up, the detail shows the row the server committed.
        EXPECT_EQ(d.cds_HistoricoAnomalia->RecordCount(), 1) << "the screen shows what was stored";
    });
    EXPECT_EQ(anomalias(4101), "LS/CAL/AB");
    const QString achado
        = QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; a anomalia LS "
                         "foi procurada depois e está gravada (sequência de abate %1).")
              .arg(valor("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                         " WHERE id_registro_abate = 4101"));
    // The only message names the row as stored with the record's own sequence, and none says it
    // failed.
    EXPECT_EQ(script.texts(), QStringList { achado });
}

// The answer to the anomaly's COMMIT is lost and the COMMIT is still in
// flight past the look-up's wait: nothing is known. Posted again, the
// earlier post is asked about first and, made once the old transaction
// ends, the office says the anomaly is recorded, never that none was.
TEST_F(Anomalias, RetryAfterAnInFlightLossSaysTheAnomalyIsRecorded)
{
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        // Holds the COMMIT in flight past the look-up's wait.
        testkit::UnknownOutcome emVoo(database, shell::mainConnection());
        inclui(d, "LS");
        // The answer is lost while the commit is still pending, so the single message says it is
        // not known whether the row was stored.
        emVoo.lost();
        ASSERT_EQ(script.texts().size(), 1);
        EXPECT_TRUE(script.texts()[0].contains(QStringLiteral("não se sabe se foi gravado")))
            << script.texts()[0].toStdString();
        // The held transaction is let go when the retry's look-up asks about it, so that look-up
        // finds the first post committed.
        emVoo.releaseAtLookUp();
        // The retry stores nothing new: the row is stored once.
        inclui(d, "LS");
    });
    EXPECT_EQ(anomalias(4101), "LS/CAL/AB");
    const QString sequencia
        = valor("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 4101");
    // The second message reports the earlier loss and that the anomaly was found stored, both with
    // the record's sequence.
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
    EXPECT_EQ(script.texts()[1],
        QStringLiteral(
            "A conexão com o banco de dados foi perdida durante a gravação da anomalia LS (sequência de abate "
            "%1); a anomalia LS foi procurada depois e está gravada (sequência de abate %1).")
            .arg(sequencia));
}

// Runs the lost-answer test once per kind of loss. The suffix of each test name comes from
// lossName.
INSTANTIATE_TEST_SUITE_P(Perdas, AnomaliaRespostaPerdida,
    ::testing::Values(testkit::Loss::Ended, testkit::Loss::InFlight),
    [](const auto& i) { return std::string(testkit::lossName(i.param)); });

} // namespace
