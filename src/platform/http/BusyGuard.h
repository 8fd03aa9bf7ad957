#pragma once
// Marks a blocking call (a service request on the user-interface thread) and
// decides what happens to the input that reaches the application meanwhile.
//
// The HTTP clients block without an event loop, so key presses, mouse
// clicks and reader data that arrive during a call wait in their queues
// and are delivered when the call returns. A guard around the call chooses:
//   Hold: they are delivered afterwards, in the order they came;
//   Drop: when the outermost guard ends, everything already queued is
//         dispatched once with user input (keys, mouse buttons, wheel,
//         shortcuts) discarded, so a key typed while the station waited
//         does nothing.
// Reader packets are not user input: a station's reader handler asks
// active() or hands its work to whenIdle(), which runs it at once when no
// call is in progress, and otherwise after the call (Hold) or never (Drop).
// Guards nest; the outermost one's policy applies.
#include <functional>

namespace pistagem::http {

class BusyGuard {
public:
    enum class Input { Hold, Drop };

    explicit BusyGuard(Input input = Input::Hold);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    static bool active();
    static void whenIdle(std::function<void()> work);
    // Input events and deferred work discarded since start-up (diagnostics).
    static int droppedCount();
};

} // namespace pistagem::http
