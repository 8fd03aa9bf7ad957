#pragma once
// Printing a page model: the print dialog (printer, page range, copies,
// print to file), then the pages painted through the one paint seam. A file
// name ending in ".raf" keeps the report archive (the page model itself)
// instead of a printed file.
#include "platform/report/PageModel.h"

class QPrinter;
class QWidget;

namespace pistagem::ui {

// Returns false when the dialog was cancelled.
bool printDocument(const report::Document& doc, QWidget* parent);
// Paints pages from..to (1-based) on a printer that is ready to print.
void printPages(const report::Document& doc, QPrinter& printer, int fromPage, int toPage);

} // namespace pistagem::ui
