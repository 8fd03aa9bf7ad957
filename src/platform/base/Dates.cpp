/*
 * Builds a day's midnight and writes a date-time as text straight from its date and time fields,
 * with no zone conversion.
 */
#include "platform/base/Dates.h"

#include <cstdio>

namespace pistagem {

QDateTime midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

QByteArray wallClockText(const QDateTime& value, char separator)
{
    const QDate d = value.date();
    if (!d.isValid())
        return QByteArray();
    QTime t = value.time();
    // A value without a valid time is written as 00:00:00.000.
    if (!t.isValid())
        t = QTime(0, 0);
    char text[40];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
        separator, t.hour(), t.minute(), t.second(), t.msec());
    return QByteArray(text, n);
}

} // namespace pistagem
