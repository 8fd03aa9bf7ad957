/*
 * Draws a small round lamp that follows a SerialPort's open state. setPort links connectedChanged
 * to setLit, and setLit repaints, swaps the tooltip and emits litChanged only when the state
 * really changes.
 */
#include "platform/serial/SerialLamp.h"

#include "platform/serial/SerialPort.h"

#include <QPainter>

namespace pistagem::serial {

SerialLamp::SerialLamp(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(20, 20);
}

void SerialLamp::setPort(SerialPort* port)
{
    // Drops the link to the previous port so only the current one can switch the lamp; a null port
    // leaves the lamp out.
    disconnect(conn_);
    port_ = port;
    if (port)
        conn_ = connect(port, &SerialPort::connectedChanged, this, &SerialLamp::setLit);
    setLit(port && port->isOpen());
}

void SerialLamp::setHints(const QString& lit, const QString& out)
{
    litHint_ = lit;
    outHint_ = out;
    setToolTip(lit_ ? litHint_ : outHint_);
}

void SerialLamp::setLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    if (!litHint_.isEmpty() || !outHint_.isEmpty())
        setToolTip(lit_ ? litHint_ : outHint_);
    update();
    Q_EMIT litChanged(lit);
}

void SerialLamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(lit_ ? QColor(0, 200, 0) : QColor(0, 70, 0));
    p.drawEllipse(rect().adjusted(3, 3, -3, -3));
}

} // namespace pistagem::serial
