#include "integration/FonteDados.h"

namespace pistagem::integration {

db::FieldType FonteQuery::columnType(int column) const { return q_.fieldDefs().at(column).type; }

QVariant FonteQuery::value(int column) const
{
    if (q_.isEmpty())
        return QVariant();
    const int row = qMin(q_.recNo(), q_.recordCount() - 1);
    return q_.result()->value(row, column);
}

QVariant FonteResult::value(int column) const
{
    if (isEmpty())
        return QVariant();
    return r_->value(qMin(row_, r_->rowCount() - 1), column);
}

} // namespace pistagem::integration
