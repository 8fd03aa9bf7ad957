#pragma once
// The rows of a DataSetModel grouped by one or more of its columns, as a
// tree: a group row per value (outermost field first; groups in ascending
// order of their values, nulls first), the dataset's rows under their
// innermost group in the dataset's own order, and, when group summaries are
// set, a footer row closing each group with the sums of its rows. Sums over
// every row (the grid's total footer) are kept too.
//
// Data rows show and edit what the source model shows and edits (the edit
// goes through the dataset); group and footer rows are read-only. A group
// row shows "<caption> : <value>" in column 0; a footer row shows each
// summed column's sum in that summary's display mask. The model follows the
// source: a changed value updates its row and every sum at once; rows added
// or removed, a reset or a changed group value rebuild the groups.
//
// Sums read the fields as numbers (null as 0) and are added as doubles.
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <vector>

namespace pistagem::ui {

// A sum shown in a footer, under the column of its field.
struct SummaryItem {
    QString field;
    QString displayFormat; // a number mask such as "#,0.00"
};

class GroupedModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class RowKind { Group, Data, Footer };
    // Extra role: the RowKind of an index, as an int.
    static constexpr int RowKindRole = Qt::UserRole + 1;

    explicit GroupedModel(DataSetModel* source, QObject* parent = nullptr);

    DataSetModel* sourceModel() const { return source_; }
    // The fields grouped by, outermost first (empty: a flat list).
    void setGroupFields(const QStringList& fields);
    const QStringList& groupFields() const { return groupFields_; }
    void setGroupSummaries(const QList<SummaryItem>& items);
    void setTotalSummaries(const QList<SummaryItem>& items);
    const QList<SummaryItem>& totalSummaries() const { return totalItems_; }

    RowKind kindOf(const QModelIndex& index) const;
    // The source row of a data row (-1 for group and footer rows).
    int sourceRow(const QModelIndex& index) const;
    // The data row of a source row, in that column.
    QModelIndex indexOfSourceRow(int row, int column = 0) const;
    // 0 for the outermost group.
    int groupLevel(const QModelIndex& index) const;
    // The value a group row stands for (of its footer's group for a footer).
    QVariant groupValue(const QModelIndex& index) const;
    // A group row's sum of a field (also asked of its footer row); null
    // when the field is not a group summary.
    QVariant groupSum(const QModelIndex& index, const QString& field) const;
    // The total of a field over every row, and its text in the total
    // summary's mask (empty when the field is not a total summary).
    QVariant totalSum(const QString& field) const;
    QString totalText(const QString& field) const;
    // Every group row, outermost first, in display order.
    QList<QModelIndex> groupRows() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The sums were computed again (after a change or a rebuild).
    void totalsChanged();

private:
    struct Node {
        RowKind kind = RowKind::Group;
        int level = -1; // group level; -1 for the root
        int parent = -1; // node number
        int row = 0; // position under the parent
        int sourceRow = -1;
        QVariant value;
        std::vector<int> children;
        std::vector<double> sums; // per group summary
    };

    void rebuild();
    void buildNodes();
    void computeSums();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    QModelIndex indexOfNode(int node, int column) const;
    int nodeOf(const QModelIndex& index) const { return index.isValid() ? int(index.internalId()) : 0; }
    QVector<int> fieldIndexes(const QList<SummaryItem>& items) const;
    int groupFieldIndex(int level) const;

    QPointer<DataSetModel> source_;
    QStringList groupFields_;
    QList<SummaryItem> groupItems_;
    QList<SummaryItem> totalItems_;
    std::vector<Node> nodes_; // nodes_[0] is the root
    std::vector<int> nodeOfRow_; // node number per source row
    std::vector<double> totals_; // per total summary
    bool resetting_ = false;
};

} // namespace pistagem::ui
