// A maintenance screen over a real table: the dataset controller's insert,
// edit, delete and save, the reconcile dialog for a refused row, the
// entry grid's rights and the grid's printing.
#include "MaintenanceForms.h"
#include "framework/TReconcileErrorForm.h"
#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TCF_Preview7.h"
#include "testkit/MainConnection.h"
#include "testkit/PromptScript.h"
#include "testkit/TestDatabase.h"
#include "testkit/WidgetTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace testforms;
using framework::TReconcileErrorForm;
using ui::Prompt;
using ui::Prompter;

namespace {

// A widget of the form by its objectName.
template <class T> T* named(QObject& parent, const char* name)
{
    // Looks the widget up among the descendants of `parent` through testkit::child, so a test can
    // reach a form's controls by the names the form gives them.
    return testkit::child<T>(&parent, name);
}

// Answers every prompt: the detail and reconcile forms through their own
// handlers, other dialogs through `other`, message boxes in turn.
struct Script : testkit::PromptScript {
    // When this is empty, a detail dialog falls through to `other` or to the failure below.
    std::function<int(TF_TesteMotivoDetalhe&)> detail;
    std::function<int(TReconcileErrorForm&)> reconcile;
    std::function<int(QDialog&)> other;

    void install()
    {
        // The order of the checks decides which handler wins: a detail form goes to `detail` when
        // it is set, a reconcile form to `reconcile`, and only then `other`; an unmatched dialog
        // fails the test and is answered Rejected so the code under test can go on.
        dialog = [this](QDialog& d) -> int {
            if (auto* f = dynamic_cast<TF_TesteMotivoDetalhe*>(&d); f && detail)
                return detail(*f);
            if (auto* r = qobject_cast<TReconcileErrorForm*>(&d); r && reconcile)
                return reconcile(*r);
            if (other)
                return other(d);
            ADD_FAILURE() << "unexpected dialog " << d.metaObject()->className();
            return QDialog::Rejected;
        };
        testkit::PromptScript::install();
    }
    // Texts of the message boxes shown so far, in order; tests compare the whole list, so one
    // extra or missing question fails them.
    QStringList messageTexts() const { return texts(); }
};

// Each test gets its own TestDatabase, opens it as the main connection and installs the script
// before any form exists, so every dialog and message the form raises is answered by the script.
class Maintenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::openMainConnection(database);
        script.install();
    }
    // The form is destroyed first, while the answerer and the main connection it was created with
    // are still in place; only then is the answerer cleared and the connection closed.
    void TearDown() override
    {
        form.reset();
        Prompter::setAnswerer({});
        testkit::closeMainConnection();
    }
    // formCreate runs before show; the returned reference belongs to the fixture and stays valid
    // until the next open or TearDown.
    TF_TesteMotivo& open()
    {
        form = std::make_unique<TF_TesteMotivo>();
        form->formCreate();
        form->show(); // the show handler reads the rights and opens the data
        return *form;
    }
    QString dbValue(const QString& sql) const { return database.adminValue(sql); }
    db::ClientDataSet& cds() const { return *form->Main_CDS; }
    // Because this ASSERT sits inside a helper, a failed Locate ends only the helper, not the
    // calling test, which then goes on from whatever row is current.
    void locate(int id) { ASSERT_TRUE(cds().Locate(QStringLiteral("ID_MOTIVO"), id)); }

    testkit::TestDatabase database;
    Script script;
    std::unique_ptr<TF_TesteMotivo> form;
};

