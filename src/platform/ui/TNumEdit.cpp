/*
 * Implements the numeric edit box and the locale-aware helpers it formats with. Every key goes
 * through keyPressEvent, which passes navigation, clipboard and control keys to QLineEdit and
 * sends typed characters to handleChar, where the sign, decimal-separator and decimals-count rules
 * are applied. On focus-in the text is rewritten in its plain ungrouped form and selected. On
 * focus-out ValidaFaixa checks the optional range and pulls the focus back when it fails. While
 * unfocused, paintEvent draws the grouped text over an empty frame, so the edited text itself
 * never holds thousands separators.
 */
#include "platform/ui/TNumEdit.h"

#include "platform/base/Locale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace pistagem::ui {

// Only the first character of the locale string is used; an empty locale string falls back to '.'.
QChar decimalSeparator()
{
    const QString s = ModuleLocale::get().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

QChar thousandsSeparator()
{
    const QString s = ModuleLocale::get().groupSeparator();
    return s.isEmpty() ? QLatin1Char(',') : s.at(0);
}

// Example with ',' as the group separator and '.' as the decimal one: -1234.5 with 2 decimals
// becomes "-1234.50", loses its sign, splits into "1234" and "50", is grouped to "1,234" and is
// rejoined as "-1,234.50".
QString formatFixed(double x, int decimals, bool grouped)
{
    // -0.0 compares equal to 0, so the assignment clears the sign bit; NaN is printed as 0 as
    // well.
    if (x == 0 || std::isnan(x))
        x = 0; // no "-0,00"
    QString s = QString::number(x, 'f', decimals);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    // QString::number always writes '.', whatever the locale, so the split is done on '.' and the
    // locale separator is put back when joining.
    int point = s.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? s : s.left(point);
    const QString frac = point < 0 ? QString() : s.mid(point + 1);
    if (grouped) {
        // Inserting from the right keeps the indices still to be visited valid.
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, thousandsSeparator());
    }
    QString out = negative ? QStringLiteral("-") : QString();
    out += intPart;
    if (!frac.isEmpty())
        out += decimalSeparator() + frac;
    return out;
}

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AtribuiValue(0);
}

// digits starts as "0", so empty text gives 0 and ",5" gives 0.5. Example with ',' as the
// separator: "-1.234,56" collects "01234.56", and the leading "-" makes it -1234.56. A "-" with
// nothing parsed stays 0 rather than -0.
double TNumEdit::ConverteTextoValor(const QString& text)
{
    const QChar dec = decimalSeparator();
    QString digits = QStringLiteral("0");
    bool appended = false, seenSeparator = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            appended = true;
        } else if (c == dec && !seenSeparator) {
            digits += QLatin1Char('.');
            seenSeparator = true;
            appended = true;
        }
    }
    double v = digits.toDouble();
    if (appended && text.startsWith(QLatin1Char('-')))
        v = -v;
    return v;
}

QString TNumEdit::formatValue(double x) const
{
    return formatFixed(x, decimals_, false);
}

QString TNumEdit::paintedText() const
{
    return formatFixed(Value(), decimals_, showSeparator_);
}

// With the focus in the box the whole text is selected, so the next key typed replaces the value.
void TNumEdit::AtribuiValue(double x)
{
    setText(formatValue(x));
    if (hasFocus())
        selectAll();
    update();
}

// The value is read with the old decimals count before decimals_ changes, then written back with
// the new one, so 1.25 set to 1 decimal is rounded by QString::number.
void TNumEdit::setDecimals(int decimals)
{
    const double v = Value();
    decimals_ = qBound(0, decimals, 255);
    AtribuiValue(v);
}

