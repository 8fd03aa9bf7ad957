/*
 * Builds a sub-report from a column table: a bold title across the full width, the headings 5 mm
 * below it and the detail cells. Only for a non-empty total caption does it then fill the summary
 * band with the caption, the column totals and a rule across the width.
 */
#include "reports/common/TableReport.h"

namespace pistagem::reports {

std::shared_ptr<report::Report> tableReport(
    const QString& name, const QString& title, ColumnTable columns, double width, const QString& totalCaption)
{
    auto t = std::make_shared<report::Report>();
    t->name = name;
    report::Element& caption = t->title.label(QStringLiteral("ppLabel") + name, QRectF(0, 0, width, 4.5), title);
    caption.font = reportFont(8, true);
    columns.width = width;
    columns.build(t->title, 5, t->detail);
    if (totalCaption.isEmpty()) {
        columns.layout(*t);
        return t;
    }
    report::Element& total
        = t->summary.label(QStringLiteral("ppLabelTotal") + name, QRectF(0, 0.5, 20, 4), totalCaption);
    total.font = columns.headingFont;
    columns.addTotals(t->summary, 0.5, QStringLiteral("tot"));
    columns.layout(*t);
    // The rule sits at 0.3, just above the caption and the totals placed at 0.5.
    t->summary.line(QStringLiteral("ppLineTotal") + name, QRectF(0, 0.3, width, 0), 0.2);
    return t;
}

} // namespace pistagem::reports
