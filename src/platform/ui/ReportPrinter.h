#pragma once
// Printing a page model: the print dialog (printer, page range, copies,
// print to file), then the pages painted through the one paint seam. A file
// name ending in ".raf" keeps the report archive (the page model itself)
// instead of a printed file. The report's output settings say whether the
// dialog offers files at all and the name it proposes.
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

class QPrinter;
class QWidget;

namespace pistagem::ui {

// Returns false when the dialog was cancelled.
bool printDocument(const report::Document& doc, QWidget* parent, const report::OutputSettings& output = {});
// The file the dialog proposes: the report's file name (or the archive's,
// when only archives are allowed), relative names in the user's documents
// folder; empty when the report allows no file.
QString defaultOutputFile(const report::OutputSettings& output);
// Paints pages from..to (1-based) on a printer that is ready to print.
void printPages(const report::Document& doc, QPrinter& printer, int fromPage, int toPage);

} // namespace pistagem::ui
