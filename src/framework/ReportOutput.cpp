/*
 * For the screen, the report and options go to a local preview dialog. For the printer, a document
 * is generated first and printed with the report's output settings.
 */
#include "framework/ReportOutput.h"

#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TCF_Preview7.h"

namespace pistagem::framework {

void showOrPrintReport(
    QWidget* owner, report::Report& report, ReportDevice device, const report::GenerateOptions& options)
{
    if (device == ReportDevice::Screen) {
        ui::TCF_Preview7 preview(owner);
        preview.Execute(report, options);
        return;
    }
    const report::Document doc = report::generate(report, options);
    ui::printDocument(doc, owner, report.output);
}

} // namespace pistagem::framework
