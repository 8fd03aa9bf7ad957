/*
 * A grouped data grid. A DataSetModel over the dataset feeds a GroupedModel shown in a QTreeView,
 * with a band strip above and a totals strip below that paint at the header sections' positions.
 * The view's current row and the dataset's cursor follow each other: viewCurrentChanged moves the
 * dataset, followDataSet moves the view, and syncing_ stops each one from echoing the other.
 * Collapsed groups are remembered as paths of group values, so after a model reset
 * restoreExpansion can collapse them again. A reset also reapplies column visibility and widths.
 */
#include "platform/ui/GroupedGrid.h"

#include "platform/base/Error.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExceptionDisplay.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QVBoxLayout>

namespace pistagem::ui {

// The strip above the column titles (bands) or under the rows (totals),
// drawn at the columns' places as the grid lays them out.
class GroupedGrid::Strip : public QWidget {
public:
    enum class Kind { Bands, Totals };
    Strip(GroupedGrid* grid, Kind kind)
        : QWidget(grid)
        , grid_(grid)
        , kind_(kind)
    {
        setObjectName(kind == Kind::Bands ? QStringLiteral("Bands") : QStringLiteral("Footer"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QWidget* vp = grid_->view_->viewport();
        const QPoint vpAt = vp->mapTo(grid_, QPoint(0, 0));
        // The clip is the viewport's horizontal span in the strip's own coordinates, so nothing is
        // drawn outside the area where the columns appear.
        const QRect clip(vpAt.x() - x(), 0, vp->width(), height());
        p.fillRect(rect(), kind_ == Kind::Bands ? palette().button() : QBrush(QColor(0xE4, 0xE4, 0xE4)));
        p.setClipRect(clip);
        if (kind_ == Kind::Bands) {
            for (int b = 0; b < grid_->bands_.size(); ++b) {
                // bandRect is in the grid's coordinates; moving it by the strip's position puts it
                // in the strip's coordinates.
                const QRect r = grid_->bandRect(b).translated(-x(), -y());
                if (r.isEmpty())
                    continue;
                QStyleOptionHeader opt;
                opt.initFrom(this);
                opt.rect = r;
                opt.text = grid_->bands_[b].caption;
                opt.textAlignment = Qt::AlignCenter;
                opt.section = b;
                style()->drawControl(QStyle::CE_Header, &opt, &p, this);
            }
            return;
        }
        const DataSetModel* m = grid_->dataModel_;
        for (int c = 0; c < m->columnCount(); ++c) {
            const db::Field* f = m->fieldAt(c);
            if (!f)
                continue;
            // Totals are looked up by field name. Columns without a field, without a total text or
            // not shown (width 0) are skipped.
            const QString text = grid_->model_->totalText(f->FieldName());
            const auto [cx, w] = grid_->columnSpan(c);
            if (text.isEmpty() || w <= 0)
                continue;
            // cx is in the grid's coordinates. Example: a column at grid x 40 with width 100, in a
            // strip at x 0, is boxed from 41 with width 97, inset 2 pixels top and bottom.
            const QRect cell(cx - x() + 1, 2, w - 3, height() - 4);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    GroupedGrid* grid_;
    Kind kind_;
};

GroupedGrid::GroupedGrid(QWidget* parent)
    : QWidget(parent)
    , dataModel_(new DataSetModel(nullptr, this))
    , model_(new GroupedModel(dataModel_, this))
    , view_(new QTreeView(this))
    , bandStrip_(new Strip(this, Strip::Kind::Bands))
    , footerStrip_(new Strip(this, Strip::Kind::Totals))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bandStrip_);
    layout->addWidget(view_, 1);
    layout->addWidget(footerStrip_);
    view_->setObjectName(QStringLiteral("View"));
    view_->setModel(model_);
    view_->setUniformRowHeights(true);
    view_->setIndentation(14);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate looks up the settings by the index's column in columns_, and gets null past the
    // end.
    view_->setItemDelegate(new GridCellDelegate(view_, [this](const QModelIndex& index) -> const GridColumn* {
        return index.column() >= 0 && index.column() < columns_.size() ? &columns_[index.column()] : nullptr;
    }));
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    view_->setFrameShape(QFrame::NoFrame); // the strips sit right above and under it
    bandStrip_->setFixedHeight(fontMetrics().height() + 10);
    bandStrip_->hide();
    footerStrip_->setFixedHeight(fontMetrics().height() + 10);
    footerStrip_->hide();
    // Besides the flag, setEditable sets the model's read-only state and the view's edit triggers.
    setEditable(true);

    auto repaintStrips = [this] {
        bandStrip_->update();
        footerStrip_->update();
    };
    connect(view_->header(), &QHeaderView::sectionResized, this, repaintStrips);
    connect(view_->header(), &QHeaderView::geometriesChanged, this, repaintStrips);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintStrips);
    connect(model_, &GroupedModel::totalsChanged, footerStrip_, qOverload<>(&QWidget::update));
    // After a reset the view holds new indexes. Expansion is restored before followDataSet because
    // followDataSet refuses a target inside a collapsed group.
    connect(model_, &QAbstractItemModel::modelReset, this, [this, repaintStrips] {
        applyColumns();
        restoreExpansion();
        followDataSet();
        repaintStrips();
    });
    connect(dataModel_, &DataSetModel::editFailed, this, [this](std::exception_ptr e) { showException(this, e); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { viewCurrentChanged(current); });
    // A group's path lists the group values from the outermost level inward, for example {"SP",
    // "Centro"} for a second-level group.
    auto pathOf = [this](QModelIndex i) {
        QVariantList path;
        for (; i.isValid(); i = i.parent())
            path.prepend(model_->groupValue(i));
        return path;
    };
    connect(view_, &QTreeView::collapsed, this, [this, pathOf](const QModelIndex& i) {
        // syncing_ keeps programmatic expanding and collapsing from rewriting the remembered set,
        // and a path is added only once.
        if (!syncing_ && !collapsed_.contains(pathOf(i)))
            collapsed_ << pathOf(i);
    });
    connect(view_, &QTreeView::expanded, this, [this, pathOf](const QModelIndex& i) {
        if (!syncing_)
            collapsed_.removeAll(pathOf(i));
    });
}

GroupedGrid::~GroupedGrid() = default;

void GroupedGrid::setDataSource(DataSource* source)
{
    // Only the dataset's cursor and the source's destruction are linked here; the model receives
    // the dataset itself.
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    source_ = source;
    dataModel_->setDataSet(source ? source->dataSet() : nullptr);
    if (source && source->dataSet()) {
        links_ << connect(source->dataSet(), &db::ClientDataSet::currentChanged, this, [this] { followDataSet(); });
        // When the source is destroyed, the grid detaches: the links are dropped and the model
        // gets a null dataset.
        links_ << connect(source, &QObject::destroyed, this, [this] { setDataSource(nullptr); });
    }
}

void GroupedGrid::setColumns(const QList<GridColumn>& columns)
{
    // The view draws a group row's text across the row from the model's
    // first column, so that column must be shown: the hidden columns go
    // last, each side in the order given.
    columns_.clear();
    for (const GridColumn& c : columns)
        if (c.visible)
            columns_ << c;
    for (const GridColumn& c : columns)
        if (!c.visible)
            columns_ << c;
    QList<ModelColumn> spec;
    for (const GridColumn& c : columns_)
        spec << c;
    // The model gets the columns in the reordered order, so model column i matches columns_[i].
    dataModel_->setColumns(spec);
}

int GroupedGrid::columnIndex(const QString& nameOrField) const
{
    // A column's own name is tried first, ignoring case; otherwise the name is looked up as a
    // field of the model.
    for (int i = 0; i < columns_.size(); ++i)
        if (!columns_[i].name.isEmpty() && columns_[i].name.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return i;
    return dataModel_->columnOfField(nameOrField);
}

void GroupedGrid::setTotalSummaries(const QList<SummaryItem>& items)
{
    model_->setTotalSummaries(items);
    // The totals strip is shown only when there is at least one summary.
    footerStrip_->setVisible(!items.isEmpty());
}

void GroupedGrid::setBands(const QList<GridBand>& bands)
{
    bands_ = bands;
    bandStrip_->setVisible(!bands.isEmpty());
    bandStrip_->update();
}

void GroupedGrid::setEditable(bool editable)
{
    editable_ = editable;
    dataModel_->setReadOnly(!editable);
    // When editable, editing starts on a double click, the platform's edit key or any key typed.
    view_->setEditTriggers(editable
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
}

void GroupedGrid::applyColumns()
{
    // The band strip takes the header's height, so the bands read as a second header row.
    if (const int h = view_->header()->sizeHint().height(); h > 0)
        bandStrip_->setFixedHeight(h);
    for (int i = 0; i < columns_.size() && i < model_->columnCount(); ++i) {
        view_->setColumnHidden(i, !columns_[i].visible);
        // Example: with two group fields and an indentation of 14, a first-column width of 100
        // becomes 100 + 3 × 14 = 142.
        int width = columns_[i].width;
        // the first column also holds the indentation of the group levels
        if (i == 0 && width > 0)
            width += (int(model_->groupFields().size()) + 1) * view_->indentation();
        if (width > 0)
            view_->setColumnWidth(i, width);
    }
}

void GroupedGrid::restoreExpansion()
{
    // syncing_ stays set while expanding and collapsing here, so the expanded and collapsed
    // handlers leave collapsed_ as it is.
    syncing_ = true;
    view_->expandAll();
    const QList<QModelIndex> groups = model_->groupRows();
    // innermost first: a group under a collapsed one is out of view
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const QModelIndex& g = *it;
        // Group rows span all columns, so their text runs across the row.
        view_->setFirstColumnSpanned(g.row(), g.parent(), true);
        // With nothing remembered, only the spanning is needed.
        if (collapsed_.isEmpty())
            continue;
        QVariantList path;
        for (QModelIndex i = g; i.isValid(); i = i.parent())
            path.prepend(model_->groupValue(i));
        if (collapsed_.contains(path))
            view_->collapse(g);
    }
    syncing_ = false;
}

void GroupedGrid::expandAll()
{
    // The memory is cleared directly, because the expanded signals are ignored while syncing_ is
    // set.
    collapsed_.clear();
    syncing_ = true;
    view_->expandAll();
    syncing_ = false;
}

void GroupedGrid::collapseAll()
{
    view_->collapseAll(); // QTreeView reports no collapsed() for this
    collapsed_.clear();
    // Every group's path is remembered, so after a reset all groups come back collapsed.
    for (const QModelIndex& g : model_->groupRows()) {
        QVariantList path;
        for (QModelIndex i = g; i.isValid(); i = i.parent())
            path.prepend(model_->groupValue(i));
        collapsed_ << path;
    }
}

void GroupedGrid::followDataSet()
{
    db::ClientDataSet* ds = dataModel_->dataSet();
    // There is nothing to follow with no dataset, a closed dataset or no current row.
    if (!ds || !ds->Active() || ds->currentRow() < 0)
        return;
    const QModelIndex cur = view_->currentIndex();
    // When the view is already on the dataset's row, it is left alone so the user's column is
    // kept.
    if (cur.isValid() && model_->sourceRow(cur) == ds->currentRow())
        return;
    // The user's column is kept when it is visible; otherwise column 0 is used.
    const int col = cur.isValid() && !view_->isColumnHidden(cur.column()) ? cur.column() : 0;
    const QModelIndex target = model_->indexOfSourceRow(ds->currentRow(), col);
    if (!target.isValid())
        return;
    // a row inside a collapsed group stays out of view (making it current
    // would expand its groups)
    for (QModelIndex g = target.parent(); g.isValid(); g = g.parent())
        if (!view_->isExpanded(g))
            return;
    // syncing_ makes viewCurrentChanged ignore this change, so the dataset is not moved again.
    syncing_ = true;
    view_->setCurrentIndex(target);
    syncing_ = false;
}

void GroupedGrid::viewCurrentChanged(const QModelIndex& current)
{
    db::ClientDataSet* ds = dataModel_->dataSet();
    const int row = model_->sourceRow(current);
    // The change is ignored while syncing, for an index with no source row (negative), with no
    // open dataset, or when the dataset is already on that row.
    if (syncing_ || row < 0 || !ds || !ds->Active() || row == ds->currentRow())
        return;
    try {
        // moveTo may throw: an Abort is silent, and anything else is shown over the grid.
        ds->moveTo(row);
    } catch (const Abort&) {
    } catch (...) {
        showException(this, std::current_exception());
    }
    // When the move was refused, the view is put back on the dataset's row on the next event-loop
    // turn rather than inside the selection model's own signal.
    if (ds->currentRow() != row)
        QTimer::singleShot(0, this, [this] { followDataSet(); });
}

std::pair<int, int> GroupedGrid::columnSpan(int column) const
{
    const QHeaderView* h = view_->header();
    // An out-of-range or hidden column gives width 0, which every caller treats as "not shown".
    if (column < 0 || column >= h->count() || h->isSectionHidden(column))
        return { 0, 0 };
    // x is the section's left edge in the grid's coordinates, already shifted by horizontal
    // scrolling.
    const int x = h->viewport()->mapTo(this, QPoint(h->sectionViewportPosition(column), 0)).x();
    return { x, h->sectionSize(column) };
}

QRect GroupedGrid::bandRect(int band) const
{
    if (band < 0 || band >= bands_.size() || bandStrip_->isHidden())
        return QRect();
    // A band spans from its leftmost to its rightmost shown column. Example: columns at 10 (width
    // 50) and 100 (width 40) give left 10 and width 130.
    int left = 0, right = 0;
    bool any = false;
    for (const QString& name : bands_[band].columns) {
        const auto [x, w] = columnSpan(columnIndex(name));
        if (w <= 0)
            continue;
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x + w) : x + w;
        any = true;
    }
    // A band with no shown column gives an empty rect, which the strip skips.
    if (!any)
        return QRect();
    return QRect(left, bandStrip_->y(), right - left, bandStrip_->height());
}

QRect GroupedGrid::columnTitleRect(const QString& nameOrField) const
{
    const auto [x, w] = columnSpan(columnIndex(nameOrField));
    if (w <= 0)
        return QRect();
    const QHeaderView* h = view_->header();
    // The rect takes the header's vertical place within the grid, so it covers the column's title.
    return QRect(x, h->mapTo(this, QPoint(0, 0)).y(), w, h->height());
}

QRect GroupedGrid::totalRect(const QString& nameOrField) const
{
    const auto [x, w] = columnSpan(columnIndex(nameOrField));
    // The rect is empty when the column is not shown or the totals strip is hidden.
    if (w <= 0 || footerStrip_->isHidden())
        return QRect();
    return QRect(x, footerStrip_->y(), w, footerStrip_->height());
}

} // namespace pistagem::ui
