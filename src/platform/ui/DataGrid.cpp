/*
 * Builds a grid on a DataSetModel it owns and keeps the view's current row and the dataset's
 * cursor in step. currentChanged moves the cursor when the user picks a row, and followDataSet
 * moves the view when the cursor moves in code. syncing_ stops the second from echoing back
 * through the first. Column settings live in columns_, are handed to the model as ModelColumns,
 * and have their visibility and widths reapplied after each model reset. Enter, Ctrl+Del and Esc
 * outside an editor follow the grid's own rules, and closeEditor turns an editor's Enter into the
 * same move.
 */
#include "platform/ui/DataGrid.h"

#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/Prompter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyleOptionHeader>
#include <QTimer>

namespace pistagem::ui {
namespace {
// A header whose size, once measured, is kept while the font, the style and
// what its key names stay the same: Qt measures a header again after every
// reset of the rows, every cursor move and every style change.
class KeptSizeHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    // Measures again only when no size is kept (an invalid QSize, at start or after a font or
    // style change) or when the key differs from the one of the last measure.
    template <class Measure> QSize kept(const QString& key, Measure measure) const
    {
        if (!size_.isValid() || key != key_) {
            size_ = measure();
            key_ = key;
        }
        return size_;
    }

    void changeEvent(QEvent* e) override
    {
        // Dropping the kept size makes the next sizeHint measure again with the new font or style,
        // whatever the key.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            size_ = QSize();
        QHeaderView::changeEvent(e);
    }

private:
    // Mutable because sizeHint, which fills them, is const.
    mutable QSize size_;
    mutable QString key_;
};

// The row header only marks the current row (">"): its width is that of
// the mark, whatever the rows. Qt's own header measures up to 200 of its
// sections for its size, which on a grid of a thousand rows costs more
// than filling it.
class RowIndicatorHeader : public KeptSizeHeader {
public:
    explicit RowIndicatorHeader(QWidget* parent)
        : KeptSizeHeader(Qt::Vertical, parent)
    {
    }

    QSize sizeHint() const override
    {
        // The key is always empty, so this header measures once per font or style, however many
        // rows there are.
        return kept(QString(), [this] {
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.text = QStringLiteral(">");
            opt.section = 0;
            const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
            // The mark's text size plus the header margin on each side, which the style then grows
            // by its section frame. For example, a 7x16 mark with a margin of 4 gives 15x24 before
            // the style's part.
            const QSize text = fontMetrics().size(0, opt.text) + QSize(2 * margin, 2 * margin);
            return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, text, this);
        });
    }
};

// The column header's size is that of its tallest caption, measured through
// the style sheet: the captions, the columns shown and the sort mark decide
// it besides the font and the style.
class CaptionHeader : public KeptSizeHeader {
public:
    explicit CaptionHeader(QWidget* parent)
        : KeptSizeHeader(Qt::Horizontal, parent)
    {
        // as the table's own column header
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        // The key holds the sort mark's column and order, then one line per section with '+' or
        // '-' for shown or hidden and its caption. Any change there measures again; for example,
        // hiding column 2 turns its '+' into '-'.
        QString key;
        if (isSortIndicatorShown())
            key += QStringLiteral("%1:%2\n").arg(sortIndicatorSection()).arg(int(sortIndicatorOrder()));
        const int n = count();
        for (int i = 0; i < n; ++i) {
            key += isSectionHidden(i) ? QLatin1Char('-') : QLatin1Char('+');
            if (model())
                key += model()->headerData(i, orientation()).toString();
            key += QLatin1Char('\n');
        }
        return kept(key, [this] { return QHeaderView::sizeHint(); });
    }
};
} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new DataSetModel(nullptr, this))
{
    setVerticalHeader(new RowIndicatorHeader(this));
    setHorizontalHeader(new CaptionHeader(this));
    setModel(model_);
    // The delegate asks for each cell's GridColumn through this lambda, reading columns_ when it
    // runs, so later setColumns calls need no new delegate. It returns null for columns beyond the
    // configured ones.
    setItemDelegate(new GridCellDelegate(this, [this](const QModelIndex& index) -> const GridColumn* {
        return index.column() >= 0 && index.column() < columns_.size() ? &columns_[index.column()] : nullptr;
    }));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Row height is the font height plus 6 pixels; setGridStyle repeats this for a style's font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(model_, &DataSetModel::editFailed, this, [this](std::exception_ptr e) { showException(this, e); });
    // After each model reset, visibility and widths are reapplied and the current cell goes back
    // to the cursor's row.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        followDataSet();
    });
}

