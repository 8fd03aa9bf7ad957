#include "platform/ui/DataGrid.h"

#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>

namespace pistagem::ui {
namespace {

// The drop-down editor of lookup columns: the list's rows, showing the list
// field and keeping the key; a choice commits at once.
class LookupDelegate : public QStyledItemDelegate {
public:
    explicit LookupDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn* c = column(index);
        if (c && !c->lookupList && !c->pickList.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->setObjectName(c->name.isEmpty() ? c->field : c->name);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(c->pickList);
            QObject::connect(box, &QComboBox::activated, box, [this, box](int) {
                auto* self = const_cast<LookupDelegate*>(this);
                Q_EMIT self->commitData(box);
                Q_EMIT self->closeEditor(box, QAbstractItemDelegate::NoHint);
            });
            return box;
        }
        if (!c || !c->lookupList) {
            // Every other cell is edited as text in the module's form (dates
            // dd/mm/yyyy, numbers in its locale) and read back by the field,
            // so no spin box rounds a value to its own decimals.
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            return line;
        }
        auto* box = new QComboBox(parent);
        box->setObjectName(c->name.isEmpty() ? c->field : c->name);
        if (c->onInitPopup) {
            try {
                c->onInitPopup();
            } catch (...) {
                showException(grid_, std::current_exception());
            }
        }
        addLookupItems(box, c->lookupList, c->lookupKeyField, c->lookupListField);
        QObject::connect(box, &QComboBox::activated, box, [this, box](int) {
            auto* self = const_cast<LookupDelegate*>(this);
            Q_EMIT self->commitData(box);
            Q_EMIT self->closeEditor(box, QAbstractItemDelegate::NoHint);
        });
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && box->isEditable()) {
            box->setEditText(pistagem::displayText(index.data(Qt::EditRole)));
            return;
        }
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QVariant key = index.data(Qt::EditRole);
            int found = -1;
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

