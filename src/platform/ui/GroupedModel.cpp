/*
 * Builds a tree over a DataSetModel by walking the dataset's rows in order of their group values.
 * It opens a group node each time a level's value changes, and when group summaries are set it
 * closes each group with a footer node. Every node lives in the flat nodes_ vector, and an index's
 * internal id is its node number. The source's resets, inserts, removals and layout changes all
 * become one full reset that rebuilds that vector. A changed value either rebuilds the tree, when
 * the row left its groups, or only recomputes the sums. Sums are redone in one pass over the data
 * nodes, each value added to every group above it and to the totals.
 */
#include "platform/ui/GroupedModel.h"

#include "platform/base/Locale.h"
#include "platform/report/Format.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

namespace pistagem::ui {
namespace {

// Background of footer rows, setting them apart from data rows.
const QColor kFooterBackground(0xEE, 0xEE, 0xEE);

} // namespace

GroupedModel::GroupedModel(DataSetModel* source, QObject* parent)
    : QAbstractItemModel(parent)
    , source_(source)
{
    // Node 0 is the root even before any build, so nodeOf on an invalid index always lands on an
    // existing node.
    nodes_.emplace_back();
    // The source's about-to signals open one model reset; resetting_ stops a second begin while
    // one is open, and makes sourceDataChanged ignore changes meanwhile.
    auto startReset = [this] {
        if (!resetting_) {
            resetting_ = true;
            beginResetModel();
        }
    };
    // A finishing signal with no about-to before it still pairs begin and end. Either way the tree
    // is built anew between them, so inserts, removals and layout changes all reach views as
    // resets.
    auto endReset = [this] {
        if (!resetting_)
            beginResetModel();
        buildNodes();
        resetting_ = false;
        endResetModel();
        Q_EMIT totalsChanged();
    };
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, startReset);
    connect(source_, &QAbstractItemModel::modelReset, this, endReset);
    connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this, startReset);
    connect(source_, &QAbstractItemModel::rowsInserted, this, endReset);
    connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this, startReset);
    connect(source_, &QAbstractItemModel::rowsRemoved, this, endReset);
    connect(source_, &QAbstractItemModel::layoutAboutToBeChanged, this, startReset);
    connect(source_, &QAbstractItemModel::layoutChanged, this, endReset);
    connect(source_, &QAbstractItemModel::dataChanged, this, &GroupedModel::sourceDataChanged);
    // Only column titles are passed on, since headerData answers the horizontal orientation alone.
    connect(source_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal)
            Q_EMIT headerDataChanged(o, first, last);
    });
    buildNodes();
}

void GroupedModel::setGroupFields(const QStringList& fields)
{
    groupFields_ = fields;
    // Grouping decides the tree's shape, so the model is reset; the same holds for group
    // summaries, since footers exist only when there are summaries.
    rebuild();
}

void GroupedModel::setGroupSummaries(const QList<SummaryItem>& items)
{
    groupItems_ = items;
    rebuild();
}

void GroupedModel::setTotalSummaries(const QList<SummaryItem>& items)
{
    totalItems_ = items;
    // Totals don't change the tree, so only the sums are computed again, with no reset.
    computeSums();
    Q_EMIT totalsChanged();
}

void GroupedModel::rebuild()
{
    beginResetModel();
    buildNodes();
    endResetModel();
    Q_EMIT totalsChanged();
}

int GroupedModel::groupFieldIndex(int level) const
{
    const db::ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    // Gives -1 when there is no active dataset or the field is not found; that level's value is
    // then treated as null.
    const db::Field* f = ds && ds->Active() ? ds->FindField(groupFields_[level]) : nullptr;
    return f ? f->Index() : -1;
}