TEST_F(Maintenance, InsertEditAndDeleteApplyByKey)
{
    TF_TesteMotivo& f = open();
    // The test table starts with four rows, and the steps below use ids 1 to 4.
    ASSERT_EQ(cds().RecordCount(), 4);

    // New: the detail form is filled and saved.
    script.detail = [](TF_TesteMotivoDetalhe& d) {
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edIdMotivo"), QStringLiteral("10"));
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edDescricao"), QStringLiteral("Hematoma"));
        // Typed with a comma decimal; the check below reads it back from the database as 3.50.
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edPesoMinimo"), QStringLiteral("3,5"));
        named<QToolButton>(d, "B_Grava")->click();
        return int(QDialog::Accepted);
    };
    // The detail form runs as a dialog answered by `detail`; by the time the click returns, the
    // new row is already applied, so no change is pending and the dataset holds 4 + 1 = 5 rows.
    named<QToolButton>(f, "B_Novo")->click();
    EXPECT_EQ(dbValue("select descricao || '/' || peso_minimo from vanto_teste.motivo_manutencao where id_motivo = 10"),
        "Hematoma/3.50");
    EXPECT_EQ(cds().ChangeCount(), 0);
    EXPECT_EQ(cds().RecordCount(), 5);

    // Change: the row is found by its key alone, so another user's change
    // of another column does not stop it.
    locate(2);
    // The admin connection changes OBSERVACAO behind the dataset, so the dataset's old values for
    // row 2 no longer match the database in that column.
    database.admin("update vanto_teste.motivo_manutencao set observacao = 'Outro' where id_motivo = 2");
    script.detail = [](TF_TesteMotivoDetalhe& d) {
        EXPECT_EQ(named<ui::DBEdit>(d, "edDescricao")->text(), "Abscesso");
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edDescricao"), QStringLiteral("Abscesso grave"));
        named<QToolButton>(d, "B_Grava")->click();
        return int(QDialog::Accepted);
    };
    named<QToolButton>(f, "B_Altera")->click();
    // 'Abscesso grave/Outro' shows that the update wrote DESCRICAO only and kept the other user's
    // OBSERVACAO.
    EXPECT_EQ(dbValue("select descricao || '/' || observacao from vanto_teste.motivo_manutencao where id_motivo = 2"),
        "Abscesso grave/Outro");

    // Delete, confirmed.
    locate(4);
    // Message boxes take the answers in order; mrYes confirms the one question asked.
    script.answers = { ui::mrYes };
    named<QToolButton>(f, "B_Exclui")->click();
    EXPECT_EQ(script.messageTexts(), QStringList { "Deseja excluir registro?" });
    EXPECT_EQ(dbValue("select count(*) from vanto_teste.motivo_manutencao where id_motivo = 4"), "0");
    EXPECT_FALSE(cds().Locate(QStringLiteral("ID_MOTIVO"), 4));
    // After the delete is applied, no transaction is left open on the main connection.
    EXPECT_FALSE(shell::mainConnection().inTransaction());

    // Delete declined: nothing happens.
    locate(1);
    script.answers = { ui::mrNo };
    named<QToolButton>(f, "B_Exclui")->click();
    EXPECT_EQ(dbValue("select count(*) from vanto_teste.motivo_manutencao where id_motivo = 1"), "1");
}

TEST_F(Maintenance, SaveAndNewPostsTheRowAndStartsAnotherInTheSameForm)
{
    TF_TesteMotivo& f = open();
    // Captures `this` so the handler can query the database and the dataset while the detail form
    // is still open.
    script.detail = [this](TF_TesteMotivoDetalhe& d) {
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edIdMotivo"), QStringLiteral("20"));
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edDescricao"), QStringLiteral("Primeiro"));
        named<QToolButton>(d, "B_Novo")->click(); // save and new
        // Row 20 is already in the database before the second row is typed, so save-and-new
        // applies each row on its own.
        EXPECT_EQ(dbValue("select descricao from vanto_teste.motivo_manutencao where id_motivo = 20"), "Primeiro");
        EXPECT_EQ(cds().State(), db::DataSetState::Insert);
        EXPECT_TRUE(named<ui::DBEdit>(d, "edDescricao")->text().isEmpty()) << "a blank record in the same form";
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edIdMotivo"), QStringLiteral("21"));
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edDescricao"), QStringLiteral("Segundo"));
        named<QToolButton>(d, "B_Grava")->click();
        return int(QDialog::Accepted);
    };
    named<QToolButton>(f, "B_Novo")->click();
    // string_agg ordered by id gives 'Primeiro,Segundo' only when both rows 20 and 21 were
    // written.
    EXPECT_EQ(dbValue("select string_agg(descricao, ',' order by id_motivo) from vanto_teste.motivo_manutencao"
                      " where id_motivo >= 20"),
        "Primeiro,Segundo");
}

