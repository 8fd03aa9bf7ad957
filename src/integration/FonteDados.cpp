/*
 * Reads values and types from the three kinds of cursor behind FonteDados. An empty source gives a
 * null QVariant, and a cursor already past its last row reads that last row instead.
 */
#include "integration/FonteDados.h"

#include "platform/db/Field.h"

namespace pistagem::integration {

db::FieldType FonteQuery::columnType(int column) const
{
    return q_.fieldDefs().at(column).type;
}

QVariant FonteQuery::value(int column) const
{
    if (q_.isEmpty())
        return QVariant();
    // With 3 rows and the cursor past the end at 3, the row read is min(3, 2) = 2.
    const int row = qMin(q_.recNo(), q_.recordCount() - 1);
    return q_.result()->value(row, column);
}

QVariant FonteResult::value(int column) const
{
    if (isEmpty())
        return QVariant();
    return r_->value(qMin(row_, r_->rowCount() - 1), column);
}

int FonteClientDataSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < ds_.FieldCount(); ++i)
        if (ds_.Fields(i)->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::FieldType FonteClientDataSet::columnType(int column) const
{
    return ds_.Fields(column)->DataType();
}

QVariant FonteClientDataSet::value(int column) const
{
    if (isEmpty())
        return QVariant();
    const db::Field* f = ds_.Fields(column);
    return f->IsNull() ? QVariant() : f->Value();
}

} // namespace pistagem::integration
