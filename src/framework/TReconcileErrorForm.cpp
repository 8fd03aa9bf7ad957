/*
 * Dialog shown for one row that the database refused while a ClientDataSet applied its updates.
 * The constructor captures each data field's new, current and original values as text. It decides
 * which grid columns exist from the update kind and from whether any current value is known, and
 * it offers Atualizar and Juntar only when the conflicting column exists. DisplayFieldValues
 * refills the grid whenever the action or a filter changes. cellEdited keeps edits made under
 * Corrigir in data_, and applyCorrections writes them back. HandleReconcileError runs the dialog
 * and maps any result other than OK to Abort.
 */
#include "framework/TReconcileErrorForm.h"

#include "platform/base/Locale.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pistagem::framework {
namespace {

// Marker text for an absent value. Filters, column choices and action previews compare against
// this text rather than against the optional.
const QString kUnchanged = QStringLiteral("<Inalterado>");

QString kindText(db::UpdateKind k)
{
    switch (k) {
    case db::UpdateKind::Modify:
        return QStringLiteral("Alteração");
    case db::UpdateKind::Insert:
        return QStringLiteral("Inclusão");
    case db::UpdateKind::Delete:
        return QStringLiteral("Exclusão");
    }
    // A kind outside the three handled cases yields an empty label.
    return QString();
}

QString actionText(db::ReconcileAction a)
{
    switch (a) {
    case db::ReconcileAction::Skip:
        return QStringLiteral("Pular");
    case db::ReconcileAction::Abort:
        return QStringLiteral("Abortar");
    case db::ReconcileAction::Merge:
        return QStringLiteral("Juntar");
    case db::ReconcileAction::Correct:
        return QStringLiteral("Corrigir");
    case db::ReconcileAction::Cancel:
        return QStringLiteral("Cancelar");
    case db::ReconcileAction::Refresh:
        return QStringLiteral("Atualizar");
    }
    return QString();
}

} // namespace

QString TReconcileErrorForm::TextoValorCampo(const std::optional<QVariant>& value, db::FieldType type)
{
    // A missing optional means no value was given. Blobs are never rendered, only labelled.
    if (!value)
        return kUnchanged;
    if (type == db::FieldType::Blob)
        return QStringLiteral("(Binary)");
    return displayText(*value);
}

