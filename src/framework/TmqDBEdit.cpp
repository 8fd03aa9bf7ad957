/*
 * Data-aware edit extended by MelquiorOptions. With Number set, keyPressEvent lets through only
 * digits, Backspace, Enter and one decimal separator. With a CPF or CNPJ type and Validate set,
 * focusOutEvent checks the text's modulo-11 check digits; on failure it warns and takes the focus
 * back. digitsOf extracts the digits and rejects unexpected characters, and checkDigit computes
 * one check digit from a list of weights.
 */
#include "framework/TmqDBEdit.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"

#include <QKeyEvent>

namespace pistagem::framework {
namespace {

// The digits of s, or nothing when s holds a character outside the allowed ones.
std::optional<QVector<int>> digitsOf(const QString& s, const QString& allowed)
{
    QVector<int> d;
    for (QChar c : s) {
        // Only ASCII digits count; other Unicode digits fall through to the allowed-set test and
        // fail it.
        if (c.isDigit() && c.unicode() < 128)
            d << c.digitValue();
        else if (!allowed.contains(c))
            return std::nullopt;
    }
    return d;
}

int checkDigit(const QVector<int>& d, const QVector<int>& weights)
{
    int sum = 0;
    // Only the first weights.size() digits are weighted, so the same digit list serves both check
    // digits.
    for (int i = 0; i < weights.size(); ++i)
        sum += d[i] * weights[i];
    const int r = sum % 11;
    // For example, a sum of 100 leaves 100 % 11 = 1, which is below 2, so the digit is 0. A sum of
    // 105 leaves 6, giving 11 - 6 = 5.
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool TmqDBEdit::Tmelquior::ValidaCPF(const QString& s)
{
    const auto d = digitsOf(s, QStringLiteral(" -."));
    if (!d)
        return false;
    if (d->isEmpty())
        return true;
    if (d->size() != 11)
        return false;
    // The first check digit weights the first nine digits from 10 down to 2. The second weights
    // ten digits from 11 down to 2, including the first check digit.
    return checkDigit(*d, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }) == d->at(9)
        && checkDigit(*d, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 }) == d->at(10);
}

bool TmqDBEdit::Tmelquior::ValidaCNPJ(const QString& s)
{
    const auto d = digitsOf(s, QStringLiteral(" -./"));
    if (!d)
        return false;
    if (d->isEmpty())
        return true;
    if (d->size() != 14)
        return false;
    // Same scheme over 12 and then 13 digits, with weights that restart at 9 after reaching 2.
    return checkDigit(*d, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }) == d->at(12)
        && checkDigit(*d, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }) == d->at(13);
}

TmqDBEdit::TmqDBEdit(QWidget* parent)
    : ui::DBEdit(parent)
{
}

void TmqDBEdit::keyPressEvent(QKeyEvent* e)
{
    // Ctrl shortcuts and keys with no text, such as arrows, pass through untouched, as does every
    // key when Number is off.
    if (!MelquiorOptions.Number || e->text().isEmpty() || (e->modifiers() & Qt::ControlModifier)) {
        ui::DBEdit::keyPressEvent(e);
        return;
    }
    const QChar c = e->text().at(0);
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
        ui::DBEdit::keyPressEvent(e);
        return;
    }
    // Comma and period both become the locale's decimal separator, which is inserted only if the
    // text does not already hold one.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        const QChar dec = ui::decimalSeparator();
        if (!text().contains(dec))
            insert(QString(dec));
        return;
    }
    // every other key is dropped
}

void TmqDBEdit::focusOutEvent(QFocusEvent* e)
{
    ui::DBEdit::focusOutEvent(e);
    // refocusing_ stops the check from running again for the focus change the warning box itself
    // causes.
    if (refocusing_ || MelquiorOptions.Types == Normal || !MelquiorOptions.Validate)
        return;
    // Switching to another window or opening a popup does not count as leaving the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    const bool cnpj = MelquiorOptions.Types == Cnpj;
    const bool ok = cnpj ? Tmelquior::ValidaCNPJ(text()) : Tmelquior::ValidaCPF(text());
    if (ok)
        return;
    refocusing_ = true;
    ui::Prompter::warning(
        this, cnpj ? QStringLiteral("O CNPJ Informado é Inválido !") : QStringLiteral("O CPF Informado é Inválido !"));
    selectAll();
    setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
}

} // namespace pistagem::framework
