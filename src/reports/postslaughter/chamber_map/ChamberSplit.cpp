/*
 * Splits the lines of all chambers, read in one pass, into a row set per chamber and a one-column
 * LOTE set holding that chamber's distinct lot numbers in ascending order. split must run before
 * linesOf and lotsOf. Both return references into this object, and the next split or clear
 * replaces the rows they point at.
 */
#include "reports/postslaughter/chamber_map/ChamberSplit.h"

#include <QMap>
#include <QSet>

namespace pistagem::reports::chamber_map {

ChamberSplit::ChamberSplit()
    : noLines_(QStringList { QStringLiteral("SEQ_LOTE") })
    , noLots_(QStringList { QStringLiteral("LOTE") })
{
}

void ChamberSplit::clear()
{
    lines_.clear();
    lots_.clear();
}

void ChamberSplit::split(report::MemoryRows& all)
{
    clear();
    QStringList fields;
    for (int i = 0; i < all.fieldCount(); ++i)
        fields << all.fieldName(i);
    // a chamber without lines (emptied) still prints its page: its empty
    // rows have the columns the lines' fields read
    noLines_ = report::MemoryRows(fields);
    const int camara = all.fieldIndex(QStringLiteral("ID_CAMARA"));
    const int lote = all.fieldIndex(QStringLiteral("SEQ_LOTE"));
    // A QMap keyed by the lot number drops repeats and iterates in ascending order, so lots 12, 3,
    // 12 give 3 then 12.
    QHash<qint64, QMap<qint64, QVariant>> lotes;
    for (all.first(); !all.eof(); all.next()) {
        const qint64 id = all.value(camara).toLongLong();
        auto it = lines_.find(id);
        if (it == lines_.end())
            it = lines_.insert(id, report::MemoryRows(fields));
        it->append(*all.currentRow());
        const QVariant seq = all.value(lote);
        lotes[id].insert(seq.toLongLong(), seq);
    }
    for (auto it = lotes.cbegin(); it != lotes.cend(); ++it) {
        report::MemoryRows& l
            = lots_.insert(it.key(), report::MemoryRows(QStringList { QStringLiteral("LOTE") })).value();
        for (const QVariant& seq : it.value())
            l.append({ seq });
    }
    // Rewinds the caller's rows, which the loop left at eof.
    all.first();
}

report::MemoryRows& ChamberSplit::linesOf(const QVariant& idCamara)
{
    auto it = lines_.find(idCamara.toLongLong());
    return it == lines_.end() ? noLines_ : *it;
}

report::MemoryRows& ChamberSplit::lotsOf(const QVariant& idCamara)
{
    auto it = lots_.find(idCamara.toLongLong());
    return it == lots_.end() ? noLots_ : *it;
}

} // namespace pistagem::reports::chamber_map
