#pragma once
// The lot a page of the slaughter-day lists (the bleeding-rail list and
// the analytic report that follows it).
#include "platform/report/Report.h"

namespace pistagem::reports {

// The group on ID_LOTE_ABATE that starts each lot on a page of its own and
// repeats its header there. The header holds, at `top`, the lot's sequence
// ("Lote:"), cattle owner ("Pecuarista:") and rural property ("Propriedade
// Rural:"); the caller adds what follows and sets its height.
report::Group& lotPageGroup(report::Report& report, double top = 1);

} // namespace pistagem::reports