    // A check-box column toggles on a click anywhere in its cell and on
    // the space bar.
    bool editorEvent(
        QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        const GridColumn* c = column(index);
        if (c && c->checkBox && (index.flags() & Qt::ItemIsUserCheckable)) {
            bool toggle = false;
            if (event->type() == QEvent::MouseButtonRelease) {
                auto* me = static_cast<QMouseEvent*>(event);
                toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
            } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
                return event->type() == QEvent::MouseButtonDblClick; // no editor for a tick
            } else if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            }
            if (!toggle)
                return false;
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && box->isEditable()) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentData(), Qt::EditRole);
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, line->text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const GridColumn* column(const QModelIndex& index) const
    {
        const auto& cols = grid_->gridColumns();
        return index.column() >= 0 && index.column() < cols.size() ? &cols[index.column()] : nullptr;
    }

    DataGrid* grid_;
};

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new DataSetModel(nullptr, this))
{
    setModel(model_);
    setItemDelegate(new LookupDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(model_, &DataSetModel::editFailed, this, [this](std::exception_ptr e) { showException(this, e); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        followDataSet();
    });
}

void DataGrid::setDataSource(DataSource* source)
{
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    source_ = source;
    model_->setDataSet(source ? source->dataSet() : nullptr);
    if (source && source->dataSet()) {
        links_ << connect(source->dataSet(), &db::ClientDataSet::currentChanged, this, [this] { followDataSet(); });
        links_ << connect(source, &QObject::destroyed, this, [this] { setDataSource(nullptr); });
    }
    applyColumns();
    followDataSet();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    columns_ = columns;
    QList<ModelColumn> spec;
    for (const GridColumn& c : columns)
        spec << c;
    model_->setColumns(spec);
    applyColumns();
    followDataSet();
}

void DataGrid::applyColumns()
{
    for (int i = 0; i < columns_.size() && i < model_->columnCount(); ++i) {
        setColumnHidden(i, !columns_[i].visible);
        if (columns_[i].width > 0)
            setColumnWidth(i, columns_[i].width);
    }
}

int DataGrid::columnIndex(const QString& nameOrField) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (!columns_[i].name.isEmpty() && columns_[i].name.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return i;
    return model_->columnOfField(nameOrField);
}

void DataGrid::setColumnVisible(const QString& nameOrField, bool visible)
{
    const int i = columnIndex(nameOrField);
    if (i < 0)
        return;
    if (i < columns_.size())
        columns_[i].visible = visible;
    setColumnHidden(i, !visible);
}

void DataGrid::setColumnCaption(const QString& nameOrField, const QString& caption)
{
    const int i = columnIndex(nameOrField);
    if (i < 0 || i >= columns_.size())
        return;
    columns_[i].caption = caption;
    QList<ModelColumn> spec;
    for (const GridColumn& c : columns_)
        spec << c;
    model_->setColumns(spec);
}

void DataGrid::setGridStyle(const GridStyle& style)
{
    setStyleSheet(styleSheetOf(style));
    if (style.font)
        verticalHeader()->setDefaultSectionSize(QFontMetrics(*style.font).height() + 6);
}

void DataGrid::setEditable(bool editable)
{
    editable_ = editable;
    model_->setReadOnly(!editable);
    setEditTriggers(editable
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setSortOnTitleClick(bool v)
{
    sortOnTitle_ = v;
    horizontalHeader()->setSortIndicatorShown(v);
    horizontalHeader()->setSectionsClickable(true);
    static const char* kLink = "pistagemSortLink";
    if (v && !property(kLink).toBool()) {
        setProperty(kLink, true);
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            if (sortOnTitle_)
                sortBy(column);
        });
    }
}

void DataGrid::sortBy(int column)
{
    db::ClientDataSet* ds = model_->dataSet();
    const db::Field* f = model_->fieldAt(column);
    if (!ds || !ds->Active() || !f)
        return;
    const bool descending = column == sortedColumn_ && !sortedDescending_;
    guarded(this, [&] {
        ds->SetIndexFieldNames(f->FieldName(),
            descending ? db::ixCaseInsensitive | db::ixDescending : db::IndexOptions(db::ixCaseInsensitive));
        sortedColumn_ = column;
        sortedDescending_ = descending;
        horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

int DataGrid::firstVisibleColumn() const
{
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

void DataGrid::followDataSet()
{
    db::ClientDataSet* ds = model_->dataSet();
    if (!ds || !ds->Active() || ds->currentRow() < 0 || ds->currentRow() >= model_->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == ds->currentRow())
        return;
    int col = cur.isValid() && !isColumnHidden(cur.column()) ? cur.column() : firstVisibleColumn();
    if (col < 0)
        return;
    syncing_ = true;
    setCurrentIndex(model_->index(ds->currentRow(), col));
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    db::ClientDataSet* ds = model_->dataSet();
    if (syncing_ || !current.isValid() || !ds || !ds->Active() || current.row() == ds->currentRow())
        return;
    try {
        ds->moveTo(current.row());
    } catch (const Abort&) {
    } catch (...) {
        showException(this, std::current_exception());
    }
    if (ds->currentRow() != current.row())
        QTimer::singleShot(0, this, [this] { followDataSet(); });
}

void DataGrid::advanceOnEnter()
{
    const int cols = model_->columnCount();
    const int rows = model_->rowCount();
    if (cols == 0 || rows == 0)
        return;
    const QModelIndex cur = currentIndex();
    int row = cur.isValid() ? cur.row() : 0;
    int col = cur.isValid() ? cur.column() : -1;
    int next = -1;
    for (int c = col + 1; c < cols && next < 0; ++c)
        if (!isColumnHidden(c))
            next = c;
    if (next < 0) {
        next = firstVisibleColumn();
        if (wrapToNextRow_ && row + 1 < rows)
            ++row;
    }
    if (next >= 0)
        setCurrentIndex(model_->index(row, next));
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        advanceOnEnter();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && state() != EditingState) {
        db::ClientDataSet* ds = model_->dataSet();
        event->accept();
        if (allowDelete_ && ds && ds->Active() && !ds->IsEmpty()
            && Prompter::confirm(this, QStringLiteral("Excluir registro?")))
            guarded(this, [ds] { ds->Delete(); });
        return;
    }
    if (event->key() == Qt::Key_Escape && state() != EditingState) {
        db::ClientDataSet* ds = model_->dataSet();
        if (ds && ds->isEditing()) {
            guarded(this, [ds] { ds->Cancel(); });
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Enter in a cell editor: commit, then move on as Enter does.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        advanceOnEnter();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

} // namespace pistagem::ui
