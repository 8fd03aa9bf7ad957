/*
 * Provides date edits that can show blank, and check boxes that gate other edits. A date edit
 * counts as empty when it holds kSemData, its lowest allowed date, which the special value text
 * draws as a space. followCheck enables or disables the edits with the box, and clears them when
 * it is unticked.
 */
#include "reports/postslaughter/deboning_map/TraceFilters.h"

#include "platform/ui/TNumEdit.h"
#include "reports/common/FilterPanel.h"

#include <QCheckBox>
#include <QDateEdit>

namespace pistagem::reports::deboning_map {

namespace {

// The sentinel is also the edit's minimum, so clearDate always lands on the value that shows
// blank.
const QDate kSemData(1899, 12, 30);

void follow(QCheckBox* check, const QList<QWidget*>& edits)
{
    const bool on = check->isChecked();
    for (QWidget* w : edits) {
        w->setEnabled(on);
        if (on)
            continue;
        // Only date edits and numeric edits are emptied; any other widget is just disabled.
        if (auto* d = qobject_cast<QDateEdit*>(w))
            clearDate(d);
        else if (auto* n = qobject_cast<ui::TNumEdit*>(w))
            n->clear();
    }
}

} // namespace

QDateEdit* blankDateEdit(const QString& name, QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    e->setMinimumDate(kSemData);
    e->setSpecialValueText(QStringLiteral(" "));
    clearDate(e);
    return e;
}

bool isBlank(const QDateEdit* edit)
{
    // An invalid date, or one at or below the sentinel, counts as blank.
    return !edit->date().isValid() || edit->date() <= kSemData;
}

void clearDate(QDateEdit* edit)
{
    edit->setDate(kSemData);
}

void followCheck(QCheckBox* check, const QList<QWidget*>& edits)
{
    // The box is the connection's context, so the connection ends with the box. The state is then
    // applied once immediately.
    QObject::connect(check, &QCheckBox::toggled, check, [check, edits] { follow(check, edits); });
    follow(check, edits);
}

void zeroWhenBlank(CodeFilter* code)
{
    ui::TNumEdit* e = code->edit();
    QObject::connect(e, &ui::TNumEdit::exited, e, [e] {
        if (e->text().trimmed().isEmpty())
            e->setValue(0);
    });
}

QString orderText(const CodeFilter* order)
{
    return order->value() == 0 ? QStringLiteral("<Todas>") : QString::number(order->value());
}

} // namespace pistagem::reports::deboning_map
