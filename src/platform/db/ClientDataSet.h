#pragma once
// An in-memory dataset: the rows a provider fetched (or rows made here),
// each with its original values and a row state, a cursor over them, an
// edit buffer, a change log that a DataSetProvider writes back by key, and
// the events screens bind to.
//
// Typical use (a list screen):
//     Query q(&conn);            q.setSql("select ... from vanto_pec.x where ...");
//     DataSetProvider dsp;       dsp.SetDataSet(&q);
//     ClientDataSet cds;         cds.SetProvider(&dsp);
//     cds.AfterOpen = [](ClientDataSet& ds) {
//         ds.FieldByName("ID")->SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
//     };
//     cds.Open();
//     cds.Edit();
//     cds.FieldByName("NOME")->SetAsString("x");
//     cds.Post();
//     if (cds.ApplyUpdates(0) > 0) ... // refused rows went to OnReconcileError
//
// Cursor conventions: Bof() is true after First() or a Prior() at the first
// row; Eof() after Last(), a Next() at the last row, and on an empty dataset.
// Moving the cursor while a row is edited posts it first. With PacketRecords
// > 0 rows are fetched in packets: Next() at the last fetched row fetches the
// next packet; Last(), Locate(), FindKey/FindNearest, an index and
// ApplyUpdates fetch everything first.
//
// The filter is a predicate over a row (never parsed text); the index sorts
// the rows by fields (stable, nulls first) and FindNearest() goes to the first
// row whose key is not below the given one. A posted row takes its place in
// the index and leaves the view when it no longer passes the filter.
//
// Events are plain callbacks: a handler that wants to keep the one already
// bound stores it and calls it. BeforePost (and the other Before* events) may
// throw pistagem::Abort to stop the operation silently: the exception leaves
// Post() and the row stays in edit. Views and data-aware controls follow the
// dataset through its Qt signals; DisableControls() silences those (the
// events still run) until the matching EnableControls(), which tells them to
// reload.
#include "platform/db/DataSetTypes.h"
#include "platform/db/Field.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace pistagem::db {

class DataSetProvider;
class RowSource;
struct DataRow;

// Read access to one row, for filter predicates.
class RowView {
public:
    RowView(const ClientDataSet* ds, const DataRow* row)
        : ds_(ds)
        , row_(row)
    {
    }
    QVariant value(int fieldIndex) const;
    QVariant value(const QString& fieldName) const; // throws when there is no such field
    bool isNull(int fieldIndex) const { return value(fieldIndex).isNull(); }
    RowState state() const;

private:
    const ClientDataSet* ds_;
    const DataRow* row_;
};

class ClientDataSet : public QObject {
    Q_OBJECT
public:
    using DataSetEvent = std::function<void(ClientDataSet&)>;
    using ReconcileHandler = std::function<ReconcileAction(ClientDataSet&, const ReconcileError&)>;
    using FilterPredicate = std::function<bool(const RowView&)>;

    explicit ClientDataSet(QObject* parent = nullptr);
    ~ClientDataSet() override;

    // --- source -----------------------------------------------------------
    void SetProvider(DataSetProvider* provider) { provider_ = provider; }
    DataSetProvider* Provider() const { return provider_; }
    // Statement sent to the provider in place of its query's own (the
    // provider must allow it). Empty: the query's text.
    void SetCommandText(const QString& sql) { commandText_ = sql; }
    const QString& CommandText() const { return commandText_; }
    // Rows per packet; -1 fetches everything at open.
    void SetPacketRecords(int n) { packetRecords_ = n; }
    int PacketRecords() const { return packetRecords_; }

    // Field definitions of a local dataset (no provider), then CreateDataSet.
    void AddFieldDef(const QString& name, FieldType type, int size = 0);
    void ClearFieldDefs();
    void CreateDataSet();

    // A local or calculated field, defined before Open (kept across reopens).
    Field* AddField(const QString& name, FieldType type, FieldKind kind, int size = 0);
    // Runs OnCalcFields again for every row (when something the calculated
    // fields read outside their row has changed) and tells the views to
    // show the rows again.
    void RecalcFields();