TEST_F(Maintenance, ClosingTheDetailFormAsksOnlyWithPendingChanges)
{
    TF_TesteMotivo& f = open();
    locate(1);
    // Counts the B_Altera clicks: the first opens the form and closes it untouched, the second
    // closes it after a change.
    int round = 0;
    script.detail = [&](TF_TesteMotivoDetalhe& d) {
        d.show();
        ++round;
        if (round == 1) {
            d.close(); // nothing changed: no question
            EXPECT_TRUE(script.messages.isEmpty());
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Rejected);
        }
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edDescricao"), QStringLiteral("Mudado"));
        // Cancel answers the first close's question and No the second; round 1 asks nothing, which
        // is why exactly two identical texts are checked below.
        script.answers = { ui::mrCancel, ui::mrNo };
        d.close();
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the form open with its changes";
        EXPECT_EQ(named<ui::DBEdit>(d, "edDescricao")->text(), "Mudado");
        EXPECT_TRUE(cds().isEditing());
        d.close();
        EXPECT_FALSE(d.isVisible());
        return int(QDialog::Rejected);
    };
    named<QToolButton>(f, "B_Altera")->click();
    named<QToolButton>(f, "B_Altera")->click();
    EXPECT_EQ(script.messageTexts(),
        (QStringList { "Deseja gravar os dados alterados ?", "Deseja gravar os dados alterados ?" }));
    EXPECT_EQ(cds().FieldByName("DESCRICAO")->AsString(), "Contusão") << "No cancels the row's changes";
    EXPECT_EQ(cds().ChangeCount(), 0);
}

// What the dialog shows for a row refused by the check constraint while
// another user changed its observation.
struct Shown {
    QStringList columns;
    QMap<QString, QStringList> rows;
    QStringList actions;
};

// Reads only the rows the grid currently shows, so it is called again after each checkbox or radio
// click. The cells skip column 0 because that field name is the key of `rows`, which leaves the
// new, conflicting and original values in that order for an update.
Shown read(TReconcileErrorForm& r)
{
    Shown s;
    QTableWidget* g = named<QTableWidget>(r, "UpdateData");
    for (int c = 0; c < g->columnCount(); ++c)
        s.columns << g->horizontalHeaderItem(c)->text();
    for (int row = 0; row < g->rowCount(); ++row) {
        QStringList cells;
        for (int c = 1; c < g->columnCount(); ++c)
            cells << g->item(row, c)->text();
        s.rows[g->item(row, 0)->text()] = cells;
    }
    // Collects the labels of the action radio buttons in the order findChildren returns them.
    for (auto* b : named<QGroupBox>(r, "ActionGroup")->findChildren<QRadioButton*>())
        s.actions << b->text();
    return s;
}

// One reconcile action to test: the objectName of its radio button, then what the dataset holds
// for row 1 and how many changes stay pending once the dialog closes.
struct ActionCase {
    const char* name;
    const char* radio; // null: the dialog is cancelled
    // the row's PESO_MINIMO / OBSERVACAO (dataset) and pending changes after the save
    double peso;
    const char* observacao; // null: not checked
    int changes;
};
void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Reconcile : public Maintenance, public ::testing::WithParamInterface<ActionCase> { };

