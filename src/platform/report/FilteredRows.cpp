/*
 * Reads every row of a base source once into memory and groups row numbers by a text key built
 * from the key columns. setKey then only looks up a group, and the RowSource cursor walks that
 * group's list. The key text lets equal numbers meet whatever their stored type. Rows with a null
 * key value are stored but never grouped. shown_ points into byKey_, so it stays valid only until
 * the next reload.
 */
#include "platform/report/FilteredRows.h"

#include "platform/base/Error.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace pistagem::report {
namespace {

// One key value as text that is equal for equal values: numbers by value
// (a master's integer and a detail's decimal column meet), texts as they
// are, each kind with its own prefix so that 5 and "5" stay apart.
QString keyPart(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Bool falls here too, so true gives n1 and meets the integer 1.
        return QLatin1Char('n') + QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QLatin1Char('n') + QString::number(v.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole doubles below 9e18 take the integer form, so 5.0 gives n5 just as the integer 5
        // does; other doubles keep 17 significant digits, so distinct values keep distinct keys.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return QLatin1Char('n') + QString::number(qint64(d));
        return QLatin1Char('n') + QString::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return QLatin1Char('d') + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return QLatin1Char('t') + v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return QLatin1Char('s') + v.toString();
    }
}

} // namespace

FilteredRows::FilteredRows(RowSource& base, const QStringList& keyFields)
    : base_(base)
    , keyFields_(keyFields)
{
    if (keyFields_.isEmpty())
        throw Error(QStringLiteral("Vínculo sem campos de ligação."));
    reload();
}

QString FilteredRows::keyOf(const QVariantList& values, bool& anyNull) const
{
    anyNull = false;
    QString key;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].isNull()) {
            anyNull = true;
            // The empty result carries no meaning here; callers test anyNull instead.
            return QString();
        }
        // Parts are joined by the 0x1f separator, so the values 1 and 2 give n1, the separator,
        // then n2 as one key.
        if (i > 0)
            key += QChar(0x1f);
        key += keyPart(values[i]);
    }
    return key;
}

void FilteredRows::reload()
{
    // shown_ must be cleared because it points into byKey_, which is emptied just below.
    shown_ = nullptr;
    pos_ = 0;
    rows_.clear();
    byKey_.clear();
    fields_.clear();
    index_.clear();
    for (int i = 0; i < base_.fieldCount(); ++i) {
        fields_ << base_.fieldName(i);
        // Names are indexed upper-cased, so fieldIndex matches them without regard to case.
        index_.insert(fields_.last().toUpper(), i);
    }
    keyColumns_.clear();
    for (const QString& f : keyFields_) {
        const int i = base_.fieldIndex(f);
        if (i < 0)
            throw Error(QStringLiteral("Campo de ligação %1 não encontrado.").arg(f));
        keyColumns_ << i;
    }
    const int n = fields_.size();
    QVariantList keyValues;
    for (base_.first(); !base_.eof(); base_.next()) {
        QVariantList row;
        if (const QVariantList* kept = base_.currentRow()) {
            row = *kept; // shared, not copied
        } else {
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << base_.value(i);
        }
        keyValues.clear();
        for (int c : keyColumns_)
            keyValues << row.value(c);
        bool anyNull = false;
        const QString key = keyOf(keyValues, anyNull);
        if (!anyNull)
            byKey_[key].append(int(rows_.size()));
        rows_.append(std::move(row));
    }
    // Puts the base cursor back on its first row after the full pass.
    base_.first();
}

void FilteredRows::setKey(const QVariantList& values)
{
    if (values.size() != keyColumns_.size())
        throw Error(
            QStringLiteral("O vínculo tem %1 campos de ligação, não %2.").arg(keyColumns_.size()).arg(values.size()));
    bool anyNull = false;
    const QString key = keyOf(values, anyNull);
    auto it = anyNull ? byKey_.constEnd() : byKey_.constFind(key);
    // A null value or an unknown key leaves shown_ null, so rowCount is 0 and the view is at eof
    // at once.
    shown_ = it == byKey_.constEnd() ? nullptr : &*it;
    pos_ = 0;
}

void FilteredRows::clearKey()
{
    shown_ = nullptr;
    pos_ = 0;
}

QVariant FilteredRows::value(int index) const
{
    const QVariantList* row = currentRow();
    return row ? row->value(index) : QVariant();
}

const QVariantList* FilteredRows::currentRow() const
{
    // Testing eof first also covers a null shown_, since rowCount is then 0 and eof is true.
    if (eof())
        return nullptr;
    return &rows_[(*shown_)[pos_]];
}

} // namespace pistagem::report
