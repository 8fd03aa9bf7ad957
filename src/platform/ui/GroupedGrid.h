#pragma once
// A grouped, banded data grid over a DataSource: the dataset's rows grouped
// by one or more of its fields (GroupedModel), each group closed by a
// footer with the sums of its rows, a footer strip under the grid with the
// totals over every row, and optional bands above the column titles, each
// spanning the visible columns it holds.
//
// The grouped fields' columns are the grid's own (usually hidden). A group
// row shows "<caption> : <value>" across the row. Groups
// open expanded; what the user collapses stays collapsed when the data is
// reloaded, for as long as the group's value is there. The current data row
// follows the dataset's cursor both ways. Cells are edited as in DataGrid
// (text in the module's form, read back by the field); a column is editable
// when the grid, the column and the field allow it. Group and footer rows
// are never edited. The grid shows the rows the dataset has fetched.
#include "platform/ui/DataSource.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GroupedModel.h"

#include <QPointer>
#include <QTreeView>
#include <QWidget>

namespace pistagem::ui {

// A band: a caption over the columns it holds (by column name or field).
struct GridBand {
    QString caption;
    QStringList columns;
};

class GroupedGrid : public QWidget {
    Q_OBJECT
public:
    explicit GroupedGrid(QWidget* parent = nullptr);
    ~GroupedGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    // The columns: the visible ones in the order given, then the hidden ones
    // (the model's columns follow gridColumns()).
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& gridColumns() const { return columns_; }
    // The column with that name, or else showing that field; -1 when none.
    int columnIndex(const QString& nameOrField) const;
    void setGroupFields(const QStringList& fields) { model_->setGroupFields(fields); }
    void setGroupSummaries(const QList<SummaryItem>& items) { model_->setGroupSummaries(items); }
    void setTotalSummaries(const QList<SummaryItem>& items);
    void setBands(const QList<GridBand>& bands);
    const QList<GridBand>& bands() const { return bands_; }
    void setEditable(bool editable);
    bool editable() const { return editable_; }

    void expandAll();
    void collapseAll();

    QTreeView* view() const { return view_; }
    GroupedModel* groupedModel() const { return model_; }
    DataSetModel* dataModel() const { return dataModel_; }

    // The total footer's text under a field's column (empty: no total).
    QString totalText(const QString& field) const { return model_->totalText(field); }
    // Where a band is drawn, in the grid's coordinates (empty when none of
    // its columns is visible).
    QRect bandRect(int band) const;
    // Where a column's title and its total are drawn, in the grid's
    // coordinates (empty when hidden).
    QRect columnTitleRect(const QString& nameOrField) const;
    QRect totalRect(const QString& nameOrField) const;

private:
    class Strip;
    friend class Strip;
    void applyColumns();
    void restoreExpansion();
    void followDataSet();
    void viewCurrentChanged(const QModelIndex& current);
    // x and width of a logical column in the grid's coordinates.
    std::pair<int, int> columnSpan(int column) const;

    DataSetModel* dataModel_;
    GroupedModel* model_;
    QTreeView* view_;
    Strip* bandStrip_;
    Strip* footerStrip_;
    QPointer<DataSource> source_;
    QList<GridColumn> columns_;
    QList<GridBand> bands_;
    bool editable_ = true;
    bool syncing_ = false;
    // Group paths (values, outermost first) the user collapsed.
    QList<QVariantList> collapsed_;
    QList<QMetaObject::Connection> links_;
};

} // namespace pistagem::ui
