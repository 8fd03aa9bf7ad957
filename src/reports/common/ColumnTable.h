#pragma once
// One table of columns makes a report's column headings, its detail fields
// and its totals under their columns. Hidden columns take no room; columns
// of width 0 share what the others leave. A report whose columns move at
// run time changes visibility (or passes its own positions) and lays the
// table out again before the report is generated.
//
// A boxed table draws each heading, detail and total cell in a box and
// puts its text `inset` inside the box on either side, never nearer a rule
// than kRuleClearance; the boxes of two columns stand `step` apart (a
// negative step makes neighbouring borders overlap). Widths may be given
// as fractions of a box (a filter frame, the page): the shown columns
// share the fractions of the hidden ones equally and the last one shown
// reaches the box's right edge.
//
// Element names: <heading><NAME> (heading), <detail><NAME> (detail),
// <headingBox><NAME> and <detailBox><NAME> (the boxes), where NAME is the
// column's name (its field unless given) and the prefixes are the table's
// `names`; each totals row names its cells from its own prefixes.
#include "platform/report/Report.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

namespace pistagem::reports {

// The reports' typeface at a size.
QFont reportFont(double points, bool bold = false);

// The room a reader needs to see two texts of one line as two: twice the
// width of a space in the larger of their fonts (a single space reads as a
// word break inside one phrase), rounded up to a tenth of a millimetre.
double gutterMm(const QFont& a, const QFont& b);

// How far a text's ink keeps from a rule beside it (a box's side, a
// divider), beyond the rule's own ink, mm.
inline constexpr double kRuleClearance = 0.5;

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
    double fraction = 0; // of the table's box, for layoutFractions
    QString name {}; // of its elements; empty: the field
    QString unit {}; // printed after the column's totals, where the next column starts (a gap past the last one) ("kg")

    QString key() const { return name.isEmpty() ? field : name; }
};

// A count of animals or pieces: right-aligned, masks::count, summed in the
// totals rows.
Column countColumn(const QString& caption, const QString& field, double width = 12);

// The prefixes of a table's element names.
struct CellNames {
    QString heading = QStringLiteral("hdr");
    QString detail = QStringLiteral("det");
    QString headingBox = QStringLiteral("hdrBox");
    QString detailBox = QStringLiteral("detBox");
};

// A totals row: a caption, optionally the count of the rows with its unit
// after it, and the sums and counts of the columns that ask for them (each
// with its column's unit). Cells are named <prefix><NAME> (boxes
// <boxPrefix><NAME> in a boxed table), the caption <prefix>Caption, the
// count <prefix>Count and its unit <prefix>CountUnit, a column's unit
// <prefix>Unit<NAME>, unless the row names them.
struct TotalsRow {
    QString prefix = QStringLiteral("tot");
    QString caption {};
    // From the table's left edge: the caption's width; 0: the caption
    // takes the cell of column captionColumn (boxed like it).
    double captionWidth = 0;
    int captionColumn = 0;
    QString countUnit {}; // not empty: the rows counted, then this word ("Peças")
    double countWidth = 14;
    QString resetGroup {}; // empty: the whole report
    QString boxPrefix = QStringLiteral("totBox"); // empty: no boxes in a boxed table
    QString captionName {};
    QString captionBoxName {};
    QString countName {};
    QString countUnitName {};
};

class ColumnTable {
public:
    ColumnTable() = default;
    explicit ColumnTable(QList<Column> columns)
        : columns_(std::move(columns))
    {
    }

    QList<Column>& columns() { return columns_; }
    const QList<Column>& columns() const { return columns_; }
    Column* column(const QString& field);
    void setVisible(const QString& field, bool visible);

    // Headings in `heading` from y (heights: headingHeight, else one line
    // 4 mm and two lines 7 mm), detail fields in `detail` at the top of the
    // band. The headings go into headingRegion when one is named.
    void build(report::Band& heading, double y, report::Band& detail);
    // Headings in a group's header: they stand again at the top of each page
    // the group's rows run over (with the rest of that header) unless
    // repeatHeadings is off.
    void build(report::Group& group, double y, report::Band& detail);
    bool repeatHeadings = true;
    // A totals row in `band` at y: sums and counts of the columns that ask
    // for them, reset by the group (empty: the whole report).
    void addTotals(report::Band& band, double y, const QString& prefix, const QString& resetGroup = QString());
    void addTotals(report::Band& band, double y, const TotalsRow& row);
    // A unit on every row after the last column ("Kg" after each weight):
    // a label in `detail`, in the rows' font, a gutter past the columns'
    // widths from `left`.
    report::Element& addRowUnit(report::Band& detail, const QString& name, const QString& unit) const;

    // Places every element of the table again, from the visibility of its
    // columns and the body width.
    void layout(report::Report& report);
    // The same with explicit left edges and widths, one per visible column.
    void layout(report::Report& report, const QList<QPair<double, double>>& placesMm);
    // The same with the columns' fractions of a box `boxWidth` wide (below).
    void layoutFractions(report::Report& report, double boxWidth);
    // Left edges and widths by fractions, one per column (hidden ones width
    // 0): each shown column takes its fraction plus an equal share of the
    // hidden columns' fractions of boxWidth; each column starts `step` from
    // the end of the one before (a hidden one too); the last shown column
    // reaches `step` short of the box's right edge.
    QList<QPair<double, double>> fractionPlaces(double boxWidth) const;

    double left = 0; // mm from the body's left edge
    double width = 0; // 0: the body width
    QFont headingFont = reportFont(7, true);
    QFont detailFont = reportFont(7);
    double rowHeight = 4;
    double headingHeight = 0; // 0: by the caption's lines
    QString headingRegion {};
    // Boxed headings whose captions may wrap (set at run time): the text
    // starts at the box's top instead of standing in its middle.
    bool wrapHeadings = false;
    CellNames names {};
    bool boxed = false;
    double boxPen = 0.2;
    // mm between a box and its text, on either side; at least what keeps
    // the text kRuleClearance off the box's rules and off the next box's
    // side where a negative step makes it overlap the cell
    double inset = 0;
    double step = 0; // mm from one column's end to the next one's start
    // Where a boxed cell's text starts inside its box (and ends before its
    // end): inset, or more where the rules ask for more.
    double textInset() const;
    // The room kept between two columns' texts in a font (gap, or the
    // font's gutter).
    double gutter(const QFont& font) const;
    // mm kept clear between a cell's text and the next column of an
    // unboxed table, so that a figure right-aligned in its column never
    // reads as one with the text that starts the next one; negative: the
    // gutter of the row's font (gutterMm), the headings' and totals' for
    // theirs, the detail's for the rows
    double gap = -1;

private:
    struct Totals {
        TotalsRow row;
        QString captionName {}, captionBoxName {};
    };
    QList<QPair<double, double>> places(double bodyWidth) const;
    void place(report::Report& report, const QList<QPair<double, double>>& places);
    // mm a cell's text keeps from its column's left and right edges
    struct Sides {
        double left, right;
    };
    void placeCell(report::Report& report, const QString& box, const QString& text, double left, double width,
        bool shown, Sides sides) const;

    QList<Column> columns_;
    QList<Totals> totals_;
    double bodyWidth_ = 0;
};

} // namespace pistagem::reports
