/*
 * Classifies field types as integer or numeric, names them for messages, and converts any QVariant
 * to the variant type a field of each type stores. coerceToFieldType is the final step of
 * toFieldValue in Field.cpp, so this conversion defines what the datasets hold.
 */
#include "platform/db/FieldType.h"

#include "platform/base/Dates.h"
#include <QDateTime>

namespace pistagem::db {

bool isIntegerType(FieldType t)
{
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64;
}

bool isNumericType(FieldType t)
{
    return isIntegerType(t) || t == FieldType::Float || t == FieldType::Bcd;
}

// Unknown, and any value that matches no case, yields "Unknown".
QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Int8:
        return QStringLiteral("Int8");
    case FieldType::Int16:
        return QStringLiteral("Int16");
    case FieldType::Int32:
        return QStringLiteral("Int32");
    case FieldType::Int64:
        return QStringLiteral("Int64");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Bcd:
        return QStringLiteral("Bcd");
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    case FieldType::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

// Null or invalid input stays null whatever the type. Int8 and Int16 are stored as qint8 and
// qint16, so the variant's metatype shows the width; FieldRef::asString relies on this to print an
// 8-bit value as a number.
QVariant coerceToFieldType(const QVariant& v, FieldType t)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (t) {
    case FieldType::Int8:
        return QVariant::fromValue<qint8>(static_cast<qint8>(v.toInt()));
    case FieldType::Int16:
        return QVariant::fromValue<qint16>(static_cast<qint16>(v.toInt()));
    case FieldType::Int32:
        return QVariant(v.toInt());
    case FieldType::Int64:
        return QVariant(v.toLongLong());
    case FieldType::Float:
    case FieldType::Bcd:
        return QVariant(v.toDouble());
    case FieldType::String:
        return QVariant(v.toString());
    case FieldType::Boolean:
        return QVariant(v.toBool());
    case FieldType::DateTime:
        // a date is the day's 00:00, as the column reads it back
        if (v.metaType().id() == QMetaType::QDate)
            return QVariant(midnight(v.toDate()));
        // Any other variant goes through QVariant::toDateTime.
        return QVariant(v.toDateTime());
    case FieldType::Blob:
        return QVariant(v.toByteArray());
    case FieldType::Unknown:
        break;
    }
    // Unknown returns the input unchanged, with its own type.
    return v;
}

} // namespace pistagem::db
