// The change log of a ClientDataSet: applying it through the provider,
// reconciling the rows the database refused, and backing changes out.
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataRow.h"
#include "platform/db/DataSetProvider.h"

#include <algorithm>

namespace pistagem::db {

// Gathers every changed row except the one still being inserted (pending), optionally only those
// whose id is in the list. Deleted rows are included, since they stay in rows_ until merged. The
// sort by changeOrder sends the changes to the provider in the order they were made.
std::vector<DataRow*> ClientDataSet::changeLog(const QList<Bookmark>* only) const
{
    std::vector<DataRow*> log;
    for (const auto& r : rows_)
        if (!r->pending && r->state != RowState::Unmodified && (!only || only->contains(r->id)))
            log.push_back(r.get());
    std::sort(
        log.begin(), log.end(), [](const DataRow* a, const DataRow* b) { return a->changeOrder < b->changeOrder; });
    return log;
}

// Counts the same rows that changeLog(nullptr) returns, without building or sorting the list; a
// row in the middle of an insert is not counted.
int ClientDataSet::ChangeCount() const
{
    int n = 0;
    for (const auto& r : rows_)
        if (!r->pending && r->state != RowState::Unmodified)
            ++n;
    return n;
}

int ClientDataSet::ApplyUpdates(int maxErrors)
{
    return applyRows(maxErrors, nullptr);
}

int ClientDataSet::ApplyUpdates(int maxErrors, const QList<Bookmark>& rows)
{
    return applyRows(maxErrors, &rows);
}

int ClientDataSet::applyRows(int maxErrors, const QList<Bookmark>* only)
{
    // CheckBrowseMode posts a pending edit first, so its row is in the log before the log is read.
    checkActive();
    if (!provider_)
        throw Error(QStringLiteral("O dataset '%1' não tem provedor para gravar as alterações").arg(objectName()));
    CheckBrowseMode();
    const std::vector<DataRow*> log = changeLog(only);
    if (log.empty())
        return 0;

    // Only data fields go to the provider: local and calculated fields sit after dataCount_, and
    // the mid(0, dataCount_) calls below cut them off every row as well.
    QVector<ApplyField> fields;
    for (int i = 0; i < dataCount_; ++i) {
        const Field* f = fields_[size_t(i)].get();
        fields.append({ f->name_, f->def_.sourceName, f->type_, f->flags_, f->def_.tableOid, f->def_.tableColumn });
    }
    std::vector<RowChange> changes;
    changes.reserve(log.size());
    for (const DataRow* r : log) {
        RowChange c;
        // An insert carries new values only, a delete old values only, and a modify both, so the
        // provider can match an existing row by its old key values.
        if (r->state == RowState::Inserted) {
            c.kind = UpdateKind::Insert;
            c.newValues = r->values.mid(0, dataCount_);
        } else if (r->state == RowState::Modified) {
            c.kind = UpdateKind::Modify;
            c.oldValues = r->original.mid(0, dataCount_);
            c.newValues = r->values.mid(0, dataCount_);
        } else {
            c.kind = UpdateKind::Delete;
            c.oldValues = r->original.mid(0, dataCount_);
        }
        changes.push_back(std::move(c));
    }

    // A failure of the apply as a whole (the connection, the commit) leaves
    // every row in the log: nothing is taken as saved.
    const bool callersTransaction = provider_->InCallersTransaction();
    // outcomes[i] is read as the result of changes[i], and so of log[i], in both loops below.
    const std::vector<RowOutcome> outcomes = provider_->apply(fields, changes, maxErrors);

    // Cleared on every apply that reaches the provider, so UndoLastApply only ever covers the
    // latest one.
    lastApplied_.clear();
    bool viewChanged = false;
    for (size_t i = 0; i < log.size(); ++i) {
        if (!outcomes[i].written)
            continue;
        DataRow* r = log[i];
        // Inside the caller's transaction the pre-apply state and originals are kept for
        // UndoLastApply. A deleted row is moved out of rows_ into the undo record along with its
        // index, instead of being destroyed.
        if (callersTransaction) {
            AppliedRow undo;
            undo.row = r;
            undo.state = r->state;
            undo.original = r->original;
            if (r->state == RowState::Deleted) {
                auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& p) { return p.get() == r; });
                undo.position = size_t(it - rows_.begin());
                undo.erased = std::move(*it);
                rows_.erase(it);
            }
            lastApplied_.push_back(std::move(undo));
            // r->state still holds the state before the apply, because the undo record copied it
            // above.
            if (r->state != RowState::Deleted) {
                r->state = RowState::Unmodified;
                r->original.clear();
            }
            continue;
        }
        // In the provider's own transaction the write is final: a deleted row is erased and any
        // other row becomes unmodified.
        mergeRow(r);
    }

    int errors = 0;
    bool aborted = false;
    for (size_t i = 0; i < log.size(); ++i) {
        const RowOutcome& o = outcomes[i];
        if (!o.error)
            continue;
        // Every refusal is counted, even after Abort or with no handler; such a row is left in the
        // log as it was, as Skip.
        ++errors;
        if (aborted || !OnReconcileError)
            continue;
        DataRow* r = log[i];
        reconcileRow_ = r;
        // Holds the database's current value only for fields that differ from the row's old value,
        // so the handler sees just what another user changed. Example: old NOME "a" and database
        // "b" stores "b"; an equal value leaves the entry empty.
        reconcileCurrent_ = QVector<std::optional<QVariant>>(FieldCount());
        for (int f = 0; f < dataCount_ && f < o.current.size(); ++f) {
            if (!o.current[f])
                continue;
            const QVariant old = oldValueOf(r, f);
            if (compareValues(*o.current[f], old) != 0)
                reconcileCurrent_[f] = *o.current[f];
        }
        ReconcileAction action = ReconcileAction::Skip;
        try {
            action = OnReconcileError(*this, *o.error);
        } catch (...) {
            reconcileRow_ = nullptr;
            reconcileCurrent_.clear();
            rebuildView();
            cur_ = std::min(cur_, int(view_.size()) - 1);
            notifyReset();
            throw;
        }
        reconcileRow_ = nullptr;
        reconcileCurrent_.clear();
        // Skip and Correct leave the row in the log unchanged; Abort stops calling the handler for
        // later refusals, which are still counted.
        switch (action) {
        case ReconcileAction::Skip:
        case ReconcileAction::Correct:
            break;
        case ReconcileAction::Abort:
            aborted = true;
            break;
        case ReconcileAction::Cancel:
            revertRow(r);
            viewChanged = true;
            break;
        // For a modified or deleted row: back to its originals, then, when the database still has
        // the row, its current values are copied in and the calculated fields recomputed.
        case ReconcileAction::Refresh:
            revertRow(r);
            if (o.found && r->state == RowState::Unmodified) {
                for (int f = 0; f < dataCount_ && f < o.current.size(); ++f)
                    if (o.current[f])
                        r->values[f] = *o.current[f];
                calcRow(r->values);
            }
            viewChanged = true;
            break;
        case ReconcileAction::Merge:
            // Example: the user changed NOME "a" to "x" while another user set CIDADE to "y". NOME
            // keeps "x", CIDADE takes "y", and the originals become the database's values, so the
            // next apply's old values match the row.
            if (o.found && r->state != RowState::Inserted) {
                if (r->original.isEmpty())
                    r->original = r->values;
                // The user's changes stay; every field the user did not
                // change takes the database's value, so the next apply
                // cannot write a stale value over another user's change.
                for (int f = 0; f < dataCount_ && f < o.current.size(); ++f) {
                    if (!o.current[f])
                        continue;
                    if (compareValues(r->values[f], r->original[f]) == 0)
                        r->values[f] = *o.current[f];
                    r->original[f] = *o.current[f];
                }
                calcRow(r->values);
            }
            viewChanged = true;
            break;
        }
    }
    // The cursor follows its row by bookmark; when that row is gone it stays at the old position
    // clamped into the new view (-1 when empty).
    if (viewChanged) {
        const Bookmark keep = GetBookmark();
        rebuildView();
        const int pos = viewPositionOf(rowById(keep));
        cur_ = pos >= 0 ? pos : std::min(std::max(cur_, 0), int(view_.size()) - 1);
        eof_ = view_.empty();
        notifyReset();
    }
    return errors;
}