TEST_P(Reconcile, ARefusedUpdateIsPutToTheUserAndTheActionApplies)
{
    const ActionCase& c = GetParam();
    TF_TesteMotivo& f = open();
    locate(1);
    // Another user changes OBSERVACAO on row 1, so the user's later update meets a conflict in
    // that column.
    database.admin("update vanto_teste.motivo_manutencao set observacao = 'Outro usuário' where id_motivo = 1");

    int dialogs = 0;
    script.reconcile = [&](TReconcileErrorForm& r) {
        ++dialogs;
        EXPECT_EQ(r.windowTitle(), "Erro na Atualização - Main_CDS");
        EXPECT_EQ(named<QLabel>(r, "UpdateType")->text(), "Alteração");
        EXPECT_TRUE(named<QPlainTextEdit>(r, "ErrorMsg")->toPlainText().contains("motivo_manutencao_peso_ck"))
            << named<QPlainTextEdit>(r, "ErrorMsg")->toPlainText().toStdString();
        // For an update, ConflictsOnly starts enabled and checked.
        EXPECT_TRUE(named<QCheckBox>(r, "ConflictsOnly")->isEnabled());
        EXPECT_TRUE(named<QCheckBox>(r, "ConflictsOnly")->isChecked());
        Shown s = read(r);
        EXPECT_EQ(
            s.columns, (QStringList { "Nome do Campo", "Alteração do Valor", "Valor Conflitante", "Valor Original" }));
        EXPECT_EQ(s.actions, (QStringList { "Pular", "Cancelar", "Corrigir", "Atualizar", "Juntar" }));
        EXPECT_EQ(s.rows.keys(), QStringList { "OBSERVACAO" }) << "conflicting fields only";
        named<QCheckBox>(r, "ConflictsOnly")->click();
        s = read(r);
        // Unchecking ConflictsOnly shows all four fields of the row.
        EXPECT_EQ(s.rows.size(), 4);
        // For PESO_MINIMO the user's new value is -5, the database holds no different value, and
        // the original is 10.
        EXPECT_EQ(s.rows["PESO_MINIMO"], (QStringList { "-5", "<Inalterado>", "10" }));
        // For OBSERVACAO the user changed nothing, the database holds the other user's value, and
        // the original was empty.
        EXPECT_EQ(s.rows["OBSERVACAO"], (QStringList { "<Inalterado>", "Outro usuário", "" }));
        // ChangedOnly keeps only the fields the user changed; the second click turns it off again
        // before the action is chosen.
        named<QCheckBox>(r, "ChangedOnly")->click();
        EXPECT_EQ(read(r).rows.keys(), QStringList { "PESO_MINIMO" });
        named<QCheckBox>(r, "ChangedOnly")->click();

        // A null radio is the DialogCancelledAborts case: the dialog is rejected without choosing
        // an action.
        if (!c.radio)
            return int(QDialog::Rejected);
        named<QGroupBox>(r, "ActionGroup")->findChild<QRadioButton*>(QString::fromLatin1(c.radio))->click();
        s = read(r);
        const QString action = QString::fromLatin1(c.radio);
        // Cancel and Refresh drop the user's value, so the new column of PESO_MINIMO reads
        // '<Inalterado>'.
        if (action == "Cancelar" || action == "Atualizar") {
            EXPECT_EQ(s.rows["PESO_MINIMO"][0], "<Inalterado>");
        }
        // Merge and Refresh load the database's current value into the original column; the other
        // actions leave it empty.
        if (action == "Juntar" || action == "Atualizar") {
            EXPECT_EQ(s.rows["OBSERVACAO"][2], "Outro usuário") << "the original column shows the current value";
        } else {
            EXPECT_EQ(s.rows["OBSERVACAO"][2], "");
        }
        // The grid row of PESO_MINIMO, found by the name in its first column.
        const int row = named<QTableWidget>(r, "UpdateData")
                            ->findItems(QStringLiteral("PESO_MINIMO"), Qt::MatchExactly)
                            .first()
                            ->row();
        QTableWidgetItem* cell = named<QTableWidget>(r, "UpdateData")->item(row, r.newColumn());
        // Only Corrigir makes the new-value cell editable.
        EXPECT_EQ(bool(cell->flags() & Qt::ItemIsEditable), action == "Corrigir");
        if (action == "Corrigir") {
            // Editing the cell to 7 is read back at once as the new value.
            cell->setText(QStringLiteral("7"));
            EXPECT_EQ(read(r).rows["PESO_MINIMO"][0], "7");
        }
        named<QPushButton>(r, "OKBtn")->click();
        // Returns the dialog's own result as set by OK.
        return r.result();
    };
    script.detail = [](TF_TesteMotivoDetalhe& d) {
        // The database refuses -5, with an error that names motivo_manutencao_peso_ck, as the
        // handler checks.
        TF_TesteMotivoDetalhe::type(named<ui::DBEdit>(d, "edPesoMinimo"), QStringLiteral("-5"));
        named<QToolButton>(d, "B_Grava")->click();
        return int(QDialog::Accepted);
    };
    named<QToolButton>(f, "B_Altera")->click();

    EXPECT_EQ(dialogs, 1);
    // No message box appears in any case, the cancelled dialog included; the refusal is shown only
    // by the reconcile dialog.
    EXPECT_TRUE(script.messages.isEmpty()) << script.messageTexts().join('|').toStdString();
    EXPECT_EQ(dbValue("select peso_minimo from vanto_teste.motivo_manutencao where id_motivo = 1"), "10.00")
        << "a refused row is never written";
    locate(1);
    // Traced per case: Skip and Merge keep -5 with 1 pending change, Correct keeps 7 with 1,
    // Cancel goes back to 10 with 0, Refresh reloads 10 and 'Outro usuário' with 0, and a
    // cancelled dialog keeps -5 with 1.
    EXPECT_DOUBLE_EQ(cds().FieldByName("PESO_MINIMO")->AsFloat(), c.peso);
    // observacao is null only for Merge, whose check of the column is made below.
    if (c.observacao) {
        EXPECT_EQ(cds().FieldByName("OBSERVACAO")->AsString(), QString::fromUtf8(c.observacao));
    }
    EXPECT_EQ(cds().ChangeCount(), c.changes);

    const QString action = c.radio ? QString::fromLatin1(c.radio) : QString();
    if (action == "Corrigir") {
        // The corrected value is what the next apply writes.
        EXPECT_EQ(cds().ApplyUpdates(-1), 0);
        EXPECT_EQ(
            dbValue("select peso_minimo || '/' || observacao from vanto_teste.motivo_manutencao where id_motivo = 1"),
            "7.00/Outro usuário");
    }
    if (action == "Juntar") {
        // The other user's change shows and stays; the user's own value is still pending.
        EXPECT_EQ(cds().FieldByName("OBSERVACAO")->OldValue().toString(), "Outro usuário");
        EXPECT_EQ(cds().FieldByName("OBSERVACAO")->AsString(), "Outro usuário");
    }
}

