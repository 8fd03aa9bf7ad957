/*
 * Sleeps the calling thread for the given time unless a handler installed through setPauseHandler
 * takes the call; a function-local static holds that handler.
 */
#include "platform/print/Pause.h"

#include <QThread>

namespace pistagem::print {
namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}
} // namespace

void pause(int milliseconds)
{
    if (handler()) {
        handler()(milliseconds);
        return;
    }
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void setPauseHandler(std::function<void(int)> h)
{
    handler() = std::move(h);
}

} // namespace pistagem::print