// A pending edit is cancelled so it is not posted over the restored states.
void ClientDataSet::UndoLastApply()
{
    checkActive();
    if (lastApplied_.empty())
        return;
    if (isEditing())
        Cancel();
    // back to front, so deleted rows go back where they were
    for (auto it = lastApplied_.rbegin(); it != lastApplied_.rend(); ++it) {
        DataRow* r = it->row;
        if (it->erased) {
            const size_t at = std::min(it->position, rows_.size());
            rows_.insert(rows_.begin() + long(at), std::move(it->erased));
        }
        r->state = it->state;
        r->original = it->original;
    }
    lastApplied_.clear();
    const Bookmark keep = GetBookmark();
    rebuildView();
    const int pos = viewPositionOf(rowById(keep));
    // When the former row is no longer shown, the cursor goes to the first row.
    cur_ = pos >= 0 ? pos : (view_.empty() ? -1 : 0);
    eof_ = view_.empty();
    notifyReset();
}

// Changes the row only and leaves the view alone; every caller rebuilds the view afterwards. An
// inserted row has no original to return to and is erased.
void ClientDataSet::revertRow(DataRow* row)
{
    if (!row)
        return;
    if (row->state == RowState::Inserted) {
        eraseRow(row);
        return;
    }
    if (row->state == RowState::Unmodified)
        return;
    if (!row->original.isEmpty())
        row->values = row->original;
    row->original.clear();
    row->state = RowState::Unmodified;
    calcRow(row->values);
}

