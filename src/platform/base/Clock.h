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
};

} // namespace pistagem
