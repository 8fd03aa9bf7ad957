/*
 * Shows a ClientDataSet as a flat Qt table by keeping its own row and column counts and a
 * column-to-field map (fieldOf_). resync rebuilds these, and the dataset's reset, insert, remove
 * and change signals adjust them. Each about-to/done pair of dataset signals becomes Qt's matching
 * begin/end calls, with notifying_ counting the open ones so that fetchMore does nothing inside
 * them. Cells are read straight from the dataset by row and field index. Writes move the cursor,
 * edit and set the field inside guardedEdit, which turns an Abort into a silent false and any
 * other exception into editFailed.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/report/Format.h"

namespace pistagem::ui {

using db::ClientDataSet;

DataSetModel::DataSetModel(ClientDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

void DataSetModel::setDataSet(ClientDataSet* dataSet)
{
    // The reset brackets the whole swap, so views never see the old counts paired with the new
    // dataset.
    beginResetModel();
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    ds_ = dataSet;
    if (ds_) {
        links_ << connect(ds_, &ClientDataSet::aboutToReset, this, [this] {
            // notifying_ stays raised from the about-to signal to the matching done signal, so a
            // view asking for rows in between is turned away by fetchMore.
            ++notifying_;
            beginResetModel();
        });
        links_ << connect(ds_, &ClientDataSet::reset, this, [this] {
            resync();
            endResetModel();
            --notifying_;
        });
        links_ << connect(ds_, &ClientDataSet::rowsAboutToBeInserted, this, [this](int first, int count) {
            ++notifying_;
            // Qt takes the last row, not a count: inserting 3 rows at row 5 announces rows 5 to 7.
            beginInsertRows(QModelIndex(), first, first + count - 1);
        });
        links_ << connect(ds_, &ClientDataSet::rowsInserted, this, [this](int, int count) {
            // rows_ is adjusted by the announced count before endInsertRows, so the model's count
            // matches what was announced.
            rows_ += count;
            endInsertRows();
            --notifying_;
        });
        links_ << connect(ds_, &ClientDataSet::rowsAboutToBeRemoved, this, [this](int first, int count) {
            ++notifying_;
            beginRemoveRows(QModelIndex(), first, first + count - 1);
        });
        links_ << connect(ds_, &ClientDataSet::rowsRemoved, this, [this](int, int count) {
            rows_ -= count;
            endRemoveRows();
            --notifying_;
        });
        links_ << connect(ds_, &ClientDataSet::rowChanged, this, [this](int row) {
            // Only rows the model already counts are refreshed, across all of their columns.
            if (row >= 0 && row < rows_ && cols_ > 0)
                Q_EMIT dataChanged(index(row, 0), index(row, cols_ - 1));
        });
        links_ << connect(ds_, &ClientDataSet::currentChanged, this, [this](int row) {
            // the row indicator follows the cursor
            Q_UNUSED(row);
            // Every row header is announced because the mark leaves the previous row, which the
            // signal does not pass; with no rows there is nothing to mark.
            if (rows_ == 0)
                return;
            ++notifying_;
            Q_EMIT headerDataChanged(Qt::Vertical, 0, rows_ - 1);
            --notifying_;
        });
        links_ << connect(ds_, &QObject::destroyed, this, [this] {
            // The counts drop to zero, even for configured columns, until a new dataset is set.
            beginResetModel();
            rows_ = cols_ = 0;
            fieldOf_.clear();
            endResetModel();
        });
    }
    resync();
    endResetModel();
}

void DataSetModel::setColumns(const QList<ModelColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    resync();
    endResetModel();
}

void DataSetModel::setColumnCaption(int column, const QString& caption)
{
    if (column < 0 || column >= columns_.size())
        return;
    columns_[column].caption = caption;
    // Only this header is announced; the rows and the cursor are untouched.
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void DataSetModel::setRowColors(RowColorFunction f)
{
    rowColors_ = std::move(f);
    // Colours are computed in data() each time, so only the two colour roles are announced for
    // every cell.
    if (rows_ > 0 && cols_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), { Qt::BackgroundRole, Qt::ForegroundRole });
}

void DataSetModel::resync()
{
    fieldOf_.clear();
    // A closed or missing dataset has no rows but keeps the configured columns, each mapped to -1,
    // so the headers can still show captions or field names.
    if (!ds_ || !ds_->Active()) {
        rows_ = 0;
        cols_ = columns_.size();
        fieldOf_.fill(-1, cols_);
        return;
    }
    rows_ = ds_->RecordCount();
    // In every-field mode, column i is field i.
    if (columns_.isEmpty()) {
        cols_ = ds_->FieldCount();
        for (int i = 0; i < cols_; ++i)
            fieldOf_ << i;
    } else {
        cols_ = columns_.size();
        for (const ModelColumn& c : columns_) {
            db::Field* f = ds_->FindField(c.field);
            // A column naming an unknown field maps to -1, so its cells are empty and cannot be
            // edited.
            fieldOf_ << (f ? f->Index() : -1);
        }
    }
}

db::Field* DataSetModel::fieldAt(int column) const
{
    // Both -1 and an index the dataset does not have give null.
    if (!ds_ || column < 0 || column >= fieldOf_.size() || fieldOf_[column] < 0
        || fieldOf_[column] >= ds_->FieldCount())
        return nullptr;
    return ds_->Fields(fieldOf_[column]);
}

int DataSetModel::columnOfField(const QString& fieldName) const
{
    for (int c = 0; c < cols_; ++c) {
        // In every-field mode the field's own name is compared; otherwise the configured field
        // name is compared, even when the dataset lacks that field.
        if (columns_.isEmpty()) {
            const db::Field* f = fieldAt(c);
            if (f && f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
                return c;
        } else if (columns_[c].field.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

const ModelColumn& DataSetModel::settingsOf(int column) const
{
    // A static default, so the returned reference stays valid for columns outside columns_.
    static const ModelColumn kDefault;
    return column >= 0 && column < columns_.size() ? columns_[column] : kDefault;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !ds_ || index.row() >= rows_ || index.column() >= cols_)
        return QVariant();
    const db::Field* f = fieldAt(index.column());
    const ModelColumn& spec = settingsOf(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        // Check-box columns show no text, only their check state.
        if (!f || spec.checkBox)
            return QVariant();
        const QVariant v = ds_->valueAt(index.row(), f->Index());
        // For a lookup column, the key is searched in the list by lookupKeyField and the cell
        // shows lookupListField. A null key or a closed list falls through to the plain text.
        if (spec.lookupList && spec.lookupList->Active() && !v.isNull()) {
            try {
                return displayText(spec.lookupList->Lookup(spec.lookupKeyField, { v }, spec.lookupListField));
            } catch (const Error&) {
                return displayText(v); // a list without those fields shows the key
            }
        }
        if (!spec.displayFormat.isEmpty())
            return report::formatValue(v, spec.displayFormat, false, ModuleLocale::get());
        return displayText(v);
    }
    case Qt::EditRole:
        return f ? ds_->valueAt(index.row(), f->Index()) : QVariant();
    case Qt::CheckStateRole: {
        if (!f || !spec.checkBox)
            return QVariant();
        const QVariant v = ds_->valueAt(index.row(), f->Index());
        // Ticked only when the value equals checkedValue; with the default 1 and 0, a value of 2
        // shows unticked.
        return db::compareValues(v, spec.checkedValue) == 0 ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        if (f && db::isNumericType(f->DataType()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!rowColors_)
            return QVariant();
        // The colour function runs for each cell and for each of the two roles, given the dataset
        // and the row.
        const RowColors c = rowColors_(*ds_, index.row());
        const auto& chosen = role == Qt::BackgroundRole ? c.background : c.text;
        return chosen ? QVariant(*chosen) : QVariant();
    }
    default:
        return QVariant();
    }
}

bool DataSetModel::guardedEdit(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (...) {
        Q_EMIT editFailed(std::current_exception());
        return false;
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() decides whether a cell can be edited, so a read-only model, dataset, field or column
    // is refused here too.
    if (!index.isValid() || !ds_ || index.row() >= rows_
        || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    db::Field* f = fieldAt(index.column());
    if (!f)
        return false;
    const ModelColumn spec = settingsOf(index.column()); // a copy: the edit runs the dataset's events
    const int row = index.row();
    if (role == Qt::CheckStateRole && spec.checkBox) {
        const bool on = value.toInt() == Qt::Checked;
        return guardedEdit([&] {
            // The cursor moves to the row first, then the toggled value is written and the row is
            // posted at once.
            ds_->moveTo(row);
            ds_->Edit();
            f->SetValue(on ? spec.checkedValue : spec.uncheckedValue);
            ds_->Post();
        });
    }
    if (role != Qt::EditRole)
        return false;
    return guardedEdit([&] {
        ds_->moveTo(row);
        // The comparison is made after the move. For example, typing 10 into a cell already
        // holding 10, on a row not in edit, returns without calling Edit, so no edit state
        // follows.
        const QVariant before = ds_->valueAt(ds_->currentRow(), f->Index());
        if (!ds_->isEditing() && db::compareValues(before, db::toFieldValue(value, f->DataType())) == 0)
            return; // nothing changed: no edit
        ds_->Edit();
        f->SetValue(value);
        // Without postAtOnce, the row stays in edit until the cursor leaves it or it is posted
        // elsewhere.
        if (spec.postAtOnce)
            ds_->Post();
    });
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const db::Field* f = fieldAt(index.column());
    if (!ds_ || !f)
        return fl;
    const ModelColumn& spec = settingsOf(index.column());
    // Calculated fields are never writable, whatever the other settings.
    const bool writable
        = !readOnly_ && !ds_->ReadOnly() && !f->ReadOnly() && !spec.readOnly && f->Kind() != db::FieldKind::Calculated;
    if (writable)
        fl |= spec.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return fl;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Only the cursor's row shows ">"; every other row header is empty.
        if (role == Qt::DisplayRole && section >= 0 && section < rows_)
            return ds_ && section == ds_->currentRow() ? QStringLiteral(">") : QString();
        return QVariant();
    }
    if (role != Qt::DisplayRole || section < 0 || section >= cols_)
        return QVariant();
    const ModelColumn& spec = settingsOf(section);
    // A configured check-box column keeps its caption even when it is empty, so the field's label
    // is not shown over the box.
    if (!spec.caption.isEmpty() || (!columns_.isEmpty() && spec.checkBox))
        return spec.caption;
    const db::Field* f = fieldAt(section);
    // When no field is found, the configured field name serves as the caption.
    return f ? f->DisplayLabel() : spec.field;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    // More rows can be fetched while the dataset is open and not all of its packets have arrived.
    return !parent.isValid() && ds_ && ds_->Active() && !ds_->AllFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    // Not from inside our own change notifications (a listener asking for
    // more rows while the model announces a change): the view asks again.
    if (parent.isValid() || !ds_ || !ds_->Active() || notifying_ > 0)
        return;
    // One packet per call; a failing fetch is reported through editFailed, like a refused edit.
    guardedEdit([this] { ds_->GetNextPacket(); });
}

} // namespace pistagem::ui
