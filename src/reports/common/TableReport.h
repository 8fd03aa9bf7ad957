#pragma once
// A small table printed as a sub-report under a group or the whole report
// (legends counted per lot, summaries by habilitation): a bold title, the
// column heads, a line per row and, unless its caption is empty, a total
// row under the columns that add up. Its rows are set by the caller (the
// sub-report's reopen handler or once per request).
#include "reports/common/ColumnTable.h"

#include <memory>

namespace pistagem::reports {

std::shared_ptr<report::Report> tableReport(const QString& name, const QString& title, ColumnTable columns,
    double width, const QString& totalCaption = QStringLiteral("Total"));

} // namespace pistagem::reports
