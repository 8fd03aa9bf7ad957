#pragma once
// The columns of the disqualification matrix on its printed slots.
//
// The page has 18 slots, planned by planMatrixColumns (the legend names
// every habilitation of the day, "OUTRAS" included).
#include "reports/common/MatrixColumns.h"

namespace pistagem::reports::disqualification_summary {

using reports::MatrixColumn;

inline constexpr int kSlots = 18;

QList<MatrixColumn> planColumns(const QList<MatrixColumn>& list, int slots = kSlots);

// The key of a cell kind, as the matrix statement returns it.
QString cellKey(const QString& group, const QString& sigla, int condenacao, int naoApreendidas);

// The design places of the slots (mm from the body's left edge) and their
// widths: slots 1 to 9 fill the room to the next slot, the others are
// 11.377 mm wide; "TOTAL" is 13.79 mm wide wherever it lands.
double slotLeft(int slot);
double slotWidth(int slot, bool total);

} // namespace pistagem::reports::disqualification_summary
