// Opening, fields, cursor and the edit state machine of ClientDataSet.
// Filter, index and search live in ClientDataSetView.cpp; the change log
// and applying it in ClientDataSetChanges.cpp.
#include "platform/db/ClientDataSet.h"

#include "platform/base/Error.h"
#include "platform/db/DataRow.h"
#include "platform/db/DataSetProvider.h"

#include <algorithm>

namespace pistagem::db {

// An index out of range gives an invalid QVariant instead of throwing.
QVariant RowView::value(int fieldIndex) const
{
    return fieldIndex >= 0 && fieldIndex < row_->values.size() ? row_->values[fieldIndex] : QVariant();
}

QVariant RowView::value(const QString& fieldName) const
{
    // Unlike the index overload, an unknown name throws through FieldByName.
    return value(ds_->FieldByName(fieldName)->Index());
}

RowState RowView::state() const
{
    return row_->state;
}

ClientDataSet::ClientDataSet(QObject* parent)
    : QObject(parent)
{
}

ClientDataSet::~ClientDataSet() = default;

// --- fields -------------------------------------------------------------

void ClientDataSet::AddFieldDef(const QString& name, FieldType type, int size)
{
    // Definitions are turned into fields only by CreateDataSet's buildFields, so they may change
    // only while the dataset is closed.
    if (Active())
        throw Error(QStringLiteral("Não é possível definir campos com o dataset aberto"));
    FieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    localDefs_.append(d);
}

void ClientDataSet::ClearFieldDefs()
{
    // Clearing while open leaves the built fields alone, since buildFields already copied each
    // definition into its field.
    localDefs_.clear();
}

Field* ClientDataSet::AddField(const QString& name, FieldType type, FieldKind kind, int size)
{
    if (Active())
        throw Error(QStringLiteral("Não é possível criar o campo '%1' com o dataset aberto").arg(name));
    // Data fields are created only by buildFields, so only Local and Calculated fields can be
    // added by hand.
    if (kind == FieldKind::Data)
        throw Error(QStringLiteral("Campos de dados vêm do provedor ou das definições de campos"));
    // Names are unique ignoring case, matching FindField's lookup.
    if (FindField(name))
        throw Error(QStringLiteral("Campo '%1' duplicado").arg(name));
    // buildFields sets this field's index at the next open, placing it after every data field.
    auto f = std::make_unique<Field>(this, name, type, kind);
    f->def_.size = size;
    Field* raw = f.get();
    fields_.push_back(std::move(f));
    return raw;
}

Field* ClientDataSet::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* ClientDataSet::FieldByName(const QString& name) const
{
    Field* f = FindField(name);
    if (!f)
        throw Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return f;
}

void ClientDataSet::buildFields(const QVector<FieldDef>& defs)
{
    // Fields are sorted by kind so the final order is data, then local, then calculated.
    // dataCount_ and calcCount_ mark these bounds, and calcRow and Post rely on them.
    std::vector<std::unique_ptr<Field>> data, local, calc;
    for (auto& f : fields_) {
        if (f->kind_ == FieldKind::Local)
            local.push_back(std::move(f));
        else if (f->kind_ == FieldKind::Calculated)
            calc.push_back(std::move(f));
        else
            data.push_back(std::move(f));
    }
    fields_.clear();
    for (const FieldDef& d : defs) {
        std::unique_ptr<Field> f;
        // A data field whose name reappears keeps its Field object, so pointers that callers hold
        // still refer to it after a reopen. Its type and definition are refreshed below.
        for (auto& old : data)
            if (old && old->name_.compare(d.name, Qt::CaseInsensitive) == 0) {
                f = std::move(old);
                break;
            }
        if (!f)
            f = std::make_unique<Field>(this, d.name, d.type, FieldKind::Data);
        f->name_ = d.name;
        f->type_ = d.type;
        f->def_ = d;
        fields_.push_back(std::move(f));
    }
    // Data fields that are no longer defined are moved into retired_ instead of being destroyed,
    // so the objects outlive the rebuild.
    for (auto& old : data)
        if (old)
            retired_.push_back(std::move(old));
    dataCount_ = int(fields_.size());
    for (auto& f : local)
        fields_.push_back(std::move(f));
    calcCount_ = int(calc.size());
    for (auto& f : calc)
        fields_.push_back(std::move(f));
    // Indices are renumbered after every rebuild, so a field's index_ is its position in fields_
    // and in every row's values.
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
}

// --- values -------------------------------------------------------------

const DataRow* ClientDataSet::contextRow() const
{
    // While a row is being reconciled, it stands in for the current row.
    if (reconcileRow_)
        return reconcileRow_;
    return cur_ >= 0 && cur_ < int(view_.size()) ? view_[size_t(cur_)] : nullptr;
}

QVariant ClientDataSet::oldValueOf(const DataRow* row, int i) const
{
    // A pending or inserted row has no old value. An unmodified row's old value is its current
    // one, because original is filled only on the first change.
    if (!row || row->pending || row->state == RowState::Inserted)
        return QVariant();
    const QVector<QVariant>& src = row->original.isEmpty() ? row->values : row->original;
    return i < src.size() ? src[i] : QVariant();
}

// The order of sources is the reconcile row, then the calculation target, then the edit buffer,
// then the current view row. The calculation target lets OnCalcFields read the row being computed,
// not the cursor's row.
QVariant ClientDataSet::readValue(int i) const
{
    if (reconcileRow_)
        return i < reconcileRow_->values.size() ? reconcileRow_->values[i] : QVariant();
    if (calcTarget_)
        return i < calcTarget_->size() ? (*calcTarget_)[i] : QVariant();
    if (isEditing())
        return buffer_[i];
    if (cur_ < 0 || cur_ >= int(view_.size()))
        return QVariant();
    return view_[size_t(cur_)]->values[i];
}

void ClientDataSet::writeValue(Field& f, const QVariant& v)
{
    // While OnCalcFields runs, writes go to the row being computed; this is how calculated fields
    // get their values. The kind and edit-mode checks are skipped.
    if (calcTarget_) {
        (*calcTarget_)[f.index_] = v;
        return;
    }
    if (f.kind_ == FieldKind::Calculated)
        throw Error(QStringLiteral("O campo calculado '%1' não pode ser alterado").arg(f.name_));
    if (!isEditing())
        throw Error(QStringLiteral("O dataset não está em modo de edição ou inclusão (%1)").arg(objectName()));
    buffer_[f.index_] = v;
    // Every write recomputes the calculated fields on the buffer, keeping them in step with the
    // edit.
    calcRow(buffer_);
    // With controls disabled the signal is deferred: the dirty flag makes the last EnableControls
    // send one reset instead.
    if (quiet())
        dirtyWhileDisabled_ = true;
    else
        Q_EMIT rowChanged(cur_);
}

QVariant ClientDataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(view_.size()) || fieldIndex < 0 || fieldIndex >= FieldCount())
        return QVariant();
    // The row under edit shows its unposted buffer, so views see an edit before Post.
    if (isEditing() && row == cur_)
        return buffer_[fieldIndex];
    return view_[size_t(row)]->values[fieldIndex];
}

