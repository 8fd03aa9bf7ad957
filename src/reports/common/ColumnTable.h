#pragma once
// One table of columns makes a report's column headings, its detail fields
// and its totals under their columns. Hidden columns take no room; columns
// of width 0 share what the others leave. A report whose columns move at
// run time changes visibility (or passes its own positions) and lays the
// table out again before the report is generated.
//
// Element names: hdr<FIELD> (heading), det<FIELD> (detail), and
// <prefix><FIELD> for each totals row.
#include "platform/report/Report.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

namespace pistagem::reports {

// The reports' typeface at a size.
QFont reportFont(double points, bool bold = false);

// The number masks the reports print with (display masks: "#,0" groups
// thousands, ";-..." is the negative part).
namespace masks {
inline const QString count = QStringLiteral("#,0;-#,0"); // animals, pieces, lines
inline const QString whole = QStringLiteral("#,0"); // a count in a legend or a total
inline const QString carcasses = QStringLiteral("#,0.0;-#,0.0"); // a half carcass counts 0.5
inline const QString heads = QStringLiteral("#,0.#"); // heads, halves shown only when there are
inline const QString weight = QStringLiteral("#,0.00;-#,0.00"); // kilograms, pH
inline const QString weight3 = QStringLiteral("#,0.000;-#,0.000"); // kilograms to the gram
} // namespace masks

struct Column {
    QString caption {}; // "\n" breaks it into two lines
    QString field {};
    double width = 0; // mm; 0: a share of the room left
    QString mask {};
    Qt::Alignment align = Qt::AlignLeft;
    bool stretch = false; // a memo that grows with its text
    bool blankWhenZero = false;
    bool suppressRepeated = false;
    bool sum = false;
    bool count = false;
    bool visible = true;
};

// A count of animals or pieces: right-aligned, masks::count, summed in the
// totals rows.
Column countColumn(const QString& caption, const QString& field, double width = 12);

class ColumnTable {
public:
    ColumnTable() = default;
    explicit ColumnTable(QList<Column> columns)
        : columns_(std::move(columns))
    {
    }

    QList<Column>& columns() { return columns_; }
    Column* column(const QString& field);
    void setVisible(const QString& field, bool visible);

    // Headings in `heading` from y (heights: one line 4 mm, two lines 7 mm),
    // detail fields in `detail` at the top of the band.
    void build(report::Band& heading, double y, report::Band& detail);
    // Headings in a group's header: they stand again at the top of each page
    // the group's rows run over (with the rest of that header) unless
    // repeatHeadings is off.
    void build(report::Group& group, double y, report::Band& detail);
    bool repeatHeadings = true;
    // A totals row in `band` at y: sums and counts of the columns that ask
    // for them, reset by the group (empty: the whole report).
    void addTotals(report::Band& band, double y, const QString& prefix, const QString& resetGroup = QString());

    // Places every element of the table again, from the visibility of its
    // columns and the body width.
    void layout(report::Report& report);
    // The same with explicit left edges and widths, one per visible column.
    void layout(report::Report& report, const QList<QPair<double, double>>& placesMm);

    double left = 0; // mm from the body's left edge
    double width = 0; // 0: the body width
    QFont headingFont = reportFont(7, true);
    QFont detailFont = reportFont(7);
    double rowHeight = 4;

private:
    QList<QPair<double, double>> places(double bodyWidth) const;
    void place(report::Report& report, const QList<QPair<double, double>>& places);

    QList<Column> columns_;
    QStringList totalsPrefixes_;
    double bodyWidth_ = 0;
};

} // namespace pistagem::reports
