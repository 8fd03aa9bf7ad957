#pragma once
// The lines of all the chambers, read once, split by chamber: each chamber
// page takes its own lines and the lot numbers among them (each once, in
// ascending order), so "Identificação dos Lotes" always agrees with the
// lines printed under it.
#include "platform/report/RowSource.h"

#include <QHash>
#include <QVariant>

namespace pistagem::reports::chamber_map {

class ChamberSplit {
public:
    ChamberSplit();
    // The rows' ID_CAMARA and SEQ_LOTE columns decide.
    void split(report::MemoryRows& all);
    void clear();
    // The lines and the lots (LOTE) of one chamber; empty rows (with the
    // lines' columns) for a chamber without lines.
    report::MemoryRows& linesOf(const QVariant& idCamara);
    report::MemoryRows& lotsOf(const QVariant& idCamara);

private:
    QHash<qint64, report::MemoryRows> lines_;
    QHash<qint64, report::MemoryRows> lots_;
    report::MemoryRows noLines_;
    report::MemoryRows noLots_;
};

} // namespace pistagem::reports::chamber_map
