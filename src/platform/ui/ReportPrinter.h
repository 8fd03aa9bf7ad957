#pragma once
// Printing a page model: the print dialog (printer, page range, copies,
// print to file), then the pages painted through the one paint seam. A file
// name ending in ".raf" keeps the report archive (the page model itself)
// instead of a printed file. The report's output settings say whether the
// dialog offers files at all and the name it proposes.
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace pistagem::ui {

// What the prints of one form share while it is open: the printer (its
// name, copies, output file) and the print dialog on it. Each print opens
// the dialog as the form's last print left it, and the print system is
// asked for its printers once per form, not at every request. The page
// range goes back to all pages at every print: it belongs to the document
// printed. A form keeps one as its child; its preview prints through it
// too.
class PrintSetup : public QObject {
    Q_OBJECT
public:
    explicit PrintSetup(QWidget* owner = nullptr);
    ~PrintSetup() override;

    // The setup kept by the widget or the nearest of its parents; null when
    // none keeps one.
    static PrintSetup* of(QWidget* widget);

private:
    friend bool printDocument(const report::Document&, QWidget*, const report::OutputSettings&);
    QPrinter& printer();
    // Made on first use, over the setup's form (or the parent given).
    QPrintDialog& dialog(QWidget* parent);

    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QPrintDialog> dialog_;
    QString proposed_; // the file name last put in the dialog's file box
};

// Prints through the print setup of the parent's form (a setup for this
// print alone when it has none). Returns false when the dialog was
// cancelled.
bool printDocument(const report::Document& doc, QWidget* parent, const report::OutputSettings& output = {});
// The file the dialog proposes: the report's file name (or the archive's,
// when only archives are allowed), relative names in the user's documents
// folder; empty when the report allows no file.
QString defaultOutputFile(const report::OutputSettings& output);
// Paints pages from..to (1-based) on a printer that is ready to print.
void printPages(const report::Document& doc, QPrinter& printer, int fromPage, int toPage);

} // namespace pistagem::ui