// Merge's observacao is nullptr because the Juntar block checks OBSERVACAO against both its old
// and its current value.
INSTANTIATE_TEST_SUITE_P(Actions, Reconcile,
    ::testing::Values(ActionCase { "Skip", "Pular", -5, "", 1 }, ActionCase { "Cancel", "Cancelar", 10, "", 0 },
        ActionCase { "Correct", "Corrigir", 7, "", 1 }, ActionCase { "Refresh", "Atualizar", 10, "Outro usuário", 0 },
        ActionCase { "Merge", "Juntar", -5, nullptr, 1 }, ActionCase { "DialogCancelledAborts", nullptr, -5, "", 1 }));

TEST_F(Maintenance, AFailedDeleteRollsBackAndLeavesOtherPendingEditsAlone)
{
    TF_TesteMotivo& f = open();
    // A pending edit of another row, not yet applied.
    locate(2);
    // Edit and Post without ApplyUpdates leave one change pending in the dataset.
    cds().Edit();
    cds().FieldByName("DESCRICAO")->SetAsString(QStringLiteral("Abscesso pendente"));
    cds().Post();
    ASSERT_EQ(cds().ChangeCount(), 1);

    // Row 3 is in use: the foreign key refuses its delete.
    int dialogs = 0;
    script.reconcile = [&](TReconcileErrorForm& r) {
        ++dialogs;
        EXPECT_EQ(named<QLabel>(r, "UpdateType")->text(), "Exclusão");
        // A delete has no new-value column, so newColumn() is 0 and the grid shows only the field
        // name and its original value.
        EXPECT_EQ(r.newColumn(), 0);
        EXPECT_EQ(read(r).columns, (QStringList { "Nome do Campo", "Valor Original" }));
        // A delete offers three actions: there is no Atualizar and no Juntar.
        EXPECT_EQ(read(r).actions, (QStringList { "Pular", "Cancelar", "Corrigir" }));
        // Both filter checkboxes are disabled for a delete.
        EXPECT_FALSE(named<QCheckBox>(r, "ConflictsOnly")->isEnabled());
        EXPECT_FALSE(named<QCheckBox>(r, "ChangedOnly")->isEnabled());
        // Accepts with whatever action is selected by default.
        named<QPushButton>(r, "OKBtn")->click();
        return r.result();
    };
    locate(3);
    script.answers = { ui::mrYes };
    named<QToolButton>(f, "B_Exclui")->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(script.messageTexts(), QStringList { "Deseja excluir registro?" }) << "reported once, by the dialog";
    // The refused delete leaves no open transaction and the database row untouched, and the
    // dataset puts row 3 back as Unmodified.
    EXPECT_FALSE(shell::mainConnection().inTransaction());
    EXPECT_EQ(dbValue("select count(*) from vanto_teste.motivo_manutencao where id_motivo = 3"), "1");
    EXPECT_TRUE(cds().Locate(QStringLiteral("ID_MOTIVO"), 3)) << "the row is back in the list";
    EXPECT_EQ(cds().UpdateStatus(), db::RowState::Unmodified);
    // The other row's edit is still pending, and was not written.
    EXPECT_EQ(cds().ChangeCount(), 1);
    locate(2);
    EXPECT_EQ(cds().FieldByName("DESCRICAO")->AsString(), "Abscesso pendente");
    EXPECT_EQ(dbValue("select descricao from vanto_teste.motivo_manutencao where id_motivo = 2"), "Abscesso");

    // A delete that succeeds writes only its own row.
    locate(4);
    script.answers = { ui::mrYes };
    named<QToolButton>(f, "B_Exclui")->click();
    EXPECT_EQ(dbValue("select count(*) from vanto_teste.motivo_manutencao where id_motivo = 4"), "0");
    EXPECT_EQ(dbValue("select descricao from vanto_teste.motivo_manutencao where id_motivo = 2"), "Abscesso");
    // Still one pending change: the successful delete applied only itself, not row 2's edit.
    EXPECT_EQ(cds().ChangeCount(), 1);

    // A delete refused only at commit (a deferred reference): rolled back,
    // reported, and the row comes back.
    script.messages.clear();
    locate(1);
    script.answers = { ui::mrYes };
    named<QToolButton>(f, "B_Exclui")->click();
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].kind, ui::MessageKind::Error);
    EXPECT_FALSE(shell::mainConnection().inTransaction());
    EXPECT_EQ(dbValue("select count(*) from vanto_teste.motivo_manutencao where id_motivo = 1"), "1");
    EXPECT_TRUE(cds().Locate(QStringLiteral("ID_MOTIVO"), 1));
    EXPECT_EQ(cds().UpdateStatus(), db::RowState::Unmodified);
    EXPECT_EQ(cds().ChangeCount(), 1);

    // Without a reconcile handler the refusal is reported as an error.
    cds().OnReconcileError = nullptr;
    script.messages.clear();
    locate(3);
    script.answers = { ui::mrYes };
    named<QToolButton>(f, "B_Exclui")->click();
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].kind, ui::MessageKind::Error);
    // The error text carries the constraint name motivo_manutencao_uso from the database.
    EXPECT_TRUE(script.messages[1].text.contains("motivo_manutencao_uso")) << script.messages[1].text.toStdString();
    EXPECT_TRUE(cds().Locate(QStringLiteral("ID_MOTIVO"), 3));
    EXPECT_EQ(cds().ChangeCount(), 1);
}