// Only the horizontal part is taken; the vertical alignment is always centred.
void TNumEdit::setAlignment(Qt::Alignment a)
{
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    if (h == (alignment() & Qt::AlignHorizontal_Mask))
        return;
    QLineEdit::setAlignment(h | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool on)
{
    if (on == showSeparator_)
        return;
    showSeparator_ = on;
    update();
}

void TNumEdit::refuse()
{
    QApplication::beep();
    Q_EMIT keyRefused();
}

bool TNumEdit::allSelected() const
{
    return hasSelectedText() && selectedText() == text();
}

void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    if (isReadOnly() || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste)
        || e->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // For a backspace handleChar always returns false, so the deletion itself is done by
    // QLineEdit.
    if (e->key() == Qt::Key_Backspace && !ctrl) {
        if (!handleChar(QChar(8), true, e))
            QLineEdit::keyPressEvent(e);
        return;
    }
    // Control letters arrive as characters on the original platform and
    // are refused like any other character; navigation keys pass.
    if (ctrl) {
        if ((e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) || e->key() == Qt::Key_Backspace)
            refuse();
        else
            QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    // Keys without a printable character, such as arrows, Home, Delete and Enter, keep their
    // QLineEdit behaviour.
    if (t.isEmpty() || t.at(0).unicode() < 0x20 || t.at(0).unicode() == 0x7f) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    handleChar(t.at(0), false, e);
}

bool TNumEdit::handleChar(QChar ch, bool backspace, QKeyEvent* e)
{
    const QChar dec = decimalSeparator();
    if (!backspace) {
        // Both '.' and ',' are taken as the locale's decimal separator, so either key types the
        // decimal point.
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.'))
            ch = dec;
        const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digit && ch != dec && ch != QLatin1Char('-')) {
            refuse();
            return true;
        }
        // Nothing can be typed in front of the sign.
        if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && ch != QLatin1Char('-')) {
            refuse();
            return true;
        }
        if (ch == dec && decimals_ == 0) {
            refuse();
            return true;
        }
    }

    // A "-" toggles the sign wherever the cursor is, moving the cursor so it stays on the same
    // digit: "12" with the cursor at 1 becomes "-12" with the cursor at 2. A zero value is left
    // unsigned. With the whole text selected, the "-" replaces it, which starts a new negative
    // number.
    if (!backspace && ch == QLatin1Char('-')) {
        if (allSelected()) {
            insert(QString(ch));
            return true;
        }
        const double v = Value();
        const int pos = cursorPosition();
        QString t = text();
        if (v > 0) {
            t.prepend(QLatin1Char('-'));
            setText(t);
            setCursorPosition(pos + 1);
        } else if (v < 0) {
            t.remove(0, 1);
            setText(t);
            setCursorPosition(qMax(0, pos - 1));
        }
        return true;
    }

    // A second separator only moves the cursor past the existing one. A new separator cuts the
    // digits after the cursor to decimals_: "12345" with the cursor at 2 and 2 decimals becomes
    // "1234" and then "12.34".
    if (!backspace && ch == dec) {
        const int existing = text().indexOf(dec);
        if (existing >= 0 && !allSelected()) {
            deselect();
            setCursorPosition(existing + 1);
            return true;
        }
        if (!allSelected()) {
            const int pos = cursorPosition();
            if (text().size() - pos > decimals_) {
                setText(text().left(pos + decimals_));
                setCursorPosition(pos);
            }
        }
        insert(QString(ch));
        return true;
    }

    // Digits and backspace: the decimals limit.
    const int sep = text().indexOf(dec);
    const int pos = cursorPosition();
    // With the decimals already full, typing inside them drops the last one first: "1.25" with the
    // cursor at 2 becomes "1.2" and then "1.72". Typing at the end of the text is refused.
    if (sep >= 0 && pos > sep && !hasSelectedText() && text().size() - sep - 1 >= decimals_) {
        if (pos < text().size()) {
            if (!backspace) {
                // Typing in the middle of the decimals shifts them: the last one goes.
                QString t = text();
                t.chop(1);
                setText(t);
                setCursorPosition(pos);
            }
        } else if (!backspace) {
            refuse();
            return true;
        }
    }
    if (backspace)
        return false; // the edit's own backspace
    insert(QString(ch));
    Q_UNUSED(e);
    return true;
}

// The cursor position is read before the text is rewritten, so it can be restored when the focus
// is being forced back.
void TNumEdit::focusInEvent(QFocusEvent* e)
{
    const int keep = cursorPosition();
    setText(formatValue(Value()));
    QLineEdit::focusInEvent(e);
    if (refocusing_)
        setCursorPosition(qMin(keep, text().size()));
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* e)
{
    // Another window or a popup taking the keyboard is not leaving the box.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    if (refocusing_ || !ValidaFaixa()) {
        // The exit is refused: the exit event does not run.
        return;
    }
    // exited is emitted only after the range check has passed.
    QLineEdit::focusOutEvent(e);
    update();
    Q_EMIT exited();
}

// Both limits at zero means there is no range; otherwise both ends are inclusive.
bool TNumEdit::ValidaFaixa()
{
    if (maxValue_ == 0 && minValue_ == 0)
        return true;
    const double v = Value();
    if (minValue_ <= v && v <= maxValue_)
        return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        QApplication::beep();
    // refocusing_ is set during setFocus so that the focus events it raises skip the range check
    // and keep the cursor, instead of running the check again.
    refocusing_ = true;
    selectAll();
    setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
    selectAll();
    return false;
}

// Only the click that brings the focus in selects everything; later clicks place the cursor as
// usual.
void TNumEdit::mousePressEvent(QMouseEvent* e)
{
    const bool had = hasFocus();
    QLineEdit::mousePressEvent(e);
    if (!had)
        selectAll();
}

// Without the focus, the frame is drawn by the style and the text is painted by hand from
// paintedText, grouped when ShowSeparator is on.
void TNumEdit::paintEvent(QPaintEvent* e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    // The text is inset 2 pixels on each side inside the content rectangle.
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, paintedText());
}

} // namespace pistagem::ui