    // --- open and close ---------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Close and open again, then go back to the row at the same position.
    void Refresh();
    bool ReadOnly() const { return readOnly_; }
    // Off: edits, inserts and deletes change the rows in memory only and
    // never enter the change log (a local list of ticks that is never
    // written back). Rows already in the log stay there.
    void SetLogChanges(bool on) { logChanges_ = on; }
    bool LogChanges() const { return logChanges_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    // --- fields -----------------------------------------------------------
    int FieldCount() const { return int(fields_.size()); }
    Field* Fields(int i) const { return fields_[size_t(i)].get(); }
    Field* FindField(const QString& name) const; // without regard to case; null when absent
    Field* FieldByName(const QString& name) const; // throws when absent

    // --- cursor -----------------------------------------------------------
    DataSetState State() const { return state_; }
    bool IsEmpty() const { return view_.empty(); }
    int RecordCount() const { return int(view_.size()); } // rows fetched and shown
    int RecNo() const { return cur_ + 1; } // 1-based; 0 when empty
    void SetRecNo(int recNo);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});
    bool Locate(const QString& fieldName, const QVariant& value, LocateOptions options = {})
    {
        return Locate(fieldName, QVariantList { value }, options);
    }
    // The value of resultField on the first row matching, without moving; null when none.
    QVariant Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultField);
    Bookmark GetBookmark() const;
    bool BookmarkValid(Bookmark b) const;
    void GotoBookmark(Bookmark b); // throws when the row is no longer shown

    // --- editing ----------------------------------------------------------
    void Insert(); // a new row before the current one
    void Append(); // a new row at the end
    void AppendRecord(const QVariantList& values); // Append, fill the fields in order, Post
    void Edit(); // on an empty dataset: Insert
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode(); // posts a pending edit
    RowState UpdateStatus() const; // of the current row

    // --- filter and index -------------------------------------------------
    void SetFilter(FilterPredicate predicate);
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }
    // Sorts by the fields, separated by ';'. Empty: the order of arrival.
    // Set before Open, the names are checked when the dataset opens.
    void SetIndexFieldNames(const QString& names, IndexOptions options = {});
    const QString& IndexFieldNames() const { return indexNames_; }
    // With an index: the first row whose key is not below the values (the
    // last row when every key is below). Fewer values than index fields
    // compare the leading fields only.
    void FindNearest(const QVariantList& values);
    bool FindKey(const QVariantList& values); // exact match of the leading fields

    // --- packets ----------------------------------------------------------
    int GetNextPacket(); // rows fetched (0 when all were fetched)
    bool AllFetched() const;
    void FetchAll();

    // --- change log -------------------------------------------------------
    int ChangeCount() const;
    // Applies the change log through the provider and returns the number of
    // rows the database refused. maxErrors < 0: no limit; otherwise more
    // refusals than that undo the whole apply (nothing is written). Rows
    // written are taken out of the log; each refused row goes to
    // OnReconcileError (no handler: it stays in the log, as Skip).
    int ApplyUpdates(int maxErrors);
    // The same for some rows only (the others stay in the log untouched).
    int ApplyUpdates(int maxErrors, const QList<Bookmark>& rows);
    // An apply made inside the caller's transaction takes its rows out of
    // the log at once; when the caller then rolls the transaction back, this
    // puts the rows of that last apply back into the log as they were (a
    // deleted row comes back as deleted, to be reverted or applied again).
    // Nothing to do after an apply that ran in its own transaction.
    void UndoLastApply();
    void CancelUpdates(); // every row back to its original values
    void RevertRecord(); // the current row back to its original values
    void RevertRecord(Bookmark row); // also brings a deleted row back
    void MergeChangeLog(); // takes the changes as the originals (nothing is written)
    // Reads the current row again from the database by its key.
    void RefreshRecord();

    // --- controls ---------------------------------------------------------
    // Data-aware controls hand their pending text to the row before it is
    // posted (a hook may throw to refuse the post). Removed with the owner.
    void AddUpdateRecordHook(QObject* owner, std::function<void()> hook);
    void RemoveUpdateRecordHooks(QObject* owner);
    void UpdateRecord(); // runs the hooks (Post does it first)
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    // --- events -----------------------------------------------------------
    DataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    DataSetEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    DataSetEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    DataSetEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    DataSetEvent OnNewRecord, OnCalcFields;
    ReconcileHandler OnReconcileError;

    // --- for views and data-aware controls (positions are 0-based rows of
    // the view: filtered and in index order) -----------------------------
    int currentRow() const { return cur_; }
    QVariant valueAt(int row, int fieldIndex) const; // the edit buffer for the row being edited
    RowState stateAt(int row) const;
    Bookmark bookmarkAt(int row) const;
    void moveTo(int row); // posts a pending edit first; fires the scroll events
    bool isEditing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }

Q_SIGNALS:
    void aboutToReset();
    void reset();
    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged();

private:
    friend class Field;
    friend class RowView;
    struct IndexKey {
        int field;
        bool caseInsensitive;
        bool descending;
        // a against b in this key's order (<0, 0, >0)
        int compare(const QVariant& a, const QVariant& b) const
        {
            const int c = compareValues(a, b, caseInsensitive);
            return descending ? -c : c;
        }
    };

    // field values as the fields read them now
    QVariant readValue(int fieldIndex) const;
    void writeValue(Field& f, const QVariant& v);
    const DataRow* contextRow() const;
    QVariant oldValueOf(const DataRow* row, int fieldIndex) const;

    void checkActive() const;
    void checkWritable() const;
    void checkBrowseOrPost();
    void buildFields(const QVector<FieldDef>& defs);
    void adoptRows(std::vector<QVector<QVariant>>& incoming);
    void appendToView(size_t firstNewRow);
    void rebuildView();
    void resolveIndex();
    bool passesFilter(const DataRow* row) const;
    bool rowLess(const DataRow* a, const DataRow* b) const;
    int viewPositionOf(const DataRow* row) const;
    int sortedPosition(const DataRow* row) const;
    void placeAfterPost(DataRow* row);
    void calcRow(QVector<QVariant>& values);
    void setState(DataSetState s);
    void startNewRow(bool append);
    void fireScroll();
    void insertIntoView(int pos, std::span<DataRow* const> rows);
    void removeRowFromView(int pos);
    void announceStateAndCurrent();
    void eraseRow(DataRow* row);
    void mergeRow(DataRow* row);
    void revertRow(DataRow* row);
    bool fetchMore(int count);
    std::vector<DataRow*> changeLog(const QList<Bookmark>* only) const;
    int applyRows(int maxErrors, const QList<Bookmark>* only);
    DataRow* rowById(Bookmark b) const;
    bool matches(
        const DataRow* row, const QVector<int>& fields, const QVariantList& values, LocateOptions options) const;
    QVector<int> fieldList(const QString& names) const;
    void notifyReset();
    bool quiet() const { return disabled_ > 0; }

    DataSetProvider* provider_ = nullptr;
    std::unique_ptr<RowSource> source_;
    QString commandText_;
    int packetRecords_ = -1;
    bool readOnly_ = false;
    bool logChanges_ = true;
    bool local_ = false; // made by CreateDataSet

    QVector<FieldDef> localDefs_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> retired_; // fields of a previous open, kept alive for pointers held
    int dataCount_ = 0; // data fields come first, then local, then calculated
    int calcCount_ = 0;

    std::vector<std::unique_ptr<DataRow>> rows_; // order of arrival, deleted rows included
    std::vector<DataRow*> view_;
    Bookmark nextId_ = 1;
    quint64 nextChange_ = 1;

    DataSetState state_ = DataSetState::Inactive;
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    QVector<QVariant> buffer_; // the edit buffer
    DataRow* pending_ = nullptr; // the row being inserted
    QVector<QVariant>* calcTarget_ = nullptr;
    const DataRow* reconcileRow_ = nullptr;
    QVector<std::optional<QVariant>> reconcileCurrent_;

    FilterPredicate filter_;
    bool filtered_ = false;
    QString indexNames_;
    IndexOptions indexOptions_;
    std::vector<IndexKey> index_;
    int disabled_ = 0;
    bool dirtyWhileDisabled_ = false;
    struct UpdateHook {
        QObject* owner;
        std::function<void()> hook;
    };
    std::vector<UpdateHook> updateHooks_;
    struct AppliedRow {
        DataRow* row; // the row (owned by rows_, or by erased)
        std::unique_ptr<DataRow> erased; // a deleted row taken out of rows_
        size_t position = 0; // where it was in rows_
        RowState state;
        QVector<QVariant> original;
    };
    std::vector<AppliedRow> lastApplied_; // rows written inside the caller's transaction
};

} // namespace pistagem::db