TEST_F(Maintenance, ButtonsFollowTheRightsAndTheData)
{
    // A null insert right grants it; update and delete denied.
    database.admin("insert into vanto.direito_usuario values ('pistagem_app', null, 1, 1)");
    TF_TesteMotivo& f = open();
    EXPECT_TRUE(named<QToolButton>(f, "B_Novo")->isEnabled());
    EXPECT_FALSE(named<QToolButton>(f, "B_Altera")->isEnabled()) << "Altera follows the update right";
    EXPECT_FALSE(named<QToolButton>(f, "B_Exclui")->isEnabled());
    EXPECT_TRUE(named<QToolButton>(f, "B_Print")->isEnabled());
    // Each menu action's enabled state mirrors its toolbar button.
    EXPECT_EQ(named<QAction>(f, "Altera1")->isEnabled(), named<QToolButton>(f, "B_Altera")->isEnabled());
    EXPECT_EQ(named<QAction>(f, "Exclui1")->isEnabled(), named<QToolButton>(f, "B_Exclui")->isEnabled());
    EXPECT_EQ(named<QAction>(f, "Imprime1")->isEnabled(), named<QToolButton>(f, "B_Print")->isEnabled());

    // The rights are read again at each show.
    database.admin("update vanto.direito_usuario set no_insert = 1, no_update = 0, no_delete = null");
    f.hide();
    f.show();
    EXPECT_FALSE(named<QToolButton>(f, "B_Novo")->isEnabled());
    EXPECT_FALSE(named<QAction>(f, "Novo1")->isEnabled());
    EXPECT_TRUE(named<QToolButton>(f, "B_Altera")->isEnabled());
    EXPECT_TRUE(named<QToolButton>(f, "B_Exclui")->isEnabled());

    // No rows: Altera, Exclui and Imprime off; a hidden button keeps its state.
    named<QToolButton>(f, "B_Print")->hide();
    named<QToolButton>(f, "B_Print")->setEnabled(true);
    f.Main_CDS->Close();
    f.Main_QRY.setSql(QStringLiteral("SELECT id_motivo, descricao FROM vanto_teste.motivo_manutencao WHERE 1 = 0"));
    // Opening the emptied dataset is enough to update the buttons; no new show is needed.
    f.Main_CDS->Open();
    EXPECT_FALSE(named<QToolButton>(f, "B_Altera")->isEnabled());
    EXPECT_FALSE(named<QToolButton>(f, "B_Exclui")->isEnabled());
    EXPECT_TRUE(named<QToolButton>(f, "B_Print")->isEnabled());
}