void DataGrid::setDataSource(DataSource* source)
{
    // The links to the previous source are dropped first, so its cursor moves and its destruction
    // no longer reach this grid.
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    source_ = source;
    model_->setDataSet(source ? source->dataSet() : nullptr);
    if (source && source->dataSet()) {
        links_ << connect(source->dataSet(), &db::ClientDataSet::currentChanged, this, [this] { followDataSet(); });
        // When the source is destroyed, the grid unbinds itself and the model loses its dataset.
        links_ << connect(source, &QObject::destroyed, this, [this] { setDataSource(nullptr); });
    }
    applyColumns();
    followDataSet();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    columns_ = columns;
    QList<ModelColumn> spec;
    // Each GridColumn is appended as a ModelColumn, while the grid keeps the full list in columns_
    // for the delegate and for applyColumns.
    for (const GridColumn& c : columns)
        spec << c;
    model_->setColumns(spec);
    applyColumns();
    followDataSet();
}

void DataGrid::applyColumns()
{
    // Stops at the shorter of columns_ and the model's columns; a width of 0 or less keeps the
    // current width.
    for (int i = 0; i < columns_.size() && i < model_->columnCount(); ++i) {
        setColumnHidden(i, !columns_[i].visible);
        if (columns_[i].width > 0)
            setColumnWidth(i, columns_[i].width);
    }
}

int DataGrid::columnIndex(const QString& nameOrField) const
{
    // A column's own name, compared without case, is tried first; only then does the model match
    // by field name.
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
    // A column beyond columns_ (as in every-field mode) is only hidden in the view, and no setting
    // is kept for it.
    if (i < columns_.size())
        columns_[i].visible = visible;
    setColumnHidden(i, !visible);
}

void DataGrid::setColumnCaption(const QString& nameOrField, const QString& caption)
{
    const int i = columnIndex(nameOrField);
    // Only configured columns take a caption; other columns are left as they are.
    if (i < 0 || i >= columns_.size())
        return;
    columns_[i].caption = caption;
    model_->setColumnCaption(i, caption);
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
    // A property on the grid records that the sectionClicked link exists, so switching sorting off
    // and on does not connect twice. While sorting is off, the handler stays connected but does
    // nothing.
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
    // Descending only on a second click of the column last sorted ascending. For example, clicks
    // on column 3, 3, 3 give ascending, descending, ascending, and a click on another column
    // starts ascending.
    const bool descending = column == sortedColumn_ && !sortedDescending_;
    // The stored column, its order and the header mark are set after SetIndexFieldNames in the
    // same lambda, so a throw there leaves them as before.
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
    // There is nothing to follow without an open dataset, or when the cursor is outside the rows
    // the model counts.
    if (!ds || !ds->Active() || ds->currentRow() < 0 || ds->currentRow() >= model_->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    // When the view is already on the cursor's row, returning keeps the user's column and avoids a
    // needless change of the current cell.
    if (cur.isValid() && cur.row() == ds->currentRow())
        return;
    // Keeps the current column when it is visible, else takes the first visible one; with every
    // column hidden there is no cell to select.
    int col = cur.isValid() && !isColumnHidden(cur.column()) ? cur.column() : firstVisibleColumn();
    if (col < 0)
        return;
    // syncing_ tells currentChanged that this move comes from the dataset, so it does not move the
    // cursor back.
    syncing_ = true;
    setCurrentIndex(model_->index(ds->currentRow(), col));
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    db::ClientDataSet* ds = model_->dataSet();
    // Skips moves made by followDataSet, invalid indexes, and moves onto the row the cursor is
    // already on.
    if (syncing_ || !current.isValid() || !ds || !ds->Active() || current.row() == ds->currentRow())
        return;
    try {
        // moveTo may throw; an Abort is silent and any other exception is shown.
        ds->moveTo(current.row());
    } catch (const Abort&) {
    } catch (...) {
        showException(this, std::current_exception());
    }
    // When the cursor did not reach the clicked row, the view is sent back to the cursor's row on
    // the next event-loop turn, after the current change has finished.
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
    // With no current cell the search starts before column 0 of row 0, so the first visible column
    // is chosen.
    int row = cur.isValid() ? cur.row() : 0;
    int col = cur.isValid() ? cur.column() : -1;
    int next = -1;
    for (int c = col + 1; c < cols && next < 0; ++c)
        if (!isColumnHidden(c))
            next = c;
    // Past the last visible column, the move goes back to the first visible one: on the next row
    // when wrapping is on and a next row exists, else on the same row. For example, on row 4 of
    // 10, Enter from the last visible column lands on row 5 in the first visible column.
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
    // Only outside an editor; inside one, the editor gets Enter and closeEditor makes the move.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        advanceOnEnter();
        event->accept();
        return;
    }
    // The key is taken even when deleting is not allowed or is not confirmed, so Ctrl+Del never
    // reaches the base view.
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
        // Esc cancels a pending edit; with none, it goes on to the base view.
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
    // The base view gets NoHint, so it only closes the editor, and the next cell comes from
    // advanceOnEnter instead of from the hint.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Enter in a cell editor: commit, then move on as Enter does.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        advanceOnEnter();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

} // namespace pistagem::ui
