// The reconcile dialog for a refused insert, on a dataset of its own.
#include "framework/TReconcileErrorForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "testkit/TestDatabase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace pistagem;
using framework::TReconcileErrorForm;
using ui::Prompter;

// Appends a row with a negative weight, expects the first ApplyUpdates to refuse it through one
// reconcile dialog in which the weight is corrected, then expects the second ApplyUpdates to store
// the corrected value with no error.
TEST(ReconcileDialog, ARefusedInsertHasNoOriginalColumnAndNoConflictActions)
{
    testkit::TestDatabase database;
    auto conn = database.connect();
    db::Query q(conn.get());
    q.setSql(QStringLiteral("SELECT id_motivo, descricao, peso_minimo FROM vanto_teste.motivo_manutencao"));
    db::DataSetProvider dsp;
    dsp.SetDataSet(&q);
    db::ClientDataSet cds;
    cds.setObjectName(QStringLiteral("cdsMotivo"));
    cds.SetProvider(&dsp);
    // A row the database refuses during ApplyUpdates reaches the form through this handler, which
    // is what opens the dialog the answerer below inspects.
    cds.OnReconcileError = &TReconcileErrorForm::HandleReconcileError;
    cds.Open();
    cds.Append();
    cds.FieldByName(QStringLiteral("ID_MOTIVO"))->SetAsInteger(50);
    cds.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Negativo"));
    // The negative weight is the value the database refuses; the answerer later replaces it with
    // 1,5.
    cds.FieldByName(QStringLiteral("PESO_MINIMO"))->SetAsFloat(-1);
    cds.Post();

    int dialogs = 0;
    // The lambda captures `dialogs` by reference. If the prompt is not a reconcile form, returning
    // Rejected avoids using a null pointer.
    Prompter::setAnswerer([&](const ui::Prompt& p) {
        auto* r = qobject_cast<TReconcileErrorForm*>(p.widget);
        EXPECT_NE(r, nullptr);
        if (!r)
            return int(QDialog::Rejected);
        ++dialogs;
        EXPECT_EQ(r->windowTitle(), "Erro na Atualização - cdsMotivo");
        EXPECT_EQ(r->UpdateType->text(), "Inclusão");
        QStringList cols;
        for (int c = 0; c < r->UpdateData->columnCount(); ++c)
            cols << r->UpdateData->horizontalHeaderItem(c)->text();
        // An insert has no earlier value, so the grid has only the field name and the inserted
        // value, with no original column.
        EXPECT_EQ(cols, (QStringList { "Nome do Campo", "Inclusão do Valor" }));
        QStringList actions;
        for (auto* b : r->ActionGroup->findChildren<QRadioButton*>())
            actions << b->text();
        EXPECT_EQ(actions, (QStringList { "Pular", "Cancelar", "Corrigir" }));
        // The conflicts-only filter is disabled because an insert has no stored row to conflict
        // with.
        EXPECT_FALSE(r->ConflictsOnly->isEnabled());
        EXPECT_TRUE(r->ChangedOnly->isEnabled());
        EXPECT_EQ(r->UpdateData->rowCount(), 3);
        // Row 2 is PESO_MINIMO, the third column of the SELECT.
        EXPECT_EQ(r->UpdateData->item(2, 1)->text(), "-1");
        // Correct the weight and try again.
        r->ActionGroup->findChild<QRadioButton*>(QStringLiteral("Corrigir"))->click();
        // The value is typed with a comma as the decimal sign. The admin query below reads it back
        // as "1.50".
        r->UpdateData->item(2, 1)->setText(QStringLiteral("1,5"));
        r->OKBtn->click();
        return r->result();
    });
    // ApplyUpdates returns 1 for the single refused row. The corrected value is applied on the
    // second call, which returns 0.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(
        database.adminValue("select peso_minimo from vanto_teste.motivo_manutencao where id_motivo = 50"), "1.50");
    // Clears the answerer, whose lambda refers to locals of this test that are about to go out of
    // scope.
    Prompter::setAnswerer({});
}
