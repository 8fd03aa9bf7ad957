#pragma once
// Field types as the module's datasets see them. The mapping from the
// server's column types follows the session connection's rules:
//   numeric with scale > 0            -> Float (64-bit)
//   numeric(p,0), p <= 2 / 4 / 8      -> Int8 / Int16 / Int32
//   any other numeric                 -> Bcd (values held as double)
//   date, timestamp                   -> DateTime
// Integer columns of the server keep their width (smallint, int, bigint).
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace pistagem::db {

enum class FieldType { Unknown, Int8, Int16, Int32, Int64, Float, Bcd, String, Boolean, DateTime, Blob };

bool isIntegerType(FieldType t);
bool isNumericType(FieldType t);
QString fieldTypeName(FieldType t);

// The QVariant a field of this type holds for the given value (converts).
QVariant coerceToFieldType(const QVariant& v, FieldType t);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0; // text length when the column declares one
    int precision = 0; // numeric precision, 0 when unconstrained
    int scale = 0;
    unsigned int oid = 0; // the server's type
    QString sourceName; // the name as the server reported it (what SQL must quote)
    // Where the column comes from: the table's oid and the column's number
    // in it (0 for an expression or a column of no table).
    unsigned int tableOid = 0;
    int tableColumn = 0;
};

} // namespace pistagem::db
