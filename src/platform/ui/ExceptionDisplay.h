#pragma once
// The default display of an exception that reached an event handler (a
// button click, a menu item): a silent abort shows nothing, anything else
// is shown in an error box through the prompter. Qt does not carry
// exceptions through its event loop, so every handler that may throw runs
// inside guarded().
#include <exception>
#include <utility>

class QWidget;

namespace pistagem::ui {

void showException(QWidget* parent, std::exception_ptr e);

template <class F> void guarded(QWidget* parent, F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        showException(parent, std::current_exception());
    }
}

} // namespace pistagem::ui
