#pragma once
// A calendar day where a date and time is wanted. The database keeps a day
// as its 00:00 (a timestamp without zone), and a query binds a QDate as that
// and nothing else; this is for a value that must be a QDateTime (a dataset
// field, a report mask, a service map).
#include <QDateTime>

namespace pistagem {

// The day's 00:00 on the local clock, the value a date column reads as. A
// day whose clocks jump forward at midnight (2018-11-04 in
// America/Sao_Paulo, 2023-10-01 in America/Asuncion) has no such moment:
// QDateTime then calls the value invalid, yet its date() and time() stand,
// and the database layer binds it as that day's 00:00. QDate::startOfDay()
// is not the same: it gives the first moment that exists (01:00), which is
// no longer the day's key.
QDateTime midnight(const QDate& day);

// A date and time written from its own date and time fields ("yyyy-MM-dd",
// then " HH:mm:ss.zzz" or "THH:mm:ss.zzz" with `separator`), never through
// the local zone, so that the 00:00 of a day that has none keeps its text.
// Empty text for a value without a valid date.
QByteArray wallClockText(const QDateTime& value, char separator = ' ');

} // namespace pistagem