void ClientDataSet::CancelUpdates()
{
    checkActive();
    if (isEditing())
        Cancel();
    // Taken before the reverts, so the cursor returns to its row if it survives; an inserted row
    // is erased, and the cursor then goes to the first row.
    const Bookmark keep = GetBookmark();
    for (DataRow* r : changeLog(nullptr))
        revertRow(r);
    rebuildView();
    const int pos = viewPositionOf(rowById(keep));
    cur_ = pos >= 0 ? pos : (view_.empty() ? -1 : 0);
    eof_ = view_.empty();
    notifyReset();
}

void ClientDataSet::RevertRecord()
{
    checkActive();
    if (isEditing())
        Cancel();
    // Cancel runs first so the bookmark names a shown row, not a row still being inserted.
    RevertRecord(GetBookmark());
}

void ClientDataSet::RevertRecord(Bookmark b)
{
    checkActive();
    DataRow* row = rowById(b);
    if (!row)
        return;
    // The edit buffer is dropped only when it belongs to this row; an edit of another row is left
    // alone.
    if (isEditing() && contextRow() == row)
        Cancel();
    const Bookmark keep = GetBookmark();
    revertRow(row);
    rebuildView();
    // With no current bookmark (zero), the cursor is placed on the reverted row itself, which may
    // be a deleted row brought back.
    const int pos = viewPositionOf(rowById(keep ? keep : b));
    cur_ = pos >= 0 ? pos : std::min(std::max(cur_, 0), int(view_.size()) - 1);
    eof_ = view_.empty();
    notifyReset();
}

// A change the server has taken (or the log merged): a deleted row goes, any
// other is unmodified from now on.
void ClientDataSet::mergeRow(DataRow* r)
{
    // Called for a row whose write the database took, or by MergeChangeLog.
    if (r->state == RowState::Deleted) {
        eraseRow(r);
    } else {
        r->state = RowState::Unmodified;
        r->original.clear();
    }
}

void ClientDataSet::MergeChangeLog()
{
    checkActive();
    CheckBrowseMode();
    // Deleted rows are erased through mergeRow; nothing goes to the provider.
    for (DataRow* r : changeLog(nullptr)) {
        mergeRow(r);
    }
}

void ClientDataSet::RefreshRecord()
{
    checkBrowseOrPost();
    if (!provider_)
        throw Error(QStringLiteral("O dataset '%1' não tem provedor").arg(objectName()));
    if (cur_ < 0)
        return;
    DataRow* row = view_[size_t(cur_)];
    // Refused for a changed row, since overwriting its values would lose the edit still waiting in
    // the log.
    if (row->state != RowState::Unmodified)
        throw Error(QStringLiteral("O registro tem alterações pendentes"));
    QVector<ApplyField> fields;
    for (int i = 0; i < dataCount_; ++i) {
        const Field* f = fields_[size_t(i)].get();
        fields.append({ f->name_, f->def_.sourceName, f->type_, f->flags_, f->def_.tableOid, f->def_.tableColumn });
    }
    // The row is sought by its current data values; fields the provider leaves empty keep their
    // values.
    const auto current = provider_->readRow(fields, row->values.mid(0, dataCount_));
    if (!current)
        throw Error(QStringLiteral("Registro não encontrado: foi excluído por outro usuário"));
    for (int f = 0; f < dataCount_ && f < current->size(); ++f)
        if ((*current)[f])
            row->values[f] = *(*current)[f];
    calcRow(row->values);
    // With controls disabled the change is only flagged, so EnableControls tells the views to
    // reload.
    if (quiet())
        dirtyWhileDisabled_ = true;
    else
        Q_EMIT rowChanged(cur_);
}

} // namespace pistagem::db