TReconcileErrorForm::TReconcileErrorForm(
    db::ClientDataSet& dataSet, db::UpdateKind updateKind, const db::ReconcileError& error, QWidget* parent)
    : QDialog(parent)
    , kind_(updateKind)
{
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Erro na Atualização - %1").arg(dataSet.objectName()));

    auto* top = new QVBoxLayout(this);
    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Tipo de Atualização:"), this), 0, 0);
    UpdateType = new QLabel(kindText(updateKind), this);
    UpdateType->setObjectName(QStringLiteral("UpdateType"));
    QFont bold = UpdateType->font();
    bold.setBold(true);
    UpdateType->setFont(bold);
    info->addWidget(UpdateType, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Mensagem de Erro:"), this), 1, 0, Qt::AlignTop);
    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    ErrorMsg->setMaximumHeight(70);
    // The context, when there is one, goes on its own line after the message.
    ErrorMsg->setPlainText(error.context.isEmpty() ? error.message : error.message + QLatin1Char('\n') + error.context);
    info->addWidget(ErrorMsg, 1, 1);
    top->addLayout(info);

    // One entry per data field (calculated and client-only fields are not written).
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        db::Field* f = dataSet.Fields(i);
        if (f->Kind() != db::FieldKind::Data)
            continue;
        TFieldData d;
        d.field = f;
        // A delete has no new value and an insert has no original, so those entries become the
        // marker whatever the field holds.
        d.newValue = updateKind == db::UpdateKind::Delete ? kUnchanged : TextoValorCampo(f->NewValue(), f->DataType());
        d.curValue = TextoValorCampo(f->CurValue(), f->DataType());
        d.oldValue = updateKind == db::UpdateKind::Insert ? kUnchanged : TextoValorCampo(f->OldValue(), f->DataType());
        data_ << d;
    }
    // anyCurrent decides whether the conflicting-value column, and the actions that rely on it,
    // appear at all.
    bool anyCurrent = false;
    for (const auto& d : data_)
        anyCurrent = anyCurrent || d.curValue != kUnchanged;

    QStringList titles { QStringLiteral("Nome do Campo") };
    // Column 0 is always the field name. For a Modify with a current value: new value at 1,
    // conflicting at 2, original at 3. For a Delete without one: original at 1 only. For an Insert
    // with one: new value at 1, conflicting at 2. Columns left at 0 count as absent in
    // DisplayFieldValues and cellEdited.
    if (updateKind == db::UpdateKind::Delete) {
        oldCol_ = 1;
        titles << QStringLiteral("Valor Original");
    } else {
        newCol_ = 1;
        titles << kindText(updateKind) + QStringLiteral(" do Valor");
    }
    if (anyCurrent) {
        curCol_ = titles.size();
        titles << QStringLiteral("Valor Conflitante");
    }
    if (updateKind == db::UpdateKind::Modify) {
        oldCol_ = titles.size();
        titles << QStringLiteral("Valor Original");
    }

    auto* middle = new QHBoxLayout;
    ActionGroup = new QGroupBox(QStringLiteral("Ação"), this);
    ActionGroup->setObjectName(QStringLiteral("ActionGroup"));
    auto* radios = new QVBoxLayout(ActionGroup);
    QList<db::ReconcileAction> offered { db::ReconcileAction::Skip, db::ReconcileAction::Cancel,
        db::ReconcileAction::Correct };
    // Atualizar and Juntar preview current values, so they are offered only when the conflicting
    // column exists.
    if (curCol_ > 0)
        offered << db::ReconcileAction::Refresh << db::ReconcileAction::Merge;
    for (db::ReconcileAction a : offered) {
        auto* r = new QRadioButton(actionText(a), ActionGroup);
        r->setObjectName(actionText(a));
        radios->addWidget(r);
        actions_ << qMakePair(a, r);
        // toggled fires both for the button switched off and for the one switched on; only the
        // latter redraws.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                DisplayFieldValues();
        });
    }
    middle->addWidget(ActionGroup);

    UpdateData = new QTableWidget(this);
    UpdateData->setObjectName(QStringLiteral("UpdateData"));
    UpdateData->setColumnCount(titles.size());
    UpdateData->setHorizontalHeaderLabels(titles);
    UpdateData->verticalHeader()->hide();
    // Row height is the font's line height plus 7 pixels.
    UpdateData->verticalHeader()->setDefaultSectionSize(QFontMetrics(UpdateData->font()).height() + 7);
    UpdateData->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    UpdateData->setMinimumWidth(4 * 119);
    connect(UpdateData, &QTableWidget::cellChanged, this, &TReconcileErrorForm::cellEdited);
    middle->addWidget(UpdateData, 1);
    top->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    ConflictsOnly = new QCheckBox(QStringLiteral("Mostrar somente campos conflitantes"), this);
    ConflictsOnly->setObjectName(QStringLiteral("ConflictsOnly"));
    // The conflict filter starts on whenever a conflicting column exists. The changed-only filter
    // is usable only when a new-value column exists, which is not the case for deletes.
    ConflictsOnly->setEnabled(curCol_ > 0);
    ConflictsOnly->setChecked(curCol_ > 0);
    ChangedOnly = new QCheckBox(QStringLiteral("Mostrar todos campos alterados"), this);
    ChangedOnly->setObjectName(QStringLiteral("ChangedOnly"));
    ChangedOnly->setEnabled(newCol_ > 0);
    connect(ConflictsOnly, &QCheckBox::clicked, this, &TReconcileErrorForm::DisplayFieldValues);
    connect(ChangedOnly, &QCheckBox::clicked, this, &TReconcileErrorForm::DisplayFieldValues);
    bottom->addWidget(ConflictsOnly);
    bottom->addWidget(ChangedOnly);
    bottom->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // OK is the default button, so Enter outside the grid editor accepts the dialog.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    top->addLayout(bottom);

    // Checking the first offered action, Pular, also makes selectedAction well defined from the
    // start.
    actions_.first().second->setChecked(true); // shows the values
}

db::ReconcileAction TReconcileErrorForm::selectedAction() const
{
    for (const auto& a : actions_)
        if (a.second->isChecked())
            return a.first;
    // Reached only if no button is checked.
    return db::ReconcileAction::Skip;
}

