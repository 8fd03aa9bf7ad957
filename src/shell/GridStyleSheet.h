#pragma once
// The shared grid style sheet as data: screens copy its styles onto their
// grids when they are created, and a few point single headers or footers
// at one style by name ("cxStyle3", "cxStyle6", "cxStyle8").
#include "platform/ui/GridStyle.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>
#include <optional>

namespace pistagem::shell {

struct GridStyle {
    QString name; // "cxStyle2", ...
    QColor background;
    QColor text;
    QFont font;
};

struct GridStyleSheet {
    QString caption;
    GridStyle content; // cxStyle2
    GridStyle contentEven; // cxStyle3
    GridStyle contentOdd; // cxStyle4
    GridStyle inactive; // cxStyle9: selection when the grid has no focus
    GridStyle selection; // cxStyle12
    GridStyle footer; // cxStyle5
    GridStyle group; // cxStyle6
    GridStyle groupByBox; // cxStyle7
    GridStyle header; // cxStyle8
    GridStyle indicator; // cxStyle10
    GridStyle preview; // cxStyle11
    std::optional<GridStyle> bandHeader; // banded sheet only

    // A style by its name; nullptr when the sheet has none of that name.
    const GridStyle* style(const QString& name) const;
    QVector<const GridStyle*> all() const;
};

// The sheet as the look of one data grid (fonts and colours of its
// content, even and odd rows, selection and header).
ui::GridStyle gridStyleOf(const GridStyleSheet& sheet);

// "Windows Standard": the sheet for table views.
GridStyleSheet defaultGridStyleSheet();
// The same styles plus a band header (Tahoma 10 pt on #D4D0C8, black).
GridStyleSheet bandedGridStyleSheet();

} // namespace pistagem::shell
