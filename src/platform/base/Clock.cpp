/*
 * Serves the module's current time from process-global state: a fixed instant if one is set,
 * otherwise the system clock shifted by an offset.
 */
#include "platform/base/Clock.h"

namespace pistagem {
namespace {
QDateTime g_fixed;
qint64 g_offset = 0;
} // namespace

QDateTime Clock::now()
{
    if (g_fixed.isValid())
        return g_fixed;
    return QDateTime::currentDateTime().addSecs(g_offset);
}

void Clock::setNow(const QDateTime& fixed)
{
    g_fixed = fixed;
}
void Clock::setOffsetSeconds(qint64 seconds)
{
    g_fixed = QDateTime();
    g_offset = seconds;
}
void Clock::pinLocalTimeZone()
{
    // The static's initializer runs only on the first call, so TZ is set at most once per process.
    static const bool pinned = [] {
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", ":/etc/localtime");
        return true;
    }();
    (void)pinned;
}

void Clock::reset()
{
    g_fixed = QDateTime();
    g_offset = 0;
}

} // namespace pistagem