RowState ClientDataSet::stateAt(int row) const
{
    if (row < 0 || row >= int(view_.size()))
        return RowState::Unmodified;
    const DataRow* r = view_[size_t(row)];
    // A pending new row reports Inserted even before it is posted, as UpdateStatus does.
    return r->pending ? RowState::Inserted : r->state;
}

Bookmark ClientDataSet::bookmarkAt(int row) const
{
    // Returns 0 for a row out of range, the value that rowById treats as no row.
    return row >= 0 && row < int(view_.size()) ? view_[size_t(row)]->id : 0;
}

void ClientDataSet::calcRow(QVector<QVariant>& values)
{
    if (calcCount_ == 0 || !OnCalcFields)
        return;
    // Calculated fields are the last calcCount_ values and are cleared first, so one the handler
    // leaves unset ends up null.
    for (int i = FieldCount() - calcCount_; i < FieldCount(); ++i)
        values[i] = QVariant();
    const DataSetState saved = state_;
    QVector<QVariant>* savedTarget = calcTarget_;
    calcTarget_ = &values;
    // State is assigned directly rather than through setState, so the calculation emits no
    // stateChanged. State and target are restored even if the handler throws.
    state_ = DataSetState::CalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcTarget_ = savedTarget;
        throw;
    }
    state_ = saved;
    calcTarget_ = savedTarget;
}

// --- open and close -----------------------------------------------------

