#pragma once
// Text measured in millimetres on a fixed reference resolution, so that
// line breaks do not depend on the screen or printer a page is shown on.
#include <QFont>
#include <QString>
#include <QStringList>

namespace pistagem::report {

// The resolution the page model measures on. A device of this resolution
// drawing at true size resolves every font to the model's pixel size, so
// its texts come out exactly as wide as the model measured them.
inline constexpr int kModelDpi = 1200;

double textWidthMm(const QFont& font, const QString& text);
double lineHeightMm(const QFont& font);
// Whether text fits in width on one line (quick for the usual short texts).
bool fitsWidth(const QFont& font, const QString& text, double widthMm);
// Breaks text into lines no wider than width (words kept whole unless a
// single word is wider than the line); explicit line breaks are kept.
QStringList wrapText(const QFont& font, const QString& text, double widthMm);

} // namespace pistagem::report
