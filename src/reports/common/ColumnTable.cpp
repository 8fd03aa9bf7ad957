#include "reports/common/ColumnTable.h"

#include "platform/base/Error.h"

namespace pistagem::reports {

QFont reportFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Column countColumn(const QString& caption, const QString& field, double width)
{
    return {
        .caption = caption, .field = field, .width = width, .mask = masks::count, .align = Qt::AlignRight, .sum = true
    };
}

using report::Element;

Column* ColumnTable::column(const QString& field)
{
    for (Column& c : columns_)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void ColumnTable::setVisible(const QString& field, bool visible)
{
    if (Column* c = column(field))
        c->visible = visible;
}

QList<QPair<double, double>> ColumnTable::places(double bodyWidth) const
{
    const double total = width > 0 ? width : bodyWidth - left;
    double fixed = 0;
    int fills = 0;
    for (const Column& c : columns_) {
        if (!c.visible)
            continue;
        if (c.width > 0)
            fixed += c.width;
        else
            ++fills;
    }
    const double share = fills > 0 ? qMax(0.0, total - fixed) / fills : 0;
    QList<QPair<double, double>> out;
    double x = left;
    for (const Column& c : columns_) {
        if (!c.visible)
            continue;
        const double cw = c.width > 0 ? c.width : share;
        out << qMakePair(x, cw);
        x += cw;
    }
    return out;
}

void ColumnTable::build(report::Band& heading, double y, report::Band& detail)
{
    for (const Column& c : columns_) {
        const bool twoLines = c.caption.contains(QLatin1Char('\n'));
        Element& h = heading.label(
            QStringLiteral("hdr") + c.field, QRectF(0, y, 10, twoLines ? 2 * rowHeight - 1 : rowHeight), c.caption);
        h.font = headingFont;
        h.wordWrap = twoLines;
        h.align = c.align;
        h.visible = c.visible;
        Element& d = c.stretch
            ? detail.memo(QStringLiteral("det") + c.field, QRectF(0, 0, 10, rowHeight), c.field)
            : detail.dbText(QStringLiteral("det") + c.field, QRectF(0, 0, 10, rowHeight), c.field, c.mask);
        d.format = c.mask;
        d.font = detailFont;
        d.align = c.align;
        d.blankWhenZero = c.blankWhenZero;
        d.suppressRepeated = c.suppressRepeated;
        d.visible = c.visible;
        if (c.stretch) {
            d.wordWrap = true;
            d.stretch = true;
        }
        heading.height = qMax(heading.height, y + (twoLines ? 2 * rowHeight : rowHeight));
    }
    detail.height = qMax(detail.height, rowHeight);
}

void ColumnTable::build(report::Group& group, double y, report::Band& detail)
{
    build(group.header, y, detail);
    group.reprintHeader = group.reprintHeader || repeatHeadings;
}

void ColumnTable::addTotals(report::Band& band, double y, const QString& prefix, const QString& resetGroup)
{
    for (const Column& c : columns_) {
        if (!c.sum && !c.count)
            continue;
        Element& t = band.calc(prefix + c.field, QRectF(0, y, 10, rowHeight),
            c.sum ? report::CalcKind::Sum : report::CalcKind::Count, c.field, resetGroup, c.mask);
        t.font = headingFont;
        t.align = c.align;
        t.visible = c.visible;
    }
    band.height = qMax(band.height, y + rowHeight);
    if (!totalsPrefixes_.contains(prefix))
        totalsPrefixes_ << prefix;
}

void ColumnTable::layout(report::Report& report)
{
    place(report, places(report.page.bodyWidth()));
}

void ColumnTable::layout(report::Report& report, const QList<QPair<double, double>>& placesMm)
{
    place(report, placesMm);
}

void ColumnTable::place(report::Report& report, const QList<QPair<double, double>>& pl)
{
    int i = 0;
    for (const Column& c : columns_) {
        QStringList names { QStringLiteral("hdr") + c.field, QStringLiteral("det") + c.field };
        for (const QString& p : totalsPrefixes_)
            names << p + c.field;
        const bool shown = c.visible && i < pl.size();
        for (const QString& n : names) {
            Element* e = report.find(n);
            if (!e)
                continue;
            e->visible = shown;
            if (shown)
                e->rect = QRectF(pl[i].first, e->rect.top(), pl[i].second, e->rect.height());
        }
        if (c.visible)
            ++i;
    }
}

} // namespace pistagem::reports