void TReconcileErrorForm::selectAction(db::ReconcileAction action)
{
    // Radio buttons sharing ActionGroup are auto-exclusive, so checking one unchecks the rest and
    // triggers a redraw through toggled. An action that was not offered changes nothing.
    for (const auto& a : actions_)
        if (a.first == action)
            a.second->setChecked(true);
}

void TReconcileErrorForm::DisplayFieldValues()
{
    // While this is set, cellEdited ignores the cellChanged signals that setItem fires during the
    // rebuild.
    filling_ = true;
    const db::ReconcileAction action = selectedAction();
    shown_.clear();
    for (int i = 0; i < data_.size(); ++i) {
        const TFieldData& d = data_[i];
        // Both filters can be on at once; a field is listed only if it passes every checked
        // filter.
        if (ConflictsOnly->isChecked() && d.curValue == kUnchanged)
            continue;
        if (ChangedOnly->isChecked() && d.newValue == kUnchanged)
            continue;
        shown_ << i;
    }
    UpdateData->clearContents();
    // At least one row is kept so the empty case can show the <Sem Registros> line.
    UpdateData->setRowCount(qMax(1, int(shown_.size())));
    auto cell = [this](int row, int col, const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        UpdateData->setItem(row, col, item);
    };
    if (shown_.isEmpty()) {
        cell(0, 0, QStringLiteral("<Sem Registros>"), false);
        for (int c = 1; c < UpdateData->columnCount(); ++c)
            cell(0, c, QString(), false);
    }
    for (int row = 0; row < shown_.size(); ++row) {
        const TFieldData& d = data_[shown_[row]];
        cell(row, 0, d.field->DisplayLabel(), false);
        if (newCol_ > 0) {
            QString t = d.newValue;
            // Under Corrigir an edited value replaces the new value. Under Cancelar and Atualizar
            // the new column shows the marker instead.
            if (action == db::ReconcileAction::Correct && d.edited)
                t = d.editText;
            else if (action == db::ReconcileAction::Cancel || action == db::ReconcileAction::Refresh)
                t = kUnchanged;
            // The new-value cell is editable only under Corrigir.
            cell(row, newCol_, t, action == db::ReconcileAction::Correct);
        }
        if (curCol_ > 0)
            cell(row, curCol_, d.curValue, false);
        if (oldCol_ > 0) {
            // Under Juntar and Atualizar the original column previews the current value where one
            // exists. For example, original 5 with current 7 shows 7.
            const bool current = (action == db::ReconcileAction::Merge || action == db::ReconcileAction::Refresh)
                && d.curValue != kUnchanged;
            cell(row, oldCol_, current ? d.curValue : d.oldValue, false);
        }
    }
    filling_ = false;
}

void TReconcileErrorForm::cellEdited(int row, int column)
{
    // Ignores rebuilds, other columns, a missing new-value column, the placeholder row beyond
    // shown_, and any action other than Corrigir.
    if (filling_ || column != newCol_ || newCol_ == 0 || row >= shown_.size()
        || selectedAction() != db::ReconcileAction::Correct)
        return;
    // shown_ maps the grid row back to its entry, so an edit stays with its field across filtering
    // and later redraws.
    TFieldData& d = data_[shown_[row]];
    d.editText = UpdateData->item(row, column)->text();
    d.edited = true;
}

void TReconcileErrorForm::applyCorrections()
{
    // Only fields edited in the grid change; their text is converted to the field's type with
    // db::toFieldValue.
    for (const TFieldData& d : data_)
        if (d.edited)
            d.field->SetNewValue(db::toFieldValue(d.editText, d.field->DataType()));
}

db::ReconcileAction TReconcileErrorForm::HandleReconcileError(
    db::ClientDataSet& dataSet, const db::ReconcileError& error)
{
    // Built on the stack, so the dialog lives only for this call.
    TReconcileErrorForm form(dataSet, error.updateKind, error);
    // Any result other than Accepted aborts the whole apply.
    if (ui::Prompter::exec(form) != QDialog::Accepted)
        return db::ReconcileAction::Abort;
    const db::ReconcileAction action = form.selectedAction();
    // Corrections are written only after OK and only when Corrigir is the chosen action.
    if (action == db::ReconcileAction::Correct)
        form.applyCorrections();
    return action;
}

} // namespace pistagem::framework