void GroupedModel::buildNodes()
{
    // The vector is rebuilt from scratch, so every node number and QModelIndex from before is
    // stale; callers wrap this in a model reset.
    nodes_.clear();
    nodes_.emplace_back();
    nodeOfRow_.clear();
    const db::ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    const int rows = source_ ? source_->rowCount() : 0;
    // With no rows the tree is the root alone; computeSums still runs so the totals drop to zero.
    if (!ds || !ds->Active() || rows == 0) {
        computeSums();
        return;
    }
    const int levels = int(groupFields_.size());
    std::vector<int> fieldOfLevel(static_cast<size_t>(levels));
    for (int l = 0; l < levels; ++l)
        fieldOfLevel[size_t(l)] = groupFieldIndex(l);
    // Keys are read once into a rows×levels table, row-major, so sorting doesn't ask the dataset
    // again. A level whose field is missing stays null for every row and so forms a single group.
    std::vector<QVariant> keys(static_cast<size_t>(rows) * static_cast<size_t>(levels));
    for (int r = 0; r < rows; ++r)
        for (int l = 0; l < levels; ++l)
            if (fieldOfLevel[size_t(l)] >= 0)
                keys[size_t(r) * size_t(levels) + size_t(l)] = ds->valueAt(r, fieldOfLevel[size_t(l)]);
    auto key = [&](int r, int l) -> const QVariant& { return keys[size_t(r) * size_t(levels) + size_t(l)]; };
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort on the keys, outermost level first, keeps rows with equal keys in the
    // dataset's order.
    if (levels > 0)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (int l = 0; l < levels; ++l)
                if (const int c = db::compareValues(key(a, l), key(b, l)); c != 0)
                    return c < 0;
            return false;
        });

    // The vector may still grow past the reserve; addNode takes its reference after emplace_back,
    // and nodes are otherwise addressed by number.
    nodes_.reserve(size_t(rows) + 16);
    nodeOfRow_.assign(size_t(rows), -1);
    const bool footers = !groupItems_.isEmpty();
    // Appends a node as the last child of parent and records its position there, which becomes its
    // QModelIndex row.
    auto addNode = [this](RowKind kind, int parent, int level) {
        const int n = int(nodes_.size());
        nodes_.emplace_back();
        Node& node = nodes_.back();
        node.kind = kind;
        node.parent = parent;
        node.level = level;
        node.row = int(nodes_[size_t(parent)].children.size());
        nodes_[size_t(parent)].children.push_back(n);
        return n;
    };
    std::vector<int> open(static_cast<size_t>(levels), -1); // the open group node per level
    // Closes the open groups from the innermost down to level, giving each one its footer as its
    // last child when summaries are set, so an inner footer comes before the outer one.
    auto closeFrom = [&](int level) {
        for (int l = levels - 1; l >= level; --l) {
            if (open[size_t(l)] >= 0 && footers)
                addNode(RowKind::Footer, open[size_t(l)], l);
            open[size_t(l)] = -1;
        }
    };
    // changed is the outermost level whose value differs from the open group's, or that has no
    // open group. With groups A,B and sorted keys (1,x),(1,x),(1,y),(2,x), the second row changes
    // nothing. The third has changed=1: it closes B=x and opens B=y under A=1. The fourth has
    // changed=0: it closes B=y, then A=1, and opens A=2 and B=x.
    for (int r : order) {
        int changed = levels;
        for (int l = 0; l < levels && changed == levels; ++l)
            if (open[size_t(l)] < 0 || db::compareValues(key(r, l), nodes_[size_t(open[size_t(l)])].value) != 0)
                changed = l;
        if (changed < levels) {
            closeFrom(changed);
            for (int l = changed; l < levels; ++l) {
                const int g = addNode(RowKind::Group, l == 0 ? 0 : open[size_t(l - 1)], l);
                nodes_[size_t(g)].value = key(r, l);
                nodes_[size_t(g)].sourceRow = r; // the first row, for the value's text
                open[size_t(l)] = g;
            }
        }
        // Data rows sit under the innermost open group, or under the root when nothing is grouped;
        // their level equals the number of group levels.
        const int d = addNode(RowKind::Data, levels == 0 ? 0 : open[size_t(levels - 1)], levels);
        nodes_[size_t(d)].sourceRow = r;
        nodeOfRow_[size_t(r)] = d;
    }
    // Closes every group still open after the last row.
    closeFrom(0);
    computeSums();
}

// One field index per summary item, in the items' order so positions match sums and totals_; -1
// for an unknown field or an inactive dataset.
QVector<int> GroupedModel::fieldIndexes(const QList<SummaryItem>& items) const
{
    QVector<int> out;
    const db::ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    for (const SummaryItem& item : items) {
        const db::Field* f = ds && ds->Active() ? ds->FindField(item.field) : nullptr;
        out << (f ? f->Index() : -1);
    }
    return out;
}

void GroupedModel::computeSums()
{
    const QVector<int> groupFields = fieldIndexes(groupItems_);
    const QVector<int> totalFields = fieldIndexes(totalItems_);
    // All sums start at zero; footer and data nodes keep no sums of their own.
    totals_.assign(size_t(totalFields.size()), 0.0);
    for (Node& n : nodes_)
        if (n.kind == RowKind::Group)
            n.sums.assign(size_t(groupFields.size()), 0.0);
    const db::ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    for (const Node& n : nodes_) {
        if (n.kind != RowKind::Data)
            continue;
        for (int i = 0; i < totalFields.size(); ++i)
            if (totalFields[i] >= 0)
                totals_[size_t(i)] += ds->valueAt(n.sourceRow, totalFields[i]).toDouble();
        for (int i = 0; i < groupFields.size(); ++i) {
            if (groupFields[i] < 0)
                continue;
            const double v = ds->valueAt(n.sourceRow, groupFields[i]).toDouble();
            for (int g = n.parent; g > 0; g = nodes_[size_t(g)].parent)
                nodes_[size_t(g)].sums[size_t(i)] += v;
        }
    }
}

void GroupedModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // During a reset the tree is about to be rebuilt anyway.
    if (resetting_ || !topLeft.isValid())
        return;
    const db::ClientDataSet* ds = source_->dataSet();
    const int levels = int(groupFields_.size());
    // Rows past nodeOfRow_, which is sized at the last build, are skipped.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        if (r < 0 || r >= int(nodeOfRow_.size()))
            continue;
        // a row that moved to another group: the groups are made again
        for (int g = nodes_[size_t(nodeOfRow_[size_t(r)])].parent, l = levels - 1; g > 0 && l >= 0;
             g = nodes_[size_t(g)].parent, --l) {
            // g climbs one group per step while l counts down from the innermost level, so each
            // group is checked against its own field's value in the row now.
            const int f = groupFieldIndex(l);
            if (ds && f >= 0 && db::compareValues(ds->valueAt(r, f), nodes_[size_t(g)].value) != 0) {
                rebuild();
                return;
            }
        }
    }
    // No row moved. Each row's data node gets its own dataChanged, as rows of one source range can
    // sit in different groups.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
        if (r >= 0 && r < int(nodeOfRow_.size()))
            Q_EMIT dataChanged(indexOfNode(nodeOfRow_[size_t(r)], topLeft.column()),
                indexOfNode(nodeOfRow_[size_t(r)], bottomRight.column()));
    // A changed value can alter any sum, so all sums are recomputed and every footer row is
    // repainted across all its columns.
    computeSums();
    const int cols = columnCount();
    if (cols > 0 && !groupItems_.isEmpty())
        for (size_t n = 1; n < nodes_.size(); ++n)
            if (nodes_[n].kind == RowKind::Footer)
                Q_EMIT dataChanged(indexOfNode(int(n), 0), indexOfNode(int(n), cols - 1));
    Q_EMIT totalsChanged();
}

QModelIndex GroupedModel::indexOfNode(int node, int column) const
{
    // The root (node 0) and numbers out of range give an invalid index; otherwise the internal id
    // carries the node number back to nodeOf.
    if (node <= 0 || node >= int(nodes_.size()))
        return QModelIndex();
    return createIndex(nodes_[size_t(node)].row, column, quintptr(node));
}

GroupedModel::RowKind GroupedModel::kindOf(const QModelIndex& index) const
{
    // An invalid index stands for the root, whose kind is Group.
    return index.isValid() ? nodes_[size_t(nodeOf(index))].kind : RowKind::Group;
}

int GroupedModel::sourceRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    const Node& n = nodes_[size_t(nodeOf(index))];
    return n.kind == RowKind::Data ? n.sourceRow : -1;
}

QModelIndex GroupedModel::indexOfSourceRow(int row, int column) const
{
    if (row < 0 || row >= int(nodeOfRow_.size()))
        return QModelIndex();
    return indexOfNode(nodeOfRow_[size_t(row)], column);
}

int GroupedModel::groupLevel(const QModelIndex& index) const
{
    return index.isValid() ? nodes_[size_t(nodeOf(index))].level : -1;
}

QVariant GroupedModel::groupValue(const QModelIndex& index) const
{
    if (!index.isValid())
        return QVariant();
    int n = nodeOf(index);
    // A footer answers for the group it closes, which is its parent.
    if (nodes_[size_t(n)].kind == RowKind::Footer)
        n = nodes_[size_t(n)].parent;
    return nodes_[size_t(n)].kind == RowKind::Group ? nodes_[size_t(n)].value : QVariant();
}

