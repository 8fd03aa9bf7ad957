#pragma once
// A table model over a ClientDataSet: one row per row the dataset shows
// (filtered, in index order), one column per field (or per column set with
// setColumns). The model follows the dataset's signals, so edits made in
// code, inserts, deletes, filters and packets show at once; the dataset's
// packets are fetched as a view scrolls (canFetchMore/fetchMore).
//
// Editing through the model goes through the dataset: the cursor moves to
// the row (posting a pending edit first), the row enters edit and the field
// takes the value; the row is posted when the cursor leaves it, or at once
// for check-box columns and columns marked postAtOnce. A refusal (an
// exception from the dataset or its events) is reported by editFailed; a
// silent abort reports nothing. Both leave the value unchanged.
#include "platform/db/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <exception>
#include <functional>
#include <optional>

namespace pistagem::ui {

struct ModelColumn {
    QString field; // the dataset field shown
    QString caption; // empty: the field's display label
    // A display mask for the cell's text ("#,0.00", "dd/mm/yyyy"; see
    // report::formatValue); empty: the module's display text.
    QString displayFormat;
    bool readOnly = false;
    bool postAtOnce = false; // a change posts the row at once
    bool checkBox = false; // shown as a check box; toggling posts at once
    QVariant checkedValue = 1; // the field values of a ticked and an unticked box
    QVariant uncheckedValue = 0;
    // A lookup column: the field holds a key of lookupList; the cell shows
    // lookupListField of the list's row with that key.
    QPointer<db::ClientDataSet> lookupList;
    QString lookupKeyField;
    QString lookupListField;
};

struct RowColors {
    std::optional<QColor> background;
    std::optional<QColor> text;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(db::ClientDataSet* dataSet = nullptr, QObject* parent = nullptr);

    void setDataSet(db::ClientDataSet* dataSet);
    db::ClientDataSet* dataSet() const { return ds_; }

    // The columns shown, in order; empty: every field, in field order.
    void setColumns(const QList<ModelColumn>& columns);
    // A new title for one column: the rows and the cursor stay as they are.
    void setColumnCaption(int column, const QString& caption);
    const QList<ModelColumn>& columns() const { return columns_; }
    // The dataset field of a model column (null when the dataset is closed
    // or has no such field).
    db::Field* fieldAt(int column) const;
    int columnOfField(const QString& fieldName) const;

    // Colours of a row from its data (the dataset's row at that position).
    using RowColorFunction = std::function<RowColors(const db::ClientDataSet&, int row)>;
    void setRowColors(RowColorFunction f);
    // A read-only model refuses every edit (the dataset may still change).
    void setReadOnly(bool v) { readOnly_ = v; }
    bool readOnly() const { return readOnly_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    void editFailed(std::exception_ptr error);

private:
    void resync();
    // The settings of a model column, by reference (asked for every cell
    // and role): a column of the every-field mode has the default ones.
    const ModelColumn& settingsOf(int column) const;
    bool guardedEdit(const std::function<void()>& f);

    QPointer<db::ClientDataSet> ds_;
    QList<ModelColumn> columns_;
    QVector<int> fieldOf_; // field index per column (-1 unknown)
    RowColorFunction rowColors_;
    int rows_ = 0;
    int cols_ = 0;
    int notifying_ = 0;
    bool readOnly_ = false;
    QList<QMetaObject::Connection> links_;
};

} // namespace pistagem::ui
