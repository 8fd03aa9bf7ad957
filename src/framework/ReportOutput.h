#pragma once
// The last step of every report request: to the screen, the shared preview
// is created with the report form as owner, shows the report and is
// released (also when showing fails); to the printer, the report is
// generated and printed through the print dialog.
#include "platform/report/Engine.h"
#include "platform/report/Report.h"

class QWidget;

namespace pistagem::framework {

enum class ReportDevice { Screen, Printer };

void showOrPrintReport(
    QWidget* owner, report::Report& report, ReportDevice device, const report::GenerateOptions& options = {});

} // namespace pistagem::framework
