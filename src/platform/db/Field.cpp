/*
 * Field gives typed access to one column of a ClientDataSet's current row without holding any
 * value itself: reads go through the dataset's readValue and oldValueOf, and writes go through
 * writeValue. Every value written is first passed through toFieldValue, so text is parsed and the
 * QVariant carries the field's storage type before the dataset sees it. NewValue and CurValue
 * depend on the dataset's context row and its reconcile state. SetNewValue works only while a
 * refused row is being reconciled.
 */
#include "platform/db/Field.h"

#include "platform/base/Dates.h"
#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataRow.h"

#include <cmath>

namespace pistagem::db {

// Null or invalid input is always null. Text gets its own parsing and everything else goes to
// coerceToFieldType. For example, text " 3 " for an Int16 field parses to 3.0, llround gives 3,
// and the result is stored as qint16.
QVariant toFieldValue(const QVariant& v, FieldType type)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.isEmpty())
            return QVariant();
        if (isNumericType(type)) {
            // Spaces around the number are trimmed, but the error message quotes the text exactly
            // as given.
            const auto parsed = parseTypedNumber(s.trimmed());
            if (!parsed)
                throw Error(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
            const double d = *parsed;
            if (isIntegerType(type))
                return coerceToFieldType(QVariant(static_cast<qint64>(std::llround(d))), type);
            return QVariant(d);
        }
        if (type == FieldType::DateTime) {
            // Three formats are tried in order: the full timestamp, the module's short date, then
            // ISO. It throws only when all three fail.
            QDateTime dt = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!dt.isValid()) {
                // a date alone is its 00:00, even on a day that has none
                const QDate d = QDate::fromString(s, ModuleLocale::shortDateFormat());
                if (d.isValid())
                    return QVariant(midnight(d));
            }
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid())
                throw Error(QStringLiteral("'%1' não é uma data válida").arg(s));
            return QVariant(dt);
        }
    }
    // A double bound for an integer field is rounded with llround, which rounds halves away from
    // zero (2.5 becomes 3), the same way parsed text is rounded above.
    if (isIntegerType(type) && (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float))
        return coerceToFieldType(QVariant(static_cast<qint64>(std::llround(v.toDouble()))), type);
    return coerceToFieldType(v, type);
}

Field::Field(ClientDataSet* dataSet, const QString& name, FieldType type, FieldKind kind)
    : ds_(dataSet)
    , name_(name)
    , type_(type)
    , kind_(kind)
{
    def_.name = name;
    def_.type = type;
    // Only Data fields start with pfInUpdate and pfInWhere. Local and Calculated fields start with
    // no flags, so the provider neither writes nor compares them unless flags are set later.
    if (kind == FieldKind::Data)
        flags_ = pfInUpdate | pfInWhere;
}

QVariant Field::Value() const
{
    return ds_->readValue(index_);
}
bool Field::IsNull() const
{
    return Value().isNull();
}
QString Field::AsString() const
{
    return displayText(Value());
}
// Text is parsed by toFieldValue and can throw on non-numeric text. Other values are rounded
// through double, so 2.5 reads 3.
qint64 Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString) {
        const QVariant n = toFieldValue(v, FieldType::Int64);
        return n.toLongLong();
    }
    return static_cast<qint64>(std::llround(v.toDouble()));
}
double Field::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return toFieldValue(v, FieldType::Float).toDouble();
    return v.toDouble();
}
// Text is trimmed and upper-cased. Only T, TRUE, S and 1 read true; any other text reads false.
// Numbers read true when they are nonzero.
bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S")
            || s == QLatin1String("1");
    }
    return v.toDouble() != 0;
}
QDateTime Field::AsDateTime() const
{
    return Value().toDateTime();
}

QVariant Field::OldValue() const
{
    return ds_->oldValueOf(ds_->contextRow(), index_);
}

// Nothing is returned without a row or for a deleted row. On an inserted or pending row, any
// non-null value counts as new. Otherwise the value counts only when it differs from the original:
// old 5 and now 5 give nothing, while old null and now 0 give 0.
std::optional<QVariant> Field::NewValue() const
{
    const DataRow* row = ds_->contextRow();
    if (!row || row->state == RowState::Deleted)
        return std::nullopt;
    const QVariant now = ds_->readValue(index_);
    if (row->state == RowState::Inserted || row->pending)
        return now.isNull() ? std::nullopt : std::optional<QVariant>(now);
    const QVariant old = ds_->oldValueOf(row, index_);
    if (compareValues(now, old) == 0 && now.isNull() == old.isNull())
        return std::nullopt;
    return now;
}

std::optional<QVariant> Field::CurValue() const
{
    if (!ds_->reconcileRow_ || index_ >= ds_->reconcileCurrent_.size())
        return std::nullopt;
    return ds_->reconcileCurrent_[index_];
}

// The conversion runs before writeValue, so bad text throws before the dataset records any write.
void Field::SetValue(const QVariant& v)
{
    ds_->writeValue(*this, toFieldValue(v, type_));
}

void Field::SetAsString(const QString& v)
{
    SetValue(QVariant(v));
}

// This writes straight into the reconciling row's values, without going through writeValue. The
// value is converted first, so bad text throws. An index beyond the row's values is ignored.
void Field::SetNewValue(const QVariant& v)
{
    if (!ds_->reconcileRow_)
        throw Error(QStringLiteral("SetNewValue só vale durante a reconciliação"));
    auto* row = const_cast<DataRow*>(ds_->reconcileRow_);
    if (index_ < row->values.size())
        row->values[index_] = toFieldValue(v, type_);
}

} // namespace pistagem::db
