#pragma once
// A data grid over a DataSource: one row per row of the dataset, the
// current row following the dataset's cursor both ways (clicking a row
// moves the cursor and posts a pending edit; moving the cursor in code
// moves the grid), columns chosen by field with captions, widths, hidden
// columns, check-box columns that post at once, lookup columns with a
// drop-down list, row colours from the data and a style given as data.
//
// Keys: Enter moves to the next visible column; from the last one it goes
// to the first column of the next row (or of the same row when
// enterWrapsToNextRow is off, or on the last row). Enter in a cell editor
// commits it and moves on the same way. Esc with no editor open cancels the
// row's pending edit. Ctrl+Del deletes the current row after a confirmation
// when deleting is allowed (off by default); rows are never inserted from
// the grid.
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridStyle.h"

#include <QPointer>
#include <QTableView>
#include <functional>

namespace pistagem::ui {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DataSetModel* dataModel() const { return model_; }

    // The columns in order; empty: every field of the dataset.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& gridColumns() const { return columns_; }
    // The column with that name, or else showing that field; -1 when none.
    int columnIndex(const QString& nameOrField) const;
    void setColumnVisible(const QString& nameOrField, bool visible);
    void setColumnCaption(const QString& nameOrField, const QString& caption);

    void setGridStyle(const GridStyle& style);
    void setRowColors(DataSetModel::RowColorFunction f) { model_->setRowColors(std::move(f)); }
    void setEditable(bool editable);
    bool editable() const { return editable_; }
    // A click on a column title sorts the rows by that field through the
    // dataset's index (a second click on the same title: descending). Off
    // by default; a grid whose rows the database sorts leaves it off.
    void setSortOnTitleClick(bool v);
    void setAllowDelete(bool v) { allowDelete_ = v; }
    bool allowDelete() const { return allowDelete_; }
    void setEnterWrapsToNextRow(bool v) { wrapToNextRow_ = v; }
    bool enterWrapsToNextRow() const { return wrapToNextRow_; }

    // The Enter rule, for forms that take the key before the grid sees it.
    void advanceOnEnter();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void followDataSet();
    void applyColumns();
    int firstVisibleColumn() const;
    void sortBy(int column);

    DataSetModel* model_;
    QPointer<DataSource> source_;
    QList<GridColumn> columns_;
    bool editable_ = true;
    bool allowDelete_ = false;
    bool sortOnTitle_ = false;
    int sortedColumn_ = -1;
    bool sortedDescending_ = false;
    bool wrapToNextRow_ = true;
    bool syncing_ = false;
    QList<QMetaObject::Connection> links_;
};

} // namespace pistagem::ui
