#pragma once
// The pause label printing makes between copies, so that a printer's
// buffer keeps up. It blocks the calling thread, as the stations expect;
// tests replace it so that they neither wait nor lose the count.
#include <functional>

namespace pistagem::print {

void pause(int milliseconds);

// Tests: every pause goes to the handler instead (empty: sleep again).
void setPauseHandler(std::function<void(int)> handler);

} // namespace pistagem::print
