/*
 * Places matrix columns on the 18 printed slots. planColumns hands the plan to the shared planner,
 * and cellKey builds the key that both the grouped counts and the columns use. Slot geometry comes
 * from a fixed table of left edges.
 */
#include "reports/slaughter/disqualification_summary/DisqualificationSummaryColumns.h"

namespace pistagem::reports::disqualification_summary {

namespace {
constexpr double kLefts[kSlots] = { 42.3, 52.1, 69.6, 84.7, 99.5, 120.7, 138.4, 161.7, 173.1, 183.9, 195.0, 206.1,
    217.2, 228.4, 239.5, 250.6, 261.7, 273.3 };
constexpr double kNarrow = 11.377;
constexpr double kTotal = 13.79;
} // namespace

QList<MatrixColumn> planColumns(const QList<MatrixColumn>& list, int slots)
{
    return planMatrixColumns(list, slots);
}

QString cellKey(const QString& group, const QString& sigla, int condenacao, int naoApreendidas)
{
    return group + QLatin1Char('|') + sigla + QLatin1Char('|') + QString::number(condenacao) + QLatin1Char('|')
        + QString::number(naoApreendidas);
}

double slotLeft(int slot)
{
    // A slot out of range is clamped to the nearest end, so slot 0 reads 42.3 and slot 19 reads
    // 273.3.
    return kLefts[qBound(1, slot, kSlots) - 1];
}

double slotWidth(int slot, bool total)
{
    if (total)
        return kTotal;
    // Slots 1 to 9 span to the next slot's left edge; for example, slot 1 is 52.1 − 42.3 = 9.8 mm
    // wide.
    if (slot < 10)
        return kLefts[slot] - kLefts[slot - 1];
    return kNarrow;
}

} // namespace pistagem::reports::disqualification_summary
