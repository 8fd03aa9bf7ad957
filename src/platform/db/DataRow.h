#pragma once
// A row of a ClientDataSet (private to the dataset and its helpers).
#include "platform/db/DataSetTypes.h"

namespace pistagem::db {

struct DataRow {
    Bookmark id = 0;
    RowState state = RowState::Unmodified;
    bool pending = false; // made by Insert/Append and not posted yet
    quint64 changeOrder = 0; // when it entered the change log
    QVector<QVariant> values; // every field: data, local, calculated
    QVector<QVariant> original; // as the database gave them; empty while unmodified
};

} // namespace pistagem::db
