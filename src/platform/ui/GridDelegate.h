#pragma once
// What the data grids share: the settings of one grid column and the cell
// delegate that edits a cell as the module shows it (text in the module's
// form, read back by the field), a lookup column through a drop-down list
// and a check-box column by a click or the space bar.
#include "platform/ui/DataSetModel.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace pistagem::ui {

struct GridColumn : ModelColumn {
    QString name; // the column's own name (found with columnIndex)
    int width = 0; // pixels; 0 leaves the default
    bool visible = true;
    // Runs before a lookup column's list opens (to reload the list).
    std::function<void()> onInitPopup;
    // A text column edited in a box that offers these values and still
    // takes any text typed (not a lookup: the field holds the text).
    QStringList pickList;
};

class GridCellDelegate : public QStyledItemDelegate {
public:
    // columnOf gives the settings of the column of an index (null: none).
    using ColumnOf = std::function<const GridColumn*(const QModelIndex&)>;
    GridCellDelegate(QWidget* grid, ColumnOf columnOf);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QWidget* grid_;
    ColumnOf columnOf_;
};

} // namespace pistagem::ui
