#pragma once
// A page model written as a PDF file through the one paint seam.
#include "platform/report/PageModel.h"

#include <QString>

namespace pistagem::report {

// Pages fromPage..toPage (1-based, 0 = to the end); throws on failure.
void writePdf(const Document& doc, const QString& path, int fromPage = 1, int toPage = 0);

} // namespace pistagem::report
