#pragma once
// The one paint seam: preview, printer and PDF draw a page of the page
// model with this, on whatever QPainter they own.
#include "platform/report/PageModel.h"

class QPainter;

namespace pistagem::report {

// Draws the page with its top-left corner at the painter's origin,
// pxPerMm device pixels for each millimetre.
void paintPage(const Page& page, QPainter& painter, double pxPerMm);

// pxPerMm for a device that draws the page at its true size.
double pxPerMmOf(const QPainter& painter);

} // namespace pistagem::report