void ClientDataSet::checkActive() const
{
    if (!Active())
        throw Error(QStringLiteral("O dataset '%1' não está aberto").arg(objectName()));
}

void ClientDataSet::setState(DataSetState s)
{
    // Setting the same state again emits nothing.
    if (state_ == s)
        return;
    state_ = s;
    if (quiet())
        dirtyWhileDisabled_ = true;
    else
        Q_EMIT stateChanged();
}

void ClientDataSet::notifyReset()
{
    // While controls are disabled, only the dirty flag is set, and EnableControls later sends a
    // single reset.
    if (quiet()) {
        dirtyWhileDisabled_ = true;
        return;
    }
    Q_EMIT aboutToReset();
    Q_EMIT reset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(cur_);
}

void ClientDataSet::Open()
{
    if (Active())
        return;
    // BeforeOpen runs before the local check, so it sees every Open call.
    if (BeforeOpen)
        BeforeOpen(*this);
    if (local_) {
        CreateDataSet();
        return;
    }
    if (!provider_)
        throw Error(QStringLiteral("O dataset '%1' não tem provedor").arg(objectName()));
    // The source is opened first because buildFields takes its field list.
    std::unique_ptr<RowSource> src = provider_->openSource(commandText_, packetRecords_);
    source_ = std::move(src);
    buildFields(source_->fields());
    // The source is given the full width, which counts the local and calculated fields that
    // buildFields appended.
    source_->setRowWidth(FieldCount());
    try {
        // If resolving the index throws, the source is released before the exception leaves.
        resolveIndex();
    } catch (...) {
        source_.reset();
        throw;
    }
    rows_.clear();
    lastApplied_.clear();
    view_.clear();
    state_ = DataSetState::Browse;
    // With packetRecords_ = 50 and no index only 50 rows are read now. With an index, -1 asks for
    // every row at once.
    const int first = (packetRecords_ > 0 && index_.empty()) ? packetRecords_ : -1;
    try {
        std::vector<QVector<QVariant>> incoming;
        source_->fetch(first, incoming);
        adoptRows(incoming);
    } catch (...) {
        source_.reset();
        rows_.clear();
        state_ = DataSetState::Inactive;
        throw;
    }
    rebuildView();
    // The cursor starts on the first row, or at -1 when the result is empty. bof_ is true either
    // way.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notifyReset();
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void ClientDataSet::CreateDataSet()
{
    // Any open data and source are dropped, and local_ stays set so later Open calls come back
    // here.
    if (Active())
        Close();
    local_ = true;
    source_.reset();
    buildFields(localDefs_);
    resolveIndex();
    rows_.clear();
    lastApplied_.clear();
    view_.clear();
    state_ = DataSetState::Browse;
    cur_ = -1;
    bof_ = eof_ = true;
    notifyReset();
    if (AfterOpen)
        AfterOpen(*this);
}

void ClientDataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    // An open edit is cancelled, not posted.
    if (isEditing())
        Cancel();
    source_.reset();
    rows_.clear();
    lastApplied_.clear();
    view_.clear();
    pending_ = nullptr;
    buffer_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    state_ = DataSetState::Inactive;
    notifyReset();
    if (AfterClose)
        AfterClose(*this);
}

void ClientDataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    if (ChangeCount() > 0)
        throw Error(QStringLiteral("Há alterações pendentes em '%1'").arg(objectName()));
    // The position is kept as a row number, not a bookmark, because reopening gives every row a
    // new id through nextId_.
    const int at = cur_;
    DisableControls();
    try {
        Close();
        Open();
        if (at > 0) {
            // Packets are fetched until the old position exists or the source runs out. If the
            // data shrank below it, the cursor stays on the first row.
            while (RecordCount() <= at && fetchMore(packetRecords_)) { }
            if (at < RecordCount())
                moveTo(at);
        }
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void ClientDataSet::RecalcFields()
{
    checkActive();
    if (calcCount_ == 0 || !OnCalcFields)
        return;
    // Recomputes every loaded row and the edit buffer, then sends one reset for the whole view.
    for (auto& row : rows_)
        calcRow(row->values);
    if (isEditing())
        calcRow(buffer_);
    notifyReset();
}

void ClientDataSet::adoptRows(std::vector<QVector<QVariant>>& incoming)
{
    const int width = FieldCount();
    rows_.reserve(rows_.size() + incoming.size());
    for (auto& values : incoming) {
        auto row = std::make_unique<DataRow>();
        row->id = nextId_++;
        row->values = std::move(values);
        // Rows are padded or cut to the full field count so that every index in fields_ is valid
        // on every row.
        if (row->values.size() != width)
            row->values.resize(width);
        calcRow(row->values);
        rows_.push_back(std::move(row));
    }
    incoming.clear();
}

// --- packets ------------------------------------------------------------

bool ClientDataSet::AllFetched() const
{
    return !source_ || source_->atEnd();
}

bool ClientDataSet::fetchMore(int count)
{
    while (!AllFetched()) {
        std::vector<QVector<QVariant>> incoming;
        // A count of 0 or less becomes -1, which asks for the rest of the source.
        const int n = source_->fetch(count > 0 ? count : -1, incoming);
        const size_t first = rows_.size();
        adoptRows(incoming);
        // With an index, the whole view is rebuilt and re-sorted, and the cursor is kept on the
        // same row by bookmark. One reset replaces the per-row signals.
        if (!index_.empty()) {
            const Bookmark keep = GetBookmark();
            rebuildView();
            const int pos = keep ? viewPositionOf(rowById(keep)) : -1;
            cur_ = pos >= 0 ? pos : (view_.empty() ? -1 : 0);
            notifyReset();
            return n > 0;
        }
        const size_t before = view_.size();
        appendToView(first);
        // The loop fetches again when rows arrived but none entered the view. It stops once the
        // view grows or the source returns no rows.
        if (view_.size() > before || n == 0)
            return view_.size() > before;
    }
    return false;
}

int ClientDataSet::GetNextPacket()
{
    checkActive();
    if (AllFetched())
        return 0;
    const size_t before = rows_.size();
    // The return value counts every adopted row, including rows that did not enter the view.
    fetchMore(packetRecords_ > 0 ? packetRecords_ : -1);
    // A dataset that was empty gets a current row once the first rows arrive.
    if (cur_ < 0 && !view_.empty()) {
        cur_ = 0;
        eof_ = false;
        if (!quiet())
            Q_EMIT currentChanged(cur_);
    }
    return int(rows_.size() - before);
}

void ClientDataSet::FetchAll()
{
    checkActive();
    while (!AllFetched())
        fetchMore(-1);
    if (cur_ < 0 && !view_.empty()) {
        cur_ = 0;
        eof_ = false;
        if (!quiet())
            Q_EMIT currentChanged(cur_);
    }
}

// --- cursor -------------------------------------------------------------

void ClientDataSet::CheckBrowseMode()
{
    // Leaving edit mode always posts. A failing Post throws and keeps the dataset in edit mode.
    if (isEditing())
        Post();
}

void ClientDataSet::checkWritable() const
{
    if (readOnly_)
        throw Error(QStringLiteral("O dataset '%1' é somente leitura").arg(objectName()));
}

void ClientDataSet::checkBrowseOrPost()
{
    checkActive();
    CheckBrowseMode();
}

void ClientDataSet::fireScroll()
{
    if (!quiet())
        Q_EMIT currentChanged(cur_);
    else
        dirtyWhileDisabled_ = true;
    if (AfterScroll)
        AfterScroll(*this);
}

void ClientDataSet::First()
{
    checkBrowseOrPost();
    if (BeforeScroll)
        BeforeScroll(*this);
    // Moves only among rows already loaded; no packet is fetched.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    fireScroll();
}

void ClientDataSet::Last()
{
    checkBrowseOrPost();
    if (BeforeScroll)
        BeforeScroll(*this);
    // Every remaining packet is fetched first, so the last row is the true last one.
    while (!AllFetched())
        fetchMore(-1);
    cur_ = int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    fireScroll();
}

void ClientDataSet::Next()
{
    checkBrowseOrPost();
    if (view_.empty()) {
        eof_ = true;
        return;
    }
    // At the last loaded row, Next fetches another packet. Only when nothing new enters the view
    // does it set eof_ and stay put, firing no BeforeScroll.
    if (cur_ + 1 >= int(view_.size()) && !fetchMore(packetRecords_)) {
        eof_ = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    ++cur_;
    bof_ = eof_ = false;
    fireScroll();
}

void ClientDataSet::Prior()
{
    checkBrowseOrPost();
    // At the first row, or with no row, Prior sets bof_ and fires no scroll events.
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    --cur_;
    bof_ = eof_ = false;
    fireScroll();
}

int ClientDataSet::MoveBy(int distance)
{
    int moved = 0;
    while (distance > 0) {
        const int at = cur_;
        Next();
        // An unchanged cur_ means an edge was hit, so moved counts only real steps. MoveBy(5) from
        // the second of three rows returns 1.
        if (cur_ == at)
            break;
        ++moved;
        --distance;
    }
    while (distance < 0) {
        const int at = cur_;
        Prior();
        if (cur_ == at)
            break;
        --moved;
        ++distance;
    }
    return moved;
}

void ClientDataSet::SetRecNo(int recNo)
{
    // Record numbers are 1-based, so SetRecNo(1) moves to view row 0.
    moveTo(recNo - 1);
}

void ClientDataSet::moveTo(int row)
{
    checkActive();
    // The target is held as a bookmark across Post, because placeAfterPost may move the edited row
    // and shift positions. The row is then found again.
    if (isEditing()) {
        const Bookmark target = bookmarkAt(row);
        Post();
        row = target ? viewPositionOf(rowById(target)) : row;
    }
    // A target out of range, or the current row itself, fires no scroll events.
    if (row < 0 || row >= int(view_.size()) || row == cur_)
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    cur_ = row;
    bof_ = eof_ = false;
    fireScroll();
}

Bookmark ClientDataSet::GetBookmark() const
{
    return cur_ >= 0 && cur_ < int(view_.size()) ? view_[size_t(cur_)]->id : 0;
}

DataRow* ClientDataSet::rowById(Bookmark b) const
{
    // Searches every loaded row, including rows marked Deleted that are no longer in the view.
    if (!b)
        return nullptr;
    for (const auto& r : rows_)
        if (r->id == b)
            return r.get();
    return nullptr;
}

int ClientDataSet::viewPositionOf(const DataRow* row) const
{
    if (!row)
        return -1;
    const auto it = std::find(view_.begin(), view_.end(), row);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

bool ClientDataSet::BookmarkValid(Bookmark b) const
{
    return viewPositionOf(rowById(b)) >= 0;
}

void ClientDataSet::GotoBookmark(Bookmark b)
{
    checkBrowseOrPost();
    const int pos = viewPositionOf(rowById(b));
    if (pos < 0)
        throw Error(QStringLiteral("Registro não encontrado"));
    moveTo(pos);
}

// --- editing ------------------------------------------------------------

void ClientDataSet::startNewRow(bool append)
{
    auto row = std::make_unique<DataRow>();
    row->id = nextId_++;
    row->pending = true;
    row->values.resize(FieldCount());
    DataRow* raw = row.get();
    // Insert places the row at the current position, or at 0 when nothing is current. Append or an
    // empty view places it at the end. With cur_ = 3 the new row takes position 3 and the old row
    // moves to 4.
    const int pos = append || view_.empty() ? int(view_.size()) : std::max(cur_, 0);
    if (pos < int(view_.size())) {
        const DataRow* before = view_[size_t(pos)];
        // rows_ follows the view's order, so the new row goes in front of the row it displaces.
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.get() == before; });
        rows_.insert(it, std::move(row));
    } else {
        rows_.push_back(std::move(row));
    }
    insertIntoView(pos, std::span(&raw, 1));
    pending_ = raw;
    // The buffer starts as all nulls, and OnNewRecord fills defaults into it through field writes.
    buffer_ = raw->values;
    cur_ = pos;
    bof_ = eof_ = false;
    setState(DataSetState::Insert);
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
        calcRow(buffer_);
    } catch (...) {
        // If OnNewRecord or a calculation throws, the pending row is removed again.
        Cancel();
        throw;
    }
    if (!quiet()) {
        Q_EMIT rowChanged(cur_);
        Q_EMIT currentChanged(cur_);
    }
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void ClientDataSet::Insert()
{
    checkBrowseOrPost();
    checkWritable();
    if (BeforeInsert)
        BeforeInsert(*this);
    startNewRow(false);
}

void ClientDataSet::Append()
{
    checkBrowseOrPost();
    checkWritable();
    if (BeforeInsert)
        BeforeInsert(*this);
    // Every packet is fetched so the appended row really lands after the last row of the source.
    while (!AllFetched())
        fetchMore(-1);
    startNewRow(true);
}

void ClientDataSet::AppendRecord(const QVariantList& values)
{
    Append();
    try {
        int v = 0;
        // Values go to non-calculated fields in order, so local fields take values too. With
        // fields A, C (calculated), B, the list {1, 2} sets A = 1 and B = 2, and extra values are
        // ignored.
        for (int i = 0; i < FieldCount() && v < values.size(); ++i) {
            if (fields_[size_t(i)]->kind_ == FieldKind::Calculated)
                continue;
            fields_[size_t(i)]->SetValue(values[v++]);
        }
        Post();
    } catch (...) {
        // A failing write or Post leaves no half-built row behind.
        if (isEditing())
            Cancel();
        throw;
    }
}

void ClientDataSet::Edit()
{
    checkActive();
    if (isEditing())
        return;
    checkWritable();
    // Editing an empty dataset starts an insert instead.
    if (view_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    // The edit works on a copy, so the row itself changes only at Post.
    buffer_ = view_[size_t(cur_)]->values;
    setState(DataSetState::Edit);
    if (AfterEdit)
        AfterEdit(*this);
}

void ClientDataSet::Post()
{
    checkActive();
    if (!isEditing())
        return;
    // Hooks let controls write their pending text into fields before the checks.
    UpdateRecord();
    if (BeforePost)
        BeforePost(*this);
    // Only data fields are checked for required values.
    for (int i = 0; i < dataCount_; ++i) {
        const Field* f = fields_[size_t(i)].get();
        if (f->required_ && buffer_[i].isNull())
            throw Error(QStringLiteral("O campo '%1' deve ter um valor").arg(f->DisplayLabel()));
    }
    DataRow* row;
    if (state_ == DataSetState::Insert) {
        row = pending_;
        row->values = buffer_;
        row->pending = false;
        // With the change log off, a posted row is recorded as Unmodified and so carries no
        // change.
        row->state = logChanges_ ? RowState::Inserted : RowState::Unmodified;
        row->changeOrder = nextChange_++;
        pending_ = nullptr;
    } else {
        row = view_[size_t(cur_)];
        bool dataChanged = false;
        // Only data fields are compared, so a change to a local field alone does not mark the row
        // Modified.
        for (int i = 0; i < dataCount_ && !dataChanged; ++i)
            dataChanged = compareValues(buffer_[i], row->values[i]) != 0;
        // original and changeOrder are captured only on the first change, so a row already
        // Modified or Inserted keeps its first snapshot.
        if (dataChanged && row->state == RowState::Unmodified && logChanges_) {
            row->original = row->values;
            row->state = RowState::Modified;
            row->changeOrder = nextChange_++;
        }
        row->values = buffer_;
    }
    buffer_.clear();
    state_ = DataSetState::Browse;
    if (!quiet())
        Q_EMIT rowChanged(cur_);
    placeAfterPost(row);
    announceStateAndCurrent();
    if (AfterPost)
        AfterPost(*this);
}

// The views are told of every change of the view's rows, or, while the
// controls are disabled, told to reload when they are enabled again.
void ClientDataSet::insertIntoView(int pos, std::span<DataRow* const> rows)
{
    const int count = int(rows.size());
    if (quiet())
        dirtyWhileDisabled_ = true;
    else
        Q_EMIT rowsAboutToBeInserted(pos, count);
    // The view holds raw pointers into rows_, so each row must stay in rows_ while it is in the
    // view.
    view_.insert(view_.begin() + pos, rows.begin(), rows.end());
    if (!quiet())
        Q_EMIT rowsInserted(pos, count);
}

void ClientDataSet::announceStateAndCurrent()
{
    if (quiet()) {
        dirtyWhileDisabled_ = true;
        return;
    }
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(cur_);
}

void ClientDataSet::removeRowFromView(int pos)
{
    if (quiet())
        dirtyWhileDisabled_ = true;
    else
        Q_EMIT rowsAboutToBeRemoved(pos, 1);
    view_.erase(view_.begin() + pos);
    if (!quiet())
        Q_EMIT rowsRemoved(pos, 1);
}

void ClientDataSet::eraseRow(DataRow* row)
{
    // lastApplied_ drops the row first, so no entry keeps a pointer to the freed row.
    lastApplied_.erase(
        std::remove_if(lastApplied_.begin(), lastApplied_.end(), [&](const AppliedRow& a) { return a.row == row; }),
        lastApplied_.end());
    const int pos = viewPositionOf(row);
    if (pos >= 0)
        removeRowFromView(pos);
    // Erasing the unique_ptr frees the row, and the caller must not use the pointer afterwards.
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.get() == row; });
    if (it != rows_.end())
        rows_.erase(it);
}

