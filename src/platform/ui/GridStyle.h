#pragma once
// The look of a data grid, given as data (the module keeps its own style
// sheet and hands it to every grid it builds). Unset colours leave the
// platform's own.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace pistagem::ui {

struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> text;
};

struct GridStyle {
    std::optional<QFont> font;
    CellStyle content; // cells in general
    CellStyle evenRows; // rows 0, 2, 4, ... (counted from 0)
    CellStyle oddRows; // rows 1, 3, 5, ...
    CellStyle selection; // the selected row while the grid has the focus
    CellStyle inactiveSelection; // and while it has not
    CellStyle header;
    std::optional<QFont> headerFont;
};

// The Qt style sheet text of a grid style (for QTableView and its header).
QString styleSheetOf(const GridStyle& style);

} // namespace pistagem::ui
