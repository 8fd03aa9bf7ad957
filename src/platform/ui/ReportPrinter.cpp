/*
 * printPages paints a range of pages on a QPrinter and gives each page its own size before the
 * page starts. printDocument finds the PrintSetup kept by the parent's form, or makes one for this
 * print alone, and prepares its printer for this document. It then runs the setup's print dialog
 * through Prompter::exec. After that it either saves the chosen pages as a ".raf" archive or
 * paints them through printPages. PrintSetup makes its printer and dialog on first use and keeps
 * them for the form's later prints.
 */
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
#include <QScopeGuard>

namespace pistagem::ui {
namespace {
// The page size in millimetres comes from the page model, always Portrait and with no margins; the
// size's own width and height give the shape.
QPageLayout layoutOf(const report::Page& p)
{
    return QPageLayout(QPageSize(p.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}
} // namespace

void printPages(const report::Document& doc, QPrinter& printer, int fromPage, int toPage)
{
    if (doc.pageCount() == 0)
        return;
    // With 10 pages: from 0 and to 0 print 1..10; from 4 and to 2 print 4..4. A toPage of 0 or
    // less means the last page.
    fromPage = qBound(1, fromPage, doc.pageCount());
    toPage = toPage <= 0 ? doc.pageCount() : qBound(fromPage, toPage, doc.pageCount());
    // Full page, so painting starts at the paper's edge rather than inside printer margins.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.pages[fromPage - 1]));
    // copies the printer cannot make itself are sent again
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QPainter painter;
    // A printer that will not start is reported as an Error.
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível imprimir o relatório."));
    // Device pixels per millimetre, e.g. 1200 dpi gives 47.24.
    const double k = printer.resolution() / 25.4;
    bool first = true;
    for (int c = 0; c < copies; ++c) {
        for (int p = fromPage; p <= toPage; ++p) {
            // newPage only between pages; the first page uses the layout set before begin.
            if (!first) {
                // Set before newPage so the next sheet takes this page's size.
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
    // A text file name takes precedence over the archive name when both are allowed.
    if (output.allowPrintToFile)
        name = output.textFileName.isEmpty() ? QStringLiteral("Report.pdf") : output.textFileName;
    else if (output.allowPrintToArchive)
        name = output.archiveFileName.isEmpty() ? QStringLiteral("ReportArchive.raf") : output.archiveFileName;
    else
        return QString();
    // Absolute names are kept; relative names are put in the user's documents folder.
    return QDir::isAbsolutePath(name) ? name : UserFolders::documentsFolder() + name;
}

PrintSetup::PrintSetup(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
}

PrintSetup::~PrintSetup()
{
    // the dialog refers to the printer until it is gone
    delete dialog_.data();
}

PrintSetup* PrintSetup::of(QWidget* widget)
{
    // The widget itself, then each parent; the first one that has a PrintSetup as a direct child
    // wins.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* s = w->findChild<PrintSetup*>(QString(), Qt::FindDirectChildrenOnly))
            return s;
    return nullptr;
}

QPrinter& PrintSetup::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QPrintDialog& PrintSetup::dialog(QWidget* parent)
{
    if (!dialog_) {
        // The given parent is used only when the setup has no form. proposed_ is emptied so a new
        // dialog is given the file name again.
        dialog_ = new QPrintDialog(&printer(), owner_ ? owner_ : parent);
        dialog_->setObjectName(QStringLiteral("PrintDialog"));
        proposed_.clear();
    }
    return *dialog_;
}

bool printDocument(const report::Document& doc, QWidget* parent, const report::OutputSettings& output)
{
    // Destroyed on return, with its printer and dialog, when no form keeps a setup.
    PrintSetup once;
    PrintSetup* kept = PrintSetup::of(parent);
    PrintSetup& setup = kept ? *kept : once;
    QPrinter& printer = setup.printer();
    printer.setDocName(doc.title.isEmpty() ? QStringLiteral("Report") : doc.title);
    if (doc.pageCount() > 0)
        printer.setPageLayout(layoutOf(doc.pages[0]));
    // The range is reset at every print, since it belongs to the document being printed.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    const bool toFile = output.allowPrintToFile || output.allowPrintToArchive;
    // When files are not allowed, a file name left by an earlier print is removed so output goes
    // to a printer.
    if (!toFile)
        printer.setOutputFileName(QString());
    QPrintDialog& dialog = setup.dialog(parent);
    // The dialog stands over the window that asked for the print (the
    // preview, over its form) for this print, and stays with its form.
    QWidget* const home = dialog.parentWidget();
    QWidget* const over = parent ? parent : home;
    if (over != home)
        dialog.setParent(over, dialog.windowFlags());
    // Runs on every exit, including cancel and thrown errors, so the dialog always goes back to
    // its form.
    const auto goHome = qScopeGuard([&] {
        if (over != home)
            dialog.setParent(home, dialog.windowFlags());
    });
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    if (toFile)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    // Page numbers 1..count, at least 1 even for an empty document.
    dialog.setMinMax(1, qMax(1, doc.pageCount()));
    const QString proposed = toFile ? defaultOutputFile(output) : QString();
    if (toFile && proposed != setup.proposed_) {
        // The name is proposed in the dialog's file box, not on the printer:
        // a printer with a file name would make the file the chosen output
        // where a real printer is the default. A name the user typed stays
        // for the form's next print while the report proposes the same one.
        setup.proposed_ = proposed;
        // The dialog's file box is found by its object name; without it, only a PDF printer is
        // given the name.
        if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            box->setText(proposed);
        else if (printer.outputFormat() == QPrinter::PdfFormat)
            printer.setOutputFileName(proposed);
    }
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return false;
    int from = 1, to = doc.pageCount();
    // A from page of 0 means no range was chosen; a to page of 0 means up to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : doc.pageCount();
    }
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        const bool archive = file.endsWith(QLatin1String(".raf"), Qt::CaseInsensitive);
        // Refused when the report allows no file, or when only archives are allowed and the name
        // is not ".raf".
        if (!toFile || (!output.allowPrintToFile && !archive))
            throw Error(QStringLiteral("Este relatório não pode ser gravado em arquivo."));
        // The folder is made before anything is written.
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (archive && output.allowPrintToArchive) {
            report::Document part = doc;
            // Only the chosen pages are kept: pages 3..5 are mid(2, 3).
            part.pages = doc.pages.mid(from - 1, to - from + 1);
            part.save(file);
            return true;
        }
    }
    // Any other file name, e.g. a PDF, is printed through the printer into that file.
    printPages(doc, printer, from, to);
    return true;
}

} // namespace pistagem::ui
