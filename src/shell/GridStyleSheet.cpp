/*
 * Builds the shared grid style sheets as plain values and looks styles up in them.
 * defaultGridStyleSheet fills the eleven fixed styles through make. bandedGridStyleSheet adds the
 * optional band header to a copy of the default sheet. style searches the list that all returns,
 * and gridStyleOf turns a sheet into the look of one data grid.
 */
#include "shell/GridStyleSheet.h"

#include "platform/report/FontMap.h"

#include <QGuiApplication>
#include <QPalette>

namespace pistagem::shell {
namespace {

GridStyle make(const char* name, const char* background, const QColor& text)
{
    return { QString::fromLatin1(name), QColor(QString::fromLatin1(background)), text,
        report::mappedFont(QStringLiteral("Verdana"), 8) };
}

QColor windowText()
{
    // Only a running QGuiApplication has an application palette to read; without one, header text
    // falls back to black.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::WindowText);
    return QColor(Qt::black);
}

} // namespace

const GridStyle* GridStyleSheet::style(const QString& name) const
{
    // The search is linear, case-insensitive and follows the order all lists; the first match
    // wins, so "cxstyle8" finds the header.
    for (const GridStyle* s : all())
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

QVector<const GridStyle*> GridStyleSheet::all() const
{
    // The pointers point into this sheet and are valid only while the sheet lives.
    QVector<const GridStyle*> v { &content, &contentEven, &contentOdd, &inactive, &selection, &footer, &group,
        &groupByBox, &header, &indicator, &preview };
    // This is why "BandHeader" is found only in the banded sheet.
    if (bandHeader)
        v << &*bandHeader;
    return v;
}

GridStyleSheet defaultGridStyleSheet()
{
    const QColor black(0x00, 0x00, 0x00), white(0xFF, 0xFF, 0xFF);
    GridStyleSheet s;
    s.caption = QStringLiteral("Windows Standard");
    s.content = make("cxStyle2", "#FFFFFF", black);
    s.contentEven = make("cxStyle3", "#F1F0ED", black);
    s.contentOdd = make("cxStyle4", "#FFFFFF", black);
    s.inactive = make("cxStyle9", "#0A246A", white);
    s.selection = make("cxStyle12", "#0A246A", white);
    s.footer = make("cxStyle5", "#D4D0C8", black);
    s.group = make("cxStyle6", "#808080", QColor(0xD4, 0xD0, 0xC8));
    s.groupByBox = make("cxStyle7", "#3A6EA5", white);
    s.header = make("cxStyle8", "#DEDEBC", windowText());
    s.indicator = make("cxStyle10", "#D4D0C8", black);
    s.preview = make("cxStyle11", "#FFFFFF", QColor(0x0A, 0x24, 0x6A));
    return s;
}

GridStyleSheet bandedGridStyleSheet()
{
    GridStyleSheet s = defaultGridStyleSheet();
    s.bandHeader = GridStyle { QStringLiteral("BandHeader"), QColor(0xD4, 0xD0, 0xC8), QColor(Qt::black),
        report::mappedFont(QStringLiteral("Tahoma"), 10) };
    return s;
}

} // namespace pistagem::shell

namespace pistagem::shell {

ui::GridStyle gridStyleOf(const GridStyleSheet& sheet)
{
    // An invalid colour becomes nullopt, so that colour is left unset in the grid style instead of
    // being passed on as an invalid QColor.
    auto cor = [](const QColor& c) { return c.isValid() ? std::optional<QColor>(c) : std::nullopt; };
    auto cell = [&cor](const GridStyle& s) { return ui::CellStyle { cor(s.background), cor(s.text) }; };
    // Only content, even and odd rows, both selections and the header carry over; footer, group,
    // group-by box, indicator, preview and band header do not.
    ui::GridStyle g;
    g.font = sheet.content.font;
    g.content = cell(sheet.content);
    g.evenRows = cell(sheet.contentEven);
    g.oddRows = cell(sheet.contentOdd);
    g.selection = cell(sheet.selection);
    g.inactiveSelection = cell(sheet.inactive);
    g.header = cell(sheet.header);
    g.headerFont = sheet.header.font;
    return g;
}

} // namespace pistagem::shell
