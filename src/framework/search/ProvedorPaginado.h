#pragma once
// A provider for the grid search's paged mode: each packet is its own
// statement, the search statement followed by LIMIT and OFFSET, so the
// first page costs what a bare LIMIT query costs (the server keeps only the
// top rows of a sort) instead of the whole result being read and held, as
// a server-side cursor kept across transactions would.
//
// Pages of a statement without a sort follow the table's physical order;
// the session's synchronised sequential scans are switched off so that
// every page starts reading at the same place.
#include "platform/db/DataSetProvider.h"

namespace pistagem::framework {

class ProvedorPaginado : public db::DataSetProvider {
    Q_OBJECT
public:
    explicit ProvedorPaginado(QObject* parent = nullptr);

    std::unique_ptr<db::RowSource> openSource(const QString& commandText, int packetRecords) override;
};

} // namespace pistagem::framework
