/*
 * Keeps one process-wide State that every BusyGuard shares. The outermost guard's constructor
 * installs an application-wide event filter that holds or drops user input. Its destructor removes
 * that filter, reposts the held events, and either queues or discards the work collected through
 * whenIdle. Inner guards only change the nesting depth.
 */
#include "platform/http/BusyGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <memory>

namespace pistagem::http {
namespace {

bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

class InputFilter : public QObject {
public:
    BusyGuard::Input policy = BusyGuard::Input::Hold;
    QList<QPair<QPointer<QObject>, QEvent*>> held;
    int dropped = 0;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        if (policy == BusyGuard::Input::Drop) {
            ++dropped;
            return true;
        }
        // A copy is kept because the original event is not kept past its dispatch; the QPointer
        // lets the destructor skip receivers destroyed in the meantime.
        held.append({ receiver, event->clone() });
        return true;
    }
};

struct State {
    int depth = 0;
    BusyGuard::Input policy = BusyGuard::Input::Hold;
    std::unique_ptr<InputFilter> filter;
    QList<std::function<void()>> deferred;
    int dropped = 0;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

BusyGuard::BusyGuard(Input input)
{
    State& s = state();
    if (s.depth++ > 0)
        return;
    s.policy = input;
    s.deferred.clear();
    // Without an application object no filter is installed, so input is neither held nor counted,
    // but whenIdle still defers work.
    if (QCoreApplication::instance()) {
        s.filter = std::make_unique<InputFilter>();
        s.filter->policy = input;
        QCoreApplication::instance()->installEventFilter(s.filter.get());
    }
}

BusyGuard::~BusyGuard()
{
    State& s = state();
    if (--s.depth > 0)
        return;
    // Depth is raised again so that handlers run by processEvents see active() as true and their
    // whenIdle work is deferred, and under Drop it is then discarded.
    ++s.depth; // still busy while the queues are settled
    if (s.filter && s.policy == Input::Drop) {
        // Whatever queued up during the call is dispatched now, with the
        // filter eating the user input among it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    std::unique_ptr<InputFilter> filter = std::move(s.filter);
    QList<std::function<void()>> deferred;
    deferred.swap(s.deferred);
    --s.depth;
    if (filter) {
        QCoreApplication::instance()->removeEventFilter(filter.get());
        s.dropped += filter->dropped;
        // Held events are posted back in arrival order and postEvent takes ownership of each;
        // events whose receiver was destroyed are freed here.
        for (auto& [receiver, event] : filter->held) {
            if (receiver)
                QCoreApplication::postEvent(receiver, event);
            else
                delete event;
        }
        filter->held.clear();
    }
    if (s.policy == Input::Drop) {
        s.dropped += deferred.size();
        return;
    }
    // Under Hold each piece of work is queued to the application object, so it runs from the event
    // loop after this destructor returns rather than inside it.
    for (auto& work : deferred) {
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), work, Qt::QueuedConnection);
        else
            work();
    }
}

bool BusyGuard::active()
{
    return state().depth > 0;
}

void BusyGuard::whenIdle(std::function<void()> work)
{
    State& s = state();
    if (s.depth == 0) {
        work();
        return;
    }
    s.deferred.append(std::move(work));
}

int BusyGuard::droppedCount()
{
    const State& s = state();
    // Adds the live filter's count so that a reading taken during a guarded call is current.
    return s.dropped + (s.filter ? s.filter->dropped : 0);
}

} // namespace pistagem::http
