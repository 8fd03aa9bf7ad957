#include "platform/ui/ReportPrinter.h"

#include "platform/base/Error.h"
#include "platform/base/UserFolders.h"
#include "platform/report/PagePainter.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

QString defaultOutputFile(const report::OutputSettings& output)
{
    QString name;
    if (output.allowPrintToFile)
        name = output.textFileName.isEmpty() ? QStringLiteral("Report.pdf") : output.textFileName;
    else if (output.allowPrintToArchive)
        name = output.archiveFileName.isEmpty() ? QStringLiteral("ReportArchive.raf") : output.archiveFileName;
    else
        return QString();
    return QDir::isAbsolutePath(name) ? name : UserFolders::documentsFolder() + name;
}

bool printDocument(const report::Document& doc, QWidget* parent, const report::OutputSettings& output)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title.isEmpty() ? QStringLiteral("Report") : doc.title);
    if (doc.pageCount() > 0)
        printer.setPageLayout(layoutOf(doc.pages[0]));
    const bool toFile = output.allowPrintToFile || output.allowPrintToArchive;
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    if (toFile)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setMinMax(1, qMax(1, doc.pageCount()));
    if (toFile) {
        // The name is proposed in the dialog's file box, not on the printer:
        // a printer with a file name would make the file the chosen output
        // where a real printer is the default.
        const QString proposed = defaultOutputFile(output);
        if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            box->setText(proposed);
        else if (printer.outputFormat() == QPrinter::PdfFormat)
            printer.setOutputFileName(proposed);
    }
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return false;
    int from = 1, to = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : doc.pageCount();
    }
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        const bool archive = file.endsWith(QLatin1String(".raf"), Qt::CaseInsensitive);
        if (!toFile || (!output.allowPrintToFile && !archive))
            throw Error(QStringLiteral("Este relatório não pode ser gravado em arquivo."));
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (archive && output.allowPrintToArchive) {
            report::Document part = doc;
            part.pages = doc.pages.mid(from - 1, to - from + 1);
            part.save(file);
            return true;
        }
    }
    printPages(doc, printer, from, to);
    return true;
}

} // namespace pistagem::ui