TEST_F(Maintenance, AFailingRightsQueryLeavesTheDataClosed)
{
    // Dropping one of the rights functions makes the rights query in the show handler fail: the
    // dataset stays closed and exactly one error message is shown.
    database.admin("drop function vanto_pkg_vanto.get_no_delete()");
    TF_TesteMotivo& f = open();
    EXPECT_FALSE(f.Main_CDS->Active());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].kind, ui::MessageKind::Error);
}

TEST_F(Maintenance, ThePrintButtonPreviewsTheGrid)
{
    TF_TesteMotivo& f = open();
    named<ui::DataGrid>(f, "grdMotivos")->hideColumn(3); // OBSERVACAO is not printed
    QStringList dump;
    // The preview arrives as a dialog through `other`; any other dialog fails the test and is
    // rejected.
    script.other = [&](QDialog& d) {
        auto* preview = qobject_cast<ui::TCF_Preview7*>(&d);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        preview->show(); // the pages are made when the preview shows
        dump = preview->document().dump();
        preview->hide();
        return int(QDialog::Rejected);
    };
    // Printing is started from the menu action rather than from the button.
    named<QAction>(f, "Imprime1")->trigger();
    const QString all = dump.join('\n');
    EXPECT_TRUE(all.contains("\"Motivos de manutenção\"")) << all.toStdString();
    // Texts appear quoted in the dump; the grid's title, the visible headers, the cell values and
    // the page footer 'Pag.: 1 de 1' must all be there.
    for (const char* text : { "\"ID_MOTIVO\"", "\"DESCRICAO\"", "\"Contusão\"", "\"Fratura\"", "\"Pag.: 1 de 1\"" })
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(all.contains("OBSERVACAO"));
    EXPECT_FALSE(all.contains("Vacina")) << "a hidden column is not printed";
}

} // namespace
