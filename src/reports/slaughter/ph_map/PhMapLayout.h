#pragma once
// The printed half-carcass pH map (A4 landscape): a page per chamber with
// its opening times, maturation, head count and lots, the half carcasses of
// each opening, the chamber's totals per status and its accepted pH ranges;
// then a last page of overall totals, the overall legend and the count of
// half carcasses per disqualification reason.
#include "platform/report/Report.h"
#include "reports/common/Frame.h"

#include <functional>

namespace pistagem::reports {
class ReportForm;
}

namespace pistagem::reports::ph_map {

class PhMapData;

// line: the chosen production line (its inspection text heads the pages).
void buildLayout(report::Report& report, ReportForm& form, PhMapData& data, std::function<int()> line,
    const QList<FilterEcho>& echoes);

} // namespace pistagem::reports::ph_map
