/*
 * Edits grid cells according to the column settings returned by the columnOf callback. A pick-list
 * column gets an editable combo box that keeps typed text, a lookup column gets a non-editable
 * combo box of key/list rows, and any other cell gets a frameless line edit. setEditorData and
 * setModelData tell the editors apart in the same order (editable combo, other combo, line edit),
 * so the editor kind chosen in createEditor decides how the value goes back to the model.
 * Check-box columns get no editor; editorEvent toggles their check state directly.
 */
#include "platform/ui/GridDelegate.h"

#include "platform/base/Locale.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionDisplay.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace pistagem::ui {

GridCellDelegate::GridCellDelegate(QWidget* grid, ColumnOf columnOf)
    : QStyledItemDelegate(grid)
    , grid_(grid)
    , columnOf_(std::move(columnOf))
{
}

QWidget* GridCellDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* c = columnOf_(index);
    // A pick list applies only when the column has no lookup list; when both are set, the lookup
    // branch below wins.
    if (c && !c->lookupList && !c->pickList.isEmpty()) {
        auto* box = new QComboBox(parent);
        box->setObjectName(c->name.isEmpty() ? c->field : c->name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(c->pickList);
        // Picking an entry commits and closes at once. The const_cast is needed because
        // createEditor is const while commitData and closeEditor are not.
        QObject::connect(box, &QComboBox::activated, box, [this, box](int) {
            auto* self = const_cast<GridCellDelegate*>(this);
            Q_EMIT self->commitData(box);
            Q_EMIT self->closeEditor(box, QAbstractItemDelegate::NoHint);
        });
        return box;
    }
    // This branch also covers an index whose column has no settings (null).
    if (!c || !c->lookupList) {
        // Every other cell is edited as text in the module's form (dates
        // dd/mm/yyyy, numbers in its locale) and read back by the field,
        // so no spin box rounds a value to its own decimals.
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        return line;
    }
    // The drop-down editor of lookup columns: the list's rows, showing the
    // list field and keeping the key; a choice commits at once.
    auto* box = new QComboBox(parent);
    box->setObjectName(c->name.isEmpty() ? c->field : c->name);
    // If onInitPopup throws, the error is shown over the grid and the list is still filled, so the
    // editor opens anyway.
    if (c->onInitPopup) {
        try {
            c->onInitPopup();
        } catch (...) {
            showException(grid_, std::current_exception());
        }
    }
    addLookupItems(box, c->lookupList, c->lookupKeyField, c->lookupListField);
    QObject::connect(box, &QComboBox::activated, box, [this, box](int) {
        auto* self = const_cast<GridCellDelegate*>(this);
        Q_EMIT self->commitData(box);
        Q_EMIT self->closeEditor(box, QAbstractItemDelegate::NoHint);
    });
    return box;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The editable pick-list combo is tested first because it holds the field's text, not a key.
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->isEditable()) {
        box->setEditText(pistagem::displayText(index.data(Qt::EditRole)));
        return;
    }
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant key = index.data(Qt::EditRole);
        int found = -1;
        // The search compares the key with each item's data through compareValues. When nothing
        // matches, found stays -1 and the combo shows no selection.
        for (int i = 0; i < box->count() && found < 0; ++i)
            if (db::compareValues(box->itemData(i), key) == 0)
                found = i;
        box->setCurrentIndex(found);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(pistagem::displayText(index.data(Qt::EditRole)));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// A check-box column toggles on a click anywhere in its cell and on the
// space bar.
bool GridCellDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const GridColumn* c = columnOf_(index);
    // Toggling applies only when the model also marks the cell user-checkable; otherwise the
    // default handling runs.
    if (c && c->checkBox && (index.flags() & Qt::ItemIsUserCheckable)) {
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The release must come from the left button inside the cell, so a press dragged out
            // of the cell does not toggle it.
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // A press is passed on (false). A double click is consumed (true) so that the view
            // does not open an editor.
            return event->type() == QEvent::MouseButtonDblClick; // no editor for a tick
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (!toggle)
            return false;
        // Example: a cell reading Qt::Checked is set to Qt::Unchecked. Any other state, partially
        // checked included, becomes Qt::Checked.
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->isEditable()) {
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // With no entry chosen (index -1) nothing is written, so the field keeps its value.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The text goes to the model as typed; no conversion happens here.
        model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace pistagem::ui
