#pragma once
// The Windows font families the layouts name, mapped to the free families
// the scripts install with the same (or nearly the same) metrics, so that
// text measures alike on every machine:
//   Arial, MS Sans Serif, Helvetica -> Liberation Sans
//   Times New Roman                 -> Liberation Serif
//   Courier New, Courier            -> Liberation Mono
//   Verdana, Tahoma                 -> DejaVu Sans (Vera's widths, the usual stand-in)
// Other names are kept.
#include <QFont>
#include <QString>

namespace pistagem::report {

QString freeFontFamily(const QString& family);
QFont mappedFont(const QString& family, qreal pointSize, bool bold = false, bool italic = false);

} // namespace pistagem::report
