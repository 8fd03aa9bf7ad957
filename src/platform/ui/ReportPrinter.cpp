#include "platform/ui/ReportPrinter.h"

#include "platform/base/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/ui/Prompter.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace pistagem::ui {
namespace {
QPageLayout layoutOf(const report::Page& p)
{
    return QPageLayout(QPageSize(p.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}
} // namespace

void printPages(const report::Document& doc, QPrinter& printer, int fromPage, int toPage)
{
    if (doc.pageCount() == 0)
        return;
    fromPage = qBound(1, fromPage, doc.pageCount());
    toPage = toPage <= 0 ? doc.pageCount() : qBound(fromPage, toPage, doc.pageCount());
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.pages[fromPage - 1]));
    // copies the printer cannot make itself are sent again
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível imprimir o relatório."));
    const double k = printer.resolution() / 25.4;
    bool first = true;
    for (int c = 0; c < copies; ++c) {
        for (int p = fromPage; p <= toPage; ++p) {
            if (!first) {
                printer.setPageLayout(layoutOf(doc.pages[p - 1]));
                printer.newPage();
            }
            first = false;
            report::paintPage(doc.pages[p - 1], painter, k);
        }
    }
    painter.end();
}

bool printDocument(const report::Document& doc, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title.isEmpty() ? QStringLiteral("Report") : doc.title);
    if (doc.pageCount() > 0)
        printer.setPageLayout(layoutOf(doc.pages[0]));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, qMax(1, doc.pageCount()));
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return false;
    int from = 1, to = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : doc.pageCount();
    }
    const QString file = printer.outputFileName();
    if (file.endsWith(QLatin1String(".raf"), Qt::CaseInsensitive)) {
        report::Document part = doc;
        part.pages = doc.pages.mid(from - 1, to - from + 1);
        part.save(file);
        return true;
    }
    printPages(doc, printer, from, to);
    return true;
}

} // namespace pistagem::ui
