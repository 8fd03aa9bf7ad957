#pragma once
// Filter pieces of the deboning traceability reports: date edits that may be
// left blank (the user clears them, and a request then asks for the date),
// and optional filters behind a check box whose edits are emptied and
// disabled while it is clear.
#include <QDate>
#include <QList>
#include <QString>

class QCheckBox;
class QDateEdit;
class QWidget;

namespace pistagem::reports {
class CodeFilter;
}

namespace pistagem::reports::deboning_map {

// A date edit whose lowest date shows blank: no date entered.
QDateEdit* blankDateEdit(const QString& name, QWidget* parent);
bool isBlank(const QDateEdit* edit);
void clearDate(QDateEdit* edit);

// Ticking the box enables its edits (date edits and numeric edits);
// clearing it empties and disables them. Applied once at once.
void followCheck(QCheckBox* check, const QList<QWidget*>& edits);

// A code edit left blank reads 0 (every order, every producer).
void zeroWhenBlank(CodeFilter* code);
// The order table a header echoes: "<Todas>" for 0, else its number.
QString orderText(const CodeFilter* order);

} // namespace pistagem::reports::deboning_map
