#pragma once
// The filters every version of the shipped-quarters map shares.
#include "reports/common/FilterPanel.h"

namespace pistagem::reports::shipped_quarters {

// "Família": the families that stand for a quarter (reference 1, 2 or 3)
// and the row 0 "<Todas>".
CodeOptions familiaOptions();
// "Habilitação": every habilitation and the row 0.
CodeOptions habilitacaoOptions();
// The family's reference, read at each request: a family changed or
// removed since it was chosen never leaves an older reference behind (0:
// no family, or one that stands for no quarter).
int referenciaFamilia(qint64 familia);

} // namespace pistagem::reports::shipped_quarters