QVariant GroupedModel::groupSum(const QModelIndex& index, const QString& field) const
{
    if (!index.isValid())
        return QVariant();
    int n = nodeOf(index);
    if (nodes_[size_t(n)].kind == RowKind::Footer)
        n = nodes_[size_t(n)].parent;
    const Node& g = nodes_[size_t(n)];
    if (g.kind != RowKind::Group)
        return QVariant();
    // The first summary item whose field matches, ignoring case, gives the sum.
    for (int i = 0; i < groupItems_.size() && size_t(i) < g.sums.size(); ++i)
        if (groupItems_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return g.sums[size_t(i)];
    return QVariant();
}

QVariant GroupedModel::totalSum(const QString& field) const
{
    for (int i = 0; i < totalItems_.size() && size_t(i) < totals_.size(); ++i)
        if (totalItems_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return totals_[size_t(i)];
    return QVariant();
}

QString GroupedModel::totalText(const QString& field) const
{
    // Formats the total with the item's mask in the module's locale; an unknown field gives an
    // empty string.
    for (int i = 0; i < totalItems_.size() && size_t(i) < totals_.size(); ++i)
        if (totalItems_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return report::formatFloat(totalItems_[i].displayFormat, totals_[size_t(i)], ModuleLocale::get());
    return QString();
}

QList<QModelIndex> GroupedModel::groupRows() const
{
    QList<QModelIndex> out;
    // Nodes are numbered in the order they were added. Each group comes before its children and
    // after its previous sibling's whole subtree, so node order is the display order.
    for (size_t n = 1; n < nodes_.size(); ++n)
        if (nodes_[n].kind == RowKind::Group)
            out << indexOfNode(int(n), 0);
    return out;
}

QModelIndex GroupedModel::index(int row, int column, const QModelIndex& parent) const
{
    // The parent's node comes from its internal id, the root for an invalid parent; the child's
    // node number becomes the new index's id.
    const int p = nodeOf(parent);
    if (row < 0 || column < 0 || column >= columnCount() || p < 0 || p >= int(nodes_.size())
        || row >= int(nodes_[size_t(p)].children.size()))
        return QModelIndex();
    return createIndex(row, column, quintptr(nodes_[size_t(p)].children[size_t(row)]));
}

QModelIndex GroupedModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    // The root's number 0 makes indexOfNode return an invalid index, which is what top-level items
    // need.
    return indexOfNode(nodes_[size_t(nodeOf(child))].parent, 0);
}

int GroupedModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as tree views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodes_[size_t(nodeOf(parent))].children.size());
}

int GroupedModel::columnCount(const QModelIndex&) const
{
    // Every row, group and footer rows included, has the source's columns.
    return source_ ? source_->columnCount() : 0;
}

bool GroupedModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant GroupedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !source_)
        return QVariant();
    const Node& n = nodes_[size_t(nodeOf(index))];
    // RowKindRole is answered for every kind of row before any other role.
    if (role == RowKindRole)
        return int(n.kind);
    switch (n.kind) {
    case RowKind::Data:
        // A data row shows the source's cell at its source row, in every role.
        return source_->data(source_->index(n.sourceRow, index.column()), role);
    case RowKind::Group: {
        // Group rows are bold in every column but show text only in column 0.
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role != Qt::DisplayRole || index.column() != 0)
            return QVariant();
        // The caption is the title of the group field's column, or the field's name when no column
        // shows it. The value is the first row's display text in that column, so it reads as the
        // grid shows it.
        const int col = source_->columnOfField(groupFields_.value(n.level));
        const QString caption
            = col >= 0 ? source_->headerData(col, Qt::Horizontal).toString() : groupFields_.value(n.level);
        const QString value
            = col >= 0 ? source_->data(source_->index(n.sourceRow, col)).toString() : displayText(n.value);
        return caption + QStringLiteral(" : ") + value;
    }
    case RowKind::Footer: {
        if (role == Qt::BackgroundRole)
            return kFooterBackground;
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        // Each footer cell shows the parent group's sum of the field in that column, in its
        // summary's mask; a column with no matching summary stays empty.
        const db::Field* f = source_->fieldAt(index.column());
        if (!f)
            return QVariant();
        const Node& g = nodes_[size_t(n.parent)];
        for (int i = 0; i < groupItems_.size() && size_t(i) < g.sums.size(); ++i)
            if (groupItems_[i].field.compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                return report::formatFloat(groupItems_[i].displayFormat, g.sums[size_t(i)], ModuleLocale::get());
        return QVariant();
    }
    }
    return QVariant();
}

bool GroupedModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only data rows are edited. The edit is passed to the source at the row's source row, and any
    // regrouping comes back through sourceDataChanged.
    if (!index.isValid() || !source_ || kindOf(index) != RowKind::Data)
        return false;
    return source_->setData(source_->index(sourceRow(index), index.column()), value, role);
}

Qt::ItemFlags GroupedModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !source_)
        return Qt::NoItemFlags;
    switch (kindOf(index)) {
    case RowKind::Data:
        return source_->flags(source_->index(sourceRow(index), index.column()));
    case RowKind::Group:
        // Group rows can be selected but not edited; footer rows can be neither.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    case RowKind::Footer:
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
    return Qt::NoItemFlags;
}

QVariant GroupedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!source_ || orientation != Qt::Horizontal)
        return QVariant();
    return source_->headerData(section, orientation, role);
}

} // namespace pistagem::ui
