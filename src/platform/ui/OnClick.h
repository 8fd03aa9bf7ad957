#pragma once
// A button's one click handler, which a component can read, wrap and
// replace: a controller that takes over a button keeps the handler already
// bound and calls it before or after its own work. The handler runs under
// the default exception display.
#include <QObject>
#include <functional>

class QAbstractButton;

namespace pistagem::ui {

using ClickHandler = std::function<void(QObject* sender)>;

// Binds h as the button's click handler (an empty h unbinds).
void setOnClick(QAbstractButton* button, ClickHandler h);
// The handler bound now (empty when none).
ClickHandler onClick(QAbstractButton* button);

} // namespace pistagem::ui
