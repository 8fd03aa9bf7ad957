/*
 * Keeps one click handler per button in a hidden ClickSlot child, found by scanning the button's
 * children. The slot connects to clicked once, when it is made, and setting a handler only swaps
 * the stored function. Being the button's child, the slot is deleted with the button.
 */
#include "platform/ui/OnClick.h"

#include "platform/ui/ExceptionDisplay.h"

#include <QAbstractButton>

namespace pistagem::ui {
namespace {

class ClickSlot : public QObject {
public:
    explicit ClickSlot(QAbstractButton* button)
        : QObject(button)
    {
        setObjectName(QStringLiteral("OnClick"));
        QObject::connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (handler) {
                const ClickHandler h = handler; // the handler may rebind itself
                guarded(button->window(), [&] { h(button); });
            }
        });
    }
    ClickHandler handler;
};

ClickSlot* slotOf(QAbstractButton* b, bool create)
{
    for (QObject* c : b->children())
        if (auto* s = dynamic_cast<ClickSlot*>(c))
            return s;
    return create ? new ClickSlot(b) : nullptr;
}

} // namespace

void setOnClick(QAbstractButton* button, ClickHandler h)
{
    // An empty h leaves the slot in place with no handler, so later clicks do nothing.
    if (button)
        slotOf(button, true)->handler = std::move(h);
}

ClickHandler onClick(QAbstractButton* button)
{
    ClickSlot* s = button ? slotOf(button, false) : nullptr;
    return s ? s->handler : ClickHandler();
}

} // namespace pistagem::ui
