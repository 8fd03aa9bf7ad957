/*
 * Turns a GridStyle into Qt style sheet text. Each option that is set adds a property to one of
 * three rule lists: the table view, the table view while inactive, and the header sections. Each
 * non-empty list becomes one rule block. Unset options emit nothing, so Qt's own look stays for
 * them.
 */
#include "platform/ui/GridStyle.h"

#include <QStringList>

namespace pistagem::ui {
namespace {

QString fontRule(const QFont& f)
{
    QStringList parts;
    parts << QStringLiteral("font-family: \"%1\"").arg(f.family());
    // A font sized in pixels reports a point size of -1, so no font-size is written for it.
    if (f.pointSizeF() > 0)
        parts << QStringLiteral("font-size: %1pt").arg(f.pointSizeF());
    if (f.bold())
        parts << QStringLiteral("font-weight: bold");
    return parts.join(QStringLiteral("; "));
}

void add(QStringList& rules, const char* property, const std::optional<QColor>& c)
{
    if (c)
        rules << QStringLiteral("%1: %2").arg(QLatin1String(property), c->name());
}

} // namespace

QString styleSheetOf(const GridStyle& s)
{
    QStringList view;
    if (s.font)
        view << fontRule(*s.font);
    // Qt paints row 0 in the base colour and row 1 in the alternate one.
    add(view, "background-color", s.evenRows.background ? s.evenRows.background : s.content.background);
    add(view, "alternate-background-color", s.oddRows.background ? s.oddRows.background : s.content.background);
    add(view, "color", s.content.text);
    add(view, "selection-background-color", s.selection.background);
    add(view, "selection-color", s.selection.text);
    QStringList inactive;
    add(inactive, "selection-background-color", s.inactiveSelection.background);
    add(inactive, "selection-color", s.inactiveSelection.text);
    QStringList header;
    if (s.headerFont)
        header << fontRule(*s.headerFont);
    else if (s.font)
        header << fontRule(*s.font);
    add(header, "background-color", s.header.background);
    add(header, "color", s.header.text);
    if (s.header.background)
        header << QStringLiteral("border: 1px solid #a0a0a0") << QStringLiteral("padding: 2px");

    QString out;
    if (!view.isEmpty())
        out += QStringLiteral("QTableView { %1; }\n").arg(view.join(QStringLiteral("; ")));
    if (!inactive.isEmpty())
        out += QStringLiteral("QTableView:!active { %1; }\n").arg(inactive.join(QStringLiteral("; ")));
    if (!header.isEmpty())
        out += QStringLiteral("QHeaderView::section { %1; }\n").arg(header.join(QStringLiteral("; ")));
    return out;
}

} // namespace pistagem::ui
