#pragma once
// The local clock as the module reads it. Tests move it; production reads
// the system clock.
#include <QDateTime>
#include <functional>

namespace pistagem {

class Clock {
public:
    static QDateTime now();
    // Tests: fix the local clock, or shift it from the real one.
    static void setNow(const QDateTime& fixed);
    static void setOffsetSeconds(qint64 seconds);
    static void reset();

    // Local date-times go through the C library's local time, which re-reads
    // the zone file at every conversion while TZ is not set. With TZ unset
    // this sets it to ":/etc/localtime" (the same zone, read once), so
    // reading thousands of dates costs no file system call each. Runs once,
    // at the first date the database layer reads.
    static void pinLocalTimeZone();
};

} // namespace pistagem
