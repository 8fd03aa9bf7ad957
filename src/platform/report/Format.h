#pragma once
// Display masks as report layouts write them: number masks in the style
// "#,0.00;-#,0.00" (positive;negative;zero sections, '0' and '#' digits,
// ',' for thousands, '.' for the decimal point, quoted literals) and date
// masks such as "dd/mm/yyyy hh:nn". Output follows the given locale's
// separators (the module's pt-BR locale by default).
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace pistagem::report {

QString formatFloat(const QString& mask, double value, const QLocale& locale);
QString formatDateTime(const QString& mask, const QDateTime& value);

// A field value as a report element shows it: masked when a mask is given
// (numbers by number mask, dates by date mask), else the module's display
// text; blank when zero if asked; null is blank.
QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero, const QLocale& locale);

} // namespace pistagem::report
