// Which rows a ClientDataSet shows and in what order: the filter
// predicate, the index, and the searches over them.
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataRow.h"

#include <QDateTime>
#include <algorithm>

namespace pistagem::db {
namespace {

// Treats an invalid QVariant and a valid one holding null alike, so a never-set cell and a null
// read from the database compare and match the same way.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Bool counts as integral, so true and false compare as 1 and 0 against numbers.
bool isIntegral(int t)
{
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNumber(int t)
{
    return isIntegral(t) || t == QMetaType::Double || t == QMetaType::Float;
}
bool isDate(int t)
{
    return t == QMetaType::QDateTime || t == QMetaType::QDate;
}

// Needs only operator<, so one template serves integers, doubles, QDateTime and QByteArray.
template <typename T> int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Three-way comparison giving -1, 0 or 1, with nulls first: null against 5 gives -1, and two nulls
// give 0.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an && bn ? 0 : (an ? -1 : 1);
    const int ta = a.metaType().id(), tb = b.metaType().id();
    // When one side is a number, a string on the other side is read as a number, so 42 against "
    // 41 " gives 1; a string that does not parse, such as "abc", falls through to the text
    // comparison below.
    if (isNumber(ta) || isNumber(tb)) {
        // Two integers compare as long long, keeping the exactness a double loses above 2^53.
        if (isIntegral(ta) && isIntegral(tb))
            return sign(a.toLongLong(), b.toLongLong());
        bool oka = true, okb = true;
        const double da = isNumber(ta) ? a.toDouble() : a.toString().trimmed().toDouble(&oka);
        const double db = isNumber(tb) ? b.toDouble() : b.toString().trimmed().toDouble(&okb);
        if (oka && okb)
            return sign(da, db);
    }
    // Only when both sides are dates; a date against a string is compared as text.
    if (isDate(ta) && isDate(tb))
        return sign(a.toDateTime(), b.toDateTime());
    if (ta == QMetaType::QByteArray && tb == QMetaType::QByteArray)
        return sign(a.toByteArray(), b.toByteArray());
    // Last case, for text and mixed types: the string forms are compared, honouring
    // caseInsensitive.
    const int c
        = QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool ClientDataSet::passesFilter(const DataRow* row) const
{
    // With filtering off or no predicate set, every row passes.
    if (!filtered_ || !filter_)
        return true;
    return filter_(RowView(this, row));
}

// The first index key that differs decides. Rows equal on every key are not less than each other,
// so the stable sort keeps them in rows_ order.
bool ClientDataSet::rowLess(const DataRow* a, const DataRow* b) const
{
    for (const IndexKey& k : index_) {
        const int c = k.compare(a->values[k.field], b->values[k.field]);
        if (c != 0)
            return c < 0;
    }
    return false;
}

void ClientDataSet::rebuildView()
{
    view_.clear();
    view_.reserve(rows_.size());
    // Deleted rows never show. A pending row stays in the view even when the predicate would
    // reject it.
    for (const auto& r : rows_)
        if (r->state != RowState::Deleted && (r->pending || passesFilter(r.get())))
            view_.push_back(r.get());
    // Without an index the view keeps rows_ order; with one, rows with equal keys keep that order
    // too.
    if (!index_.empty())
        std::stable_sort(
            view_.begin(), view_.end(), [this](const DataRow* a, const DataRow* b) { return rowLess(a, b); });
}

// Only rows from firstNewRow on are tested, and those that pass are added at the end of the view.
void ClientDataSet::appendToView(size_t firstNewRow)
{
    std::vector<DataRow*> add;
    for (size_t i = firstNewRow; i < rows_.size(); ++i)
        if (passesFilter(rows_[i].get()))
            add.push_back(rows_[i].get());
    if (add.empty())
        return;
    insertIntoView(int(view_.size()), add);
}

int ClientDataSet::sortedPosition(const DataRow* row) const
{
    // Needs view_ sorted by rowLess. upper_bound puts the row after every row with equal keys, so
    // it lands last among its equals.
    const auto it = std::upper_bound(
        view_.begin(), view_.end(), row, [this](const DataRow* a, const DataRow* b) { return rowLess(a, b); });
    return int(it - view_.begin());
}

void ClientDataSet::placeAfterPost(DataRow* row)
{
    // A row that is not in the view (negative position) is left where it is.
    const int pos = viewPositionOf(row);
    if (pos < 0)
        return;
    if (!passesFilter(row)) {
        removeRowFromView(pos);
        // The cursor keeps its index, clamped to the last row: removing position 4 of 5 rows
        // leaves cur_ at 3. On an empty view it becomes -1 and eof_ is set.
        cur_ = std::min(pos, int(view_.size()) - 1);
        eof_ = view_.empty();
        return;
    }
    if (index_.empty())
        return;
    // The row counts as in order when it is not less than its predecessor and its successor is not
    // less than it; only otherwise is it moved.
    const bool inOrder = (pos == 0 || !rowLess(row, view_[size_t(pos - 1)]))
        && (pos + 1 >= int(view_.size()) || !rowLess(view_[size_t(pos + 1)], row));
    if (inOrder)
        return;
    // The row is removed before the binary search, so the search runs over a sorted view without
    // it; the cursor then follows the row to its new place.
    removeRowFromView(pos);
    const int to = sortedPosition(row);
    insertIntoView(to, std::span(&row, 1));
    cur_ = to;
}

void ClientDataSet::SetFilter(FilterPredicate predicate)
{
    filter_ = std::move(predicate);
    // While filtering is off the predicate is only stored. While it is on, the view is rebuilt and
    // the cursor goes to the first row that passes.
    if (filtered_ && Active()) {
        CheckBrowseMode();
        rebuildView();
        notifyReset();
        First();
    }
}

void ClientDataSet::SetFiltered(bool on)
{
    // Returns early when nothing changes, so no rebuild or cursor move happens.
    if (filtered_ == on)
        return;
    if (Active())
        CheckBrowseMode();
    filtered_ = on;
    if (Active()) {
        rebuildView();
        notifyReset();
        First();
    }
}

QVector<int> ClientDataSet::fieldList(const QString& names) const
{
    QVector<int> out;
    // Names are split on ';', trimmed, and empty parts are skipped: "A; ;B" yields the indexes of
    // A and B.
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << FieldByName(n.trimmed())->Index();
    return out;
}

void ClientDataSet::resolveIndex()
{
    // Every key shares the same case and descending options. Blank names give an empty index,
    // which means fetch order.
    std::vector<IndexKey> keys;
    if (!indexNames_.trimmed().isEmpty())
        for (int f : fieldList(indexNames_))
            keys.push_back({ f, indexOptions_.testFlag(ixCaseInsensitive), indexOptions_.testFlag(ixDescending) });
    index_ = std::move(keys);
}

void ClientDataSet::SetIndexFieldNames(const QString& names, IndexOptions options)
{
    if (!Active()) {
        // resolved when the dataset opens and its fields are known
        indexNames_ = names;
        indexOptions_ = options;
        index_.clear();
        return;
    }
    CheckBrowseMode();
    // The previous names and options are restored if resolving throws. index_ itself is assigned
    // only after resolveIndex succeeds.
    const QString oldNames = indexNames_;
    const IndexOptions oldOptions = indexOptions_;
    indexNames_ = names;
    indexOptions_ = options;
    try {
        resolveIndex();
    } catch (...) {
        indexNames_ = oldNames;
        indexOptions_ = oldOptions;
        throw;
    }
    // A sort needs every row, so all remaining rows are fetched before the rebuild.
    if (!index_.empty())
        while (!AllFetched())
            fetchMore(-1);
    // The current row is found again by bookmark after the rebuild. If it is gone, the cursor goes
    // to the first row, or to -1 when the view is empty.
    const Bookmark keep = GetBookmark();
    rebuildView();
    const int pos = viewPositionOf(rowById(keep));
    cur_ = pos >= 0 ? pos : (view_.empty() ? -1 : 0);
    notifyReset();
}

void ClientDataSet::FindNearest(const QVariantList& values)
{
    checkBrowseOrPost();
    if (index_.empty())
        throw Error(QStringLiteral("O dataset '%1' não tem índice").arg(objectName()));
    FetchAll();
    if (view_.empty())
        return;
    // Only the first n keys are compared, so fewer values than keys search on a prefix: with index
    // A;B and values {x}, B is ignored.
    const size_t n = std::min(size_t(values.size()), index_.size());
    auto keyLess = [&](const DataRow* row, const QVariantList& key) {
        for (size_t i = 0; i < n; ++i) {
            const IndexKey& k = index_[i];
            const int c = k.compare(row->values[k.field], key[int(i)]);
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    // lower_bound finds the first row not below the key. When every row is below it, the cursor
    // goes to the last row.
    auto it = std::lower_bound(view_.begin(), view_.end(), values, keyLess);
    int pos = int(it - view_.begin());
    if (pos >= int(view_.size()))
        pos = int(view_.size()) - 1;
    if (pos != cur_)
        moveTo(pos);
}

bool ClientDataSet::FindKey(const QVariantList& values)
{
    checkBrowseOrPost();
    if (index_.empty())
        throw Error(QStringLiteral("O dataset '%1' não tem índice").arg(objectName()));
    FetchAll();
    const size_t n = std::min(size_t(values.size()), index_.size());
    // Scans the whole view in order and stops at the first row whose leading keys are equal under
    // compareValues and each key's case option.
    for (int pos = 0; pos < int(view_.size()); ++pos) {
        bool equal = true;
        for (size_t i = 0; i < n && equal; ++i)
            equal
                = compareValues(view_[size_t(pos)]->values[index_[i].field], values[int(i)], index_[i].caseInsensitive)
                == 0;
        if (equal) {
            moveTo(pos);
            return true;
        }
    }
    return false;
}

bool ClientDataSet::matches(
    const DataRow* row, const QVector<int>& fields, const QVariantList& values, LocateOptions options) const
{
    const bool ci = options.testFlag(loCaseInsensitive);
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant& v = row->values[fields[i]];
        // A value missing from the list counts as null, so extra fields match only rows where
        // those fields are null.
        const QVariant key = i < values.size() ? values[i] : QVariant();
        if (isNull(key) || isNull(v)) {
            if (isNull(key) != isNull(v))
                return false;
            continue;
        }
        const int tv = v.metaType().id();
        // With either option set, a non-number, non-date value is compared as a string, and a
        // partial key is a prefix match ("Sil" matches "Silva"). Numbers and dates always go
        // through compareValues.
        if (!isNumber(tv) && !isDate(tv) && (ci || options.testFlag(loPartialKey))) {
            const QString s = v.toString(), k = key.toString();
            const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (options.testFlag(loPartialKey) ? !s.startsWith(k, cs) : s.compare(k, cs) != 0)
                return false;
            continue;
        }
        if (compareValues(v, key, ci) != 0)
            return false;
    }
    return true;
}

bool ClientDataSet::Locate(const QString& fieldNames, const QVariantList& values, LocateOptions options)
{
    checkBrowseOrPost();
    const QVector<int> fields = fieldList(fieldNames);
    FetchAll();
    // The first match in view order wins. eof_ and bof_ are cleared even when the cursor was
    // already there.
    for (int pos = 0; pos < int(view_.size()); ++pos)
        if (matches(view_[size_t(pos)], fields, values, options)) {
            if (pos != cur_)
                moveTo(pos);
            eof_ = bof_ = false;
            return true;
        }
    return false;
}

QVariant ClientDataSet::Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultField)
{
    // Leaves the cursor alone and matches exactly and case-sensitively (empty options). It returns
    // the result field of the first matching row, or an invalid QVariant when no row matches.
    checkActive();
    const QVector<int> fields = fieldList(keyFields);
    const int result = FieldByName(resultField)->Index();
    FetchAll();
    for (const DataRow* row : view_)
        if (matches(row, fields, keyValues, {}))
            return row->values[result];
    return QVariant();
}

} // namespace pistagem::db
