#pragma once
// Runs a test's code in another local time zone (the process's TZ, as a
// workstation set to that zone would), then goes back to the zone the run
// set. The server's session keeps its own zone.
#include <QByteArray>
#include <QDate>
#include <QtGlobal>
#include <time.h>

namespace testkit {

class LocalZone {
public:
    explicit LocalZone(const char* zone)
        : before_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", before_);
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray before_;
};

// Days a date filter must find in the zone named: two whose clocks jump
// forward at midnight (there is no local 00:00), a normal day, and two whose
// clocks go back at midnight.
struct ZoneDay {
    const char* zone;
    QDate day;
    const char* what;
};
inline const ZoneDay kZoneDays[] = {
    { "America/Sao_Paulo", QDate(2018, 11, 4), "clocks jump forward at midnight" },
    { "America/Asuncion", QDate(2023, 10, 1), "clocks jump forward at midnight" },
    { "America/Sao_Paulo", QDate(2026, 12, 14), "a normal day" },
    { "America/Sao_Paulo", QDate(2019, 2, 17), "clocks go back at midnight" },
    { "America/Asuncion", QDate(2024, 3, 24), "clocks go back at midnight" },
};

} // namespace testkit