void ClientDataSet::Cancel()
{
    if (!isEditing())
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting) {
        DataRow* row = pending_;
        pending_ = nullptr;
        buffer_.clear();
        state_ = DataSetState::Browse;
        const int pos = cur_;
        eraseRow(row);
        // The cursor keeps its position, or moves back to the new last row. Cancelling an append
        // at position 5 of 6 rows leaves cur_ at 4.
        cur_ = std::min(pos, int(view_.size()) - 1);
        eof_ = view_.empty();
    } else {
        buffer_.clear();
        state_ = DataSetState::Browse;
        if (!quiet())
            Q_EMIT rowChanged(cur_);
    }
    announceStateAndCurrent();
    if (AfterCancel)
        AfterCancel(*this);
    if (inserting && AfterScroll)
        AfterScroll(*this);
}

void ClientDataSet::Delete()
{
    checkActive();
    checkWritable();
    // Deleting a row that is still being inserted is the same as cancelling it, so no delete
    // events fire.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (view_.empty())
        throw Error(QStringLiteral("Não é possível excluir: o dataset '%1' está vazio").arg(objectName()));
    if (BeforeDelete)
        BeforeDelete(*this);
    // An open edit is discarded rather than posted before the row is deleted.
    if (state_ == DataSetState::Edit) {
        buffer_.clear();
        setState(DataSetState::Browse);
    }
    const int pos = cur_;
    DataRow* row = view_[size_t(pos)];
    // An inserted row, or any row while the log is off, is removed outright. Otherwise the row
    // stays in rows_ as Deleted, out of the view, with its original values kept.
    if (row->state == RowState::Inserted || !logChanges_) {
        eraseRow(row);
    } else {
        if (row->state == RowState::Unmodified) {
            row->original = row->values;
            row->changeOrder = nextChange_++;
        }
        row->state = RowState::Deleted;
        removeRowFromView(pos);
    }
    cur_ = std::min(pos, int(view_.size()) - 1);
    eof_ = view_.empty();
    // Deleting the first row, or the only one, sets bof_.
    bof_ = view_.empty() || cur_ == 0;
    if (AfterDelete)
        AfterDelete(*this);
    fireScroll();
}

