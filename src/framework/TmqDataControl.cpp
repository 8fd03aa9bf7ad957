/*
 * Ties a ClientDataSet to the buttons and detail form of a data-entry screen. Each setButton
 * method wraps the button's existing click handler with Insert, Edit, Delete, Post or
 * post-then-Insert. CreateFormDetail builds the detail form lazily from formDetail_ and runs it
 * modally. eventFilter watches that form, so any close with pending edits asks whether to save.
 * Post and Delete write through apply, which turns refusals that no reconcile handler deals with
 * into an Error; Delete also wraps its single-row apply in a transaction and restores the row on
 * failure.
 */
#include "framework/TmqDataControl.h"

#include "framework/TReconcileErrorForm.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"

#include <QAbstractButton>
#include <QCloseEvent>

namespace pistagem::framework {

TmqDataControl::TmqDataControl(QObject* parent)
    : QObject(parent)
{
}

TmqDataControl::~TmqDataControl()
{
    delete vFormDetail.data();
}

bool TmqDataControl::editing() const
{
    return mainTable_ && mainTable_->isEditing();
}

void TmqDataControl::setFormDetail(FormFactory factory)
{
    formDetail_ = std::move(factory);
    // A form that already exists gets the filter again when the factory changes.
    if (vFormDetail)
        adoptDetailForm();
}

void TmqDataControl::adoptDetailForm()
{
    // Re-installs this object as the close filter on the current detail form.
    vFormDetail->removeEventFilter(this);
    vFormDetail->installEventFilter(this);
}

void TmqDataControl::setButtonInsert(QAbstractButton* b)
{
    // The button's previous handler is kept and called from the new one. Insert and Post call it
    // first; Edit, Delete and PostInsert call it afterwards.
    const ui::ClickHandler own = ui::onClick(b);
    ui::setOnClick(b, [this, own](QObject* s) {
        if (own)
            own(s);
        Insert(true);
    });
}

void TmqDataControl::setButtonEdit(QAbstractButton* b)
{
    const ui::ClickHandler own = ui::onClick(b);
    ui::setOnClick(b, [this, own](QObject* s) {
        Edit();
        if (own)
            own(s);
    });
}

void TmqDataControl::setButtonDelete(QAbstractButton* b)
{
    const ui::ClickHandler own = ui::onClick(b);
    ui::setOnClick(b, [this, own](QObject* s) {
        Delete();
        if (own)
            own(s);
    });
}

void TmqDataControl::setButtonPost(QAbstractButton* b)
{
    const ui::ClickHandler own = ui::onClick(b);
    ui::setOnClick(b, [this, own](QObject* s) {
        if (own)
            own(s);
        if (Post() > 0)
            return; // a refused row is not saved: the form stays open
        if (vFormDetail)
            vFormDetail->close();
    });
}

void TmqDataControl::setButtonPostInsert(QAbstractButton* b)
{
    const ui::ClickHandler own = ui::onClick(b);
    ui::setOnClick(b, [this, own](QObject* s) {
        // A refused post stops here, so no new row is appended after the unsaved one; the new row
        // is added without showing the detail form.
        if (editing() && Post() > 0)
            return;
        Insert(false);
        if (own)
            own(s);
    });
}

void TmqDataControl::OpenDataSet()
{
    if (mainTable_ && !mainTable_->Active())
        mainTable_->Open();
}

void TmqDataControl::Insert(bool ShowFormDetail)
{
    OpenDataSet();
    mainTable_->Append();
    if (ShowFormDetail)
        CreateFormDetail();
    FirstFucus();
}

void TmqDataControl::Edit()
{
    // Nothing to edit in an empty dataset.
    if (mainTable_ && !mainTable_->IsEmpty())
        CreateFormDetail();
}

void TmqDataControl::FirstFucus()
{
    if (firstTabField_ && vFormDetail)
        firstTabField_->setFocus();
}

void TmqDataControl::CreateFormDetail()
{
    // The form is built once from the factory and then reused; without a factory nothing is shown.
    if (!vFormDetail) {
        if (!formDetail_)
            return;
        vFormDetail = formDetail_();
        adoptDetailForm();
    }
    FirstFucus();
    // Loops while the form is dismissed with edits pending and the user answers Cancel to the save
    // question.
    for (;;) {
        ui::Prompter::exec(*vFormDetail);
        // A null detail form after the run ends the loop without hiding anything.
        if (!vFormDetail)
            return;
        // Closed some other way than through its close (Escape): the same
        // question, and Cancel shows the form again.
        if (!editing() || FechaFormDetail())
            break;
    }
    vFormDetail->hide();
}

bool TmqDataControl::FechaFormDetail()
{
    if (!editing())
        return true;
    const int answer = ui::Prompter::message(vFormDetail, QStringLiteral("Confirmação"),
        QStringLiteral("Deseja gravar os dados alterados ?"), ui::MessageKind::Confirmation,
        { ui::mrYes, ui::mrNo, ui::mrCancel });
    // Yes closes only when no row was refused; a refused row keeps the form open.
    if (answer == ui::mrYes)
        return Post() == 0;
    if (answer == ui::mrNo) {
        mainTable_->Cancel();
        return true;
    }
    // Cancel keeps the form and its pending edits.
    return false;
}

bool TmqDataControl::eventFilter(QObject* watched, QEvent* event)
{
    // asking_ blocks re-entry while the question box is open, so another close during it goes
    // straight to the form.
    if (watched == vFormDetail && event->type() == QEvent::Close && !asking_) {
        asking_ = true;
        bool close = false;
        try {
            close = FechaFormDetail();
        } catch (...) {
            // A failing save is shown to the user, and the close is refused because close stays
            // false.
            ui::showException(vFormDetail, std::current_exception());
        }
        asking_ = false;
        if (!close) {
            event->ignore();
            return true;
        }
        // the form's own close handling follows
    }
    return QObject::eventFilter(watched, event);
}

int TmqDataControl::apply(int maxErrors, const QList<db::Bookmark>* rows)
{
    db::ClientDataSet& ds = *mainTable_;
    // The caller's handler is swapped out only for this call and restored on both the normal and
    // the throwing path. The lambda captures locals by reference, which holds because it is
    // removed before returning.
    const auto original = ds.OnReconcileError;
    QStringList unreported;
    ds.OnReconcileError = [&](db::ClientDataSet& d, const db::ReconcileError& e) {
        if (original)
            return original(d, e);
        // With no caller handler, refusals are collected and the row is skipped, then reported
        // together as one Error.
        unreported << e.message;
        return db::ReconcileAction::Skip;
    };
    int refused = 0;
    try {
        // rows limits the apply to those bookmarks; maxErrors is passed through to ApplyUpdates.
        refused = rows ? ds.ApplyUpdates(maxErrors, *rows) : ds.ApplyUpdates(maxErrors);
    } catch (...) {
        ds.OnReconcileError = original;
        throw;
    }
    ds.OnReconcileError = original;
    if (!unreported.isEmpty())
        throw Error(QStringLiteral("O registro não foi gravado.\n") + unreported.join(QLatin1Char('\n')));
    // The refused count from ApplyUpdates; 0 means every change was written.
    return refused;
}

int TmqDataControl::Post()
{
    if (!editing())
        return 0;
    mainTable_->Post();
    return apply(-1, nullptr);
}

db::Connection& TmqDataControl::connection() const
{
    if (connection_)
        return *connection_;
    throw Error(QStringLiteral("Conexão com o banco de dados não informada."));
}

void TmqDataControl::Delete()
{
    // The question has no parent widget.
    if (!ui::Prompter::confirm(nullptr, QStringLiteral("Deseja excluir registro?")))
        return;
    db::ClientDataSet& ds = *mainTable_;
    db::Connection& c = connection();
    const db::Bookmark row = ds.GetBookmark();
    // The delete and its apply run inside one read-committed transaction on the controller's
    // connection, which must have been set or connection() throws.
    c.startTransaction(db::Connection::Isolation::ReadCommitted);
    bool deleted = false, written = false;
    try {
        ds.Delete();
        deleted = true;
        const QList<db::Bookmark> only { row };
        // Only this row's change is applied, with an error limit of 0; a refusal throws Abort,
        // which lands in the catch below.
        if (apply(0, &only) > 0)
            throw Abort(); // the reconcile handler has told the user
        written = true;
        c.commit();
    } catch (...) {
        // Rolls back only while a transaction is still open; the steps are then undone in reverse
        // order before the exception is rethrown.
        if (c.inTransaction())
            c.rollback();
        // The row is still in the database: bring it back. Other pending
        // changes of the dataset were not touched.
        if (written)
            ds.UndoLastApply();
        if (deleted)
            ds.RevertRecord(row);
        throw;
    }
}

// The update-kind argument is unused; the form takes the kind from error.updateKind.
db::ReconcileAction TmqDataControl::TrataErroReconciliacao(
    db::ClientDataSet& dataSet, db::UpdateKind, const db::ReconcileError& error)
{
    return TReconcileErrorForm::HandleReconcileError(dataSet, error);
}

} // namespace pistagem::framework