RowState ClientDataSet::UpdateStatus() const
{
    const DataRow* r = contextRow();
    if (!r)
        return RowState::Unmodified;
    return r->pending ? RowState::Inserted : r->state;
}

// --- controls -----------------------------------------------------------

void ClientDataSet::AddUpdateRecordHook(QObject* owner, std::function<void()> hook)
{
    // Only the first hook of an owner connects to its destroyed signal, so all of that owner's
    // hooks are removed once with it.
    const bool known
        = std::any_of(updateHooks_.begin(), updateHooks_.end(), [&](const UpdateHook& h) { return h.owner == owner; });
    updateHooks_.push_back({ owner, std::move(hook) });
    if (!known)
        connect(owner, &QObject::destroyed, this, [this, owner] { RemoveUpdateRecordHooks(owner); });
}

void ClientDataSet::RemoveUpdateRecordHooks(QObject* owner)
{
    updateHooks_.erase(
        std::remove_if(updateHooks_.begin(), updateHooks_.end(), [&](const UpdateHook& h) { return h.owner == owner; }),
        updateHooks_.end());
}

void ClientDataSet::UpdateRecord()
{
    if (!isEditing())
        return;
    const auto hooks = updateHooks_; // a hook may remove hooks
    for (const auto& h : hooks)
        h.hook();
}

void ClientDataSet::DisableControls()
{
    // Calls nest, and each call needs a matching EnableControls.
    ++disabled_;
}

void ClientDataSet::EnableControls()
{
    if (disabled_ == 0)
        return;
    // Only the outermost EnableControls sends the deferred reset, and only if a change was held
    // back. Extra calls at zero are ignored.
    if (--disabled_ == 0 && dirtyWhileDisabled_) {
        dirtyWhileDisabled_ = false;
        notifyReset();
    }
}

} // namespace pistagem::db
