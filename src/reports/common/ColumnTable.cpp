/*
 * Builds a report's column headings, detail fields and totals cells from a list of Column
 * descriptions, then repositions those elements whenever the columns change. The build and
 * addTotals calls create every element at a placeholder x of 0 and width of 10, and record each
 * totals row in totals_. The layout, layout-with-places and layoutFractions calls then compute
 * each shown column's left edge and width and pass them to place, which finds every element by
 * name in the report and moves, resizes or hides it. So build and addTotals must run before any
 * layout, and the names built from `names`, the prefixes and each column's key must not change
 * between the two phases.
 */
#include "reports/common/ColumnTable.h"

#include "platform/base/Error.h"
#include "platform/report/TextMetrics.h"

#include <cmath>

namespace pistagem::reports {

QFont reportFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

double gutterMm(const QFont& a, const QFont& b)
{
    const double space = qMax(report::textWidthMm(a, QStringLiteral(" ")), report::textWidthMm(b, QStringLiteral(" ")));
    // The -1e-9 stops a width that is a whole tenth from being pushed up a tenth by floating
    // error. For example, a space 1.03 mm wide gives 2 × 1.03 × 10 = 20.6, which rounds up to 21,
    // so the gutter is 2.1 mm.
    return std::ceil(2 * space * 10 - 1e-9) / 10;
}

Column countColumn(const QString& caption, const QString& field, double width)
{
    // With sum set, addTotals gives this column a Sum calc in every totals row.
    return {
        .caption = caption, .field = field, .width = width, .mask = masks::count, .align = Qt::AlignRight, .sum = true
    };
}

using report::Element;

namespace {

// The room between a box's border and a line of text in the box's middle.
double textPad(const QFont& font, double height)
{
    // Centres one line vertically. For example, a 4 mm row with a 3 mm line gives 0.5 mm. The 0.3
    // mm floor keeps text off the border when the line is taller than the box.
    return qMax(0.3, (height - report::lineHeightMm(font)) / 2);
}

} // namespace

double ColumnTable::gutter(const QFont& font) const
{
    // Any negative gap falls back to the font's gutter; a gap of 0 is honoured as no gutter at
    // all.
    return gap >= 0 ? gap : gutterMm(font, font);
}

double ColumnTable::textInset() const
{
    // The negative part of step adds clearance because the next box's border then overlaps this
    // cell. For example, boxPen 0.2 and step -0.2 give 0.1 + 0.5 + 0.2 = 0.8 mm, which is used
    // whenever inset is below it.
    return qMax(inset, boxPen / 2 + kRuleClearance + qMax(0.0, -step));
}

Column* ColumnTable::column(const QString& field)
{
    // Matches either the field or the element name, case-insensitively, and returns the first hit.
    // The pointer points into columns_ and is only good while that list is not changed.
    for (Column& c : columns_)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0 || c.key().compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void ColumnTable::setVisible(const QString& field, bool visible)
{
    // An unknown field is ignored. The change reaches the report only on the next layout call.
    if (Column* c = column(field))
        c->visible = visible;
}

QList<QPair<double, double>> ColumnTable::places(double bodyWidth) const
{
    // Example: total 180, shown widths 20, 0, 30 and 0, step 1 and left 0. Then fixed is 50, fills
    // is 2, steps is 3 and share is (180 − 50 − 3) / 2 = 63.5. The places are (0, 20), (21, 63.5),
    // (85.5, 30) and (116.5, 63.5), and the last one ends at 180.
    const double total = width > 0 ? width : bodyWidth - left;
    double fixed = 0;
    int fills = 0;
    int shown = 0;
    for (const Column& c : columns_) {
        if (!c.visible)
            continue;
        ++shown;
        if (c.width > 0)
            fixed += c.width;
        else
            ++fills;
    }
    const double steps = shown > 1 ? (shown - 1) * step : 0;
    // Clamped at zero, so when fixed widths overrun the total, fill columns get width 0 rather
    // than a negative width.
    const double share = fills > 0 ? qMax(0.0, total - fixed - steps) / fills : 0;
    QList<QPair<double, double>> out;
    double x = left;
    for (const Column& c : columns_) {
        if (!c.visible)
            continue;
        const double cw = c.width > 0 ? c.width : share;
        out << qMakePair(x, cw);
        x += cw + step;
    }
    return out;
}

QList<QPair<double, double>> ColumnTable::fractionPlaces(double boxWidth) const
{
    double freed = 0;
    int shown = 0;
    for (const Column& c : columns_) {
        if (c.visible)
            ++shown;
        else
            freed += c.fraction;
    }
    const double share = shown > 0 ? freed / shown : 0;
    QList<QPair<double, double>> out;
    double x = left;
    int last = -1;
    for (int i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        const double w = c.visible ? boxWidth * (c.fraction + share) : 0;
        out << qMakePair(x, w);
        if (c.visible)
            last = i;
        // A hidden column still advances x by step, so its neighbours stand two steps apart.
        x += w + step;
    }
    if (last >= 0)
        out[last].second = left + boxWidth - out[last].first + step;
    return out;
}

void ColumnTable::build(report::Band& heading, double y, report::Band& detail)
{
    const double detailPad = boxed ? textPad(detailFont, rowHeight) : 0;
    // Hidden columns get their elements too, with visible off, so a later layout can show them
    // without rebuilding.
    for (const Column& c : columns_) {
        const QString key = c.key();
        const bool twoLines = c.caption.contains(QLatin1Char('\n'));
        // With rowHeight 4, a two-line caption gets 2 × 4 − 1 = 7 mm and a one-line caption gets 4
        // mm.
        const double h = headingHeight > 0 ? headingHeight : twoLines ? 2 * rowHeight - 1 : rowHeight;
        QRectF text(0, y, 10, h);
        if (boxed) {
            Element& box = heading.shape(names.headingBox + key, QRectF(0, y, 10, h), boxPen);
            box.visible = c.visible;
            box.region = headingRegion;
            // A caption that may wrap starts 0.3 mm below the box top instead of being centred;
            // every boxed caption keeps 0.3 mm clear at the bottom.
            const double pad = twoLines || wrapHeadings ? 0.3 : textPad(headingFont, h);
            text = QRectF(0, y + pad, 10, h - pad - 0.3);
        }
        Element& hd = heading.label(names.heading + key, text, c.caption);
        hd.font = headingFont;
        hd.wordWrap = twoLines || (boxed && wrapHeadings);
        hd.align = c.align;
        hd.visible = c.visible;
        hd.region = headingRegion;
        if (boxed) {
            Element& box = detail.shape(names.detailBox + key, QRectF(0, 0, 10, rowHeight), boxPen);
            box.visible = c.visible;
            box.stretch = true;
        }
        // In a boxed table the detail text is inset vertically by detailPad. For example, a 4 mm
        // row with a 3 mm line yields a cell from 0.5 to 3.5 mm.
        const QRectF cell(0, detailPad, 10, rowHeight - 2 * detailPad);
        // Stretching columns become memos that grow with their text; the others are masked
        // database text.
        Element& d = c.stretch ? detail.memo(names.detail + key, cell, c.field)
                               : detail.dbText(names.detail + key, cell, c.field, c.mask);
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
        // The band grows only when the headings do not go into a region. A two-line caption
        // reserves an extra 1 mm below itself, for example 7 + 1 = 8 mm from y.
        if (headingRegion.isEmpty())
            heading.height = qMax(heading.height, y + (headingHeight > 0 ? headingHeight : h + (twoLines ? 1 : 0)));
    }
    detail.height = qMax(detail.height, rowHeight);
}

void ColumnTable::build(report::Group& group, double y, report::Band& detail)
{
    build(group.header, y, detail);
    // Combined with OR, so a header already set to reprint stays set even when repeatHeadings is
    // off.
    group.reprintHeader = group.reprintHeader || repeatHeadings;
}

report::Element& ColumnTable::addRowUnit(report::Band& detail, const QString& name, const QString& unit) const
{
    double end = left;
    // The label is positioned once here from the widths given to the columns: a column of width 0
    // adds nothing, and step is not counted.
    for (const Column& c : columns_)
        end += c.width;
    report::Element& e = detail.label(name, QRectF(end + gutter(detailFont), 0, 6, rowHeight), unit);
    e.font = detailFont;
    return e;
}

void ColumnTable::addTotals(report::Band& band, double y, const QString& prefix, const QString& resetGroup)
{
    addTotals(band, y, TotalsRow { .prefix = prefix, .resetGroup = resetGroup });
}

void ColumnTable::addTotals(report::Band& band, double y, const TotalsRow& row)
{
    // The names recorded in t let place find this row's caption and caption box again.
    Totals t { .row = row };
    // Boxes are drawn only when the table is boxed and the row keeps a box prefix.
    const bool boxes = boxed && !row.boxPrefix.isEmpty();
    // Totals print in the heading font, so the vertical padding is measured in it.
    const double pad = boxed ? textPad(headingFont, rowHeight) : 0;
    const QRectF cell(0, y + pad, 10, rowHeight - 2 * pad);
    const auto put = [&](Element& e, Qt::Alignment align) {
        e.font = headingFont;
        e.align = align;
    };
    if (!row.caption.isEmpty()) {
        t.captionName = row.captionName.isEmpty() ? row.prefix + QStringLiteral("Caption") : row.captionName;
        // A caption given a width sits at the table's left edge; place skips it later.
        if (row.captionWidth > 0) {
            put(band.label(t.captionName, QRectF(left, y + pad, row.captionWidth, rowHeight - 2 * pad), row.caption),
                Qt::AlignLeft);
        } else {
            // in a column's cell, placed with it
            const Column* first = row.captionColumn < columns_.size() ? &columns_[row.captionColumn] : nullptr;
            if (boxes) {
                t.captionBoxName
                    = row.captionBoxName.isEmpty() ? row.boxPrefix + QStringLiteral("Caption") : row.captionBoxName;
                band.shape(t.captionBoxName, QRectF(0, y, 10, rowHeight), boxPen);
            }
            put(band.label(t.captionName, cell, row.caption), first ? first->align : Qt::AlignLeft);
        }
        // The row count and its unit are placed here only, from left + captionWidth, and no later
        // layout moves them.
        if (!row.countUnit.isEmpty()) {
            const double x = left + row.captionWidth;
            put(band.calc(row.countName.isEmpty() ? row.prefix + QStringLiteral("Count") : row.countName,
                    QRectF(x, y + pad, row.countWidth, rowHeight - 2 * pad), report::CalcKind::RowCount, QString(),
                    row.resetGroup, masks::whole),
                Qt::AlignRight);
            // The unit starts one heading-font gutter after the count's cell and is 12 mm wide.
            put(band.label(row.countUnitName.isEmpty() ? row.prefix + QStringLiteral("CountUnit") : row.countUnitName,
                    QRectF(x + row.countWidth + gutterMm(headingFont, headingFont), y + pad, 12, rowHeight - 2 * pad),
                    row.countUnit),
                Qt::AlignLeft);
        }
    }
    for (const Column& c : columns_) {
        // Only summed or counted columns get a cell; when both flags are set, Sum wins.
        if (!c.sum && !c.count)
            continue;
        if (boxes)
            band.shape(row.boxPrefix + c.key(), QRectF(0, y, 10, rowHeight), boxPen).visible = c.visible;
        Element& e = band.calc(row.prefix + c.key(), cell, c.sum ? report::CalcKind::Sum : report::CalcKind::Count,
            c.field, row.resetGroup, c.mask);
        put(e, c.align);
        e.visible = c.visible;
        // The unit label is created at x 0; place moves it to where the next shown column starts.
        if (!c.unit.isEmpty())
            put(band.label(
                    row.prefix + QStringLiteral("Unit") + c.key(), QRectF(0, y + pad, 8, rowHeight - 2 * pad), c.unit),
                Qt::AlignLeft);
    }
    band.height = qMax(band.height, y + rowHeight);
    // Each call appends a row, and every later layout places all rows recorded so far.
    totals_ << t;
}

void ColumnTable::layout(report::Report& report)
{
    // Columns share the page body's width unless `width` is set.
    place(report, places(report.page.bodyWidth()));
}

void ColumnTable::layout(report::Report& report, const QList<QPair<double, double>>& placesMm)
{
    // The list has one entry per visible column, in column order. Columns beyond its length are
    // treated as hidden.
    place(report, placesMm);
}

void ColumnTable::layoutFractions(report::Report& report, double boxWidth)
{
    QList<QPair<double, double>> shown;
    // Only the visible columns' entries are kept, so that place's k-th shown column meets the k-th
    // entry.
    const QList<QPair<double, double>> all = fractionPlaces(boxWidth);
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].visible)
            shown << all[i];
    place(report, shown);
}

void ColumnTable::placeCell(report::Report& report, const QString& box, const QString& text, double left, double width,
    bool shown, Sides sides) const
{
    // An empty box name skips the box. Elements the report does not hold are skipped as well.
    if (Element* b = box.isEmpty() ? nullptr : report.find(box)) {
        b->visible = shown;
        if (shown)
            b->rect = QRectF(left, b->rect.top(), width, b->rect.height());
    }
    if (Element* e = report.find(text)) {
        e->visible = shown;
        if (shown)
            e->rect = QRectF(
                left + sides.left, e->rect.top(), qMax(0.0, width - sides.left - sides.right), e->rect.height());
    }
}

void ColumnTable::place(report::Report& report, const QList<QPair<double, double>>& pl)
{
    // where each shown column starts, for the units after the totals
    QList<int> shownAt;
    for (int i = 0, k = 0; i < columns_.size(); ++i)
        shownAt << (columns_[i].visible && k < pl.size() ? k++ : -1);
    // The room a cell's text keeps inside its column, in the headings' (and
    // totals') font and in the rows'. Unboxed, the text gives up on its right
    // what the gutter to the next shown column asks. Boxed, it keeps clear of
    // its box's sides and of a neighbour's side that overlaps the column.
    const auto sidesFor = [&](const QFont& font) {
        QList<Sides> out;
        for (int i = 0; i < columns_.size(); ++i) {
            Sides s { inset, inset };
            const int k = shownAt[i];
            if (k < 0) {
                out << s;
                continue;
            }
            const double x = pl[k].first, end = x + pl[k].second;
            if (boxed) {
                const double clear = boxPen / 2 + kRuleClearance;
                // `before` is how far the previous box's end runs past this column's start. With
                // boxPen 0.2 and an overlap of 0.2, the left side becomes 0.1 + 0.5 + 0.2 = 0.8
                // mm.
                const double before = k > 0 ? qMax(0.0, pl[k - 1].first + pl[k - 1].second - x) : 0;
                const double after = k + 1 < pl.size() ? qMax(0.0, end - pl[k + 1].first) : 0;
                s.left = qMax(inset, clear + before);
                s.right = qMax(inset, clear + after);
            } else if (k + 1 < pl.size() && pl[k + 1].first > x) {
                // The right side gives up as much as end + gutter runs past the next start, capped
                // at a third of the width. For example, step 0 and a gutter of 2.1 add 2.1 mm. A
                // next column that does not start after x adds nothing.
                s.right += qBound(0.0, end + gutter(font) - pl[k + 1].first, pl[k].second / 3);
            }
            out << s;
        }
        return out;
    };
    // Two sets are computed because the gutter depends on the font: headings and totals use the
    // heading font, rows use the detail font.
    const QList<Sides> sides = sidesFor(headingFont), rowSides = sidesFor(detailFont);
    for (int i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        const QString key = c.key();
        const bool shown = shownAt[i] >= 0;
        const double x = shown ? pl[shownAt[i]].first : 0;
        const double w = shown ? pl[shownAt[i]].second : 0;
        placeCell(report, boxed ? names.headingBox + key : QString(), names.heading + key, x, w, shown, sides[i]);
        placeCell(report, boxed ? names.detailBox + key : QString(), names.detail + key, x, w, shown, rowSides[i]);
        for (const Totals& t : totals_) {
            // Totals text uses the heading sides, since it prints in the heading font.
            placeCell(report, boxed && !t.row.boxPrefix.isEmpty() ? t.row.boxPrefix + key : QString(),
                t.row.prefix + key, x, w, shown, sides[i]);
            if (Element* u = report.find(t.row.prefix + QStringLiteral("Unit") + key)) {
                // after the last column the unit keeps the gap a next
                // column's text would keep from the figure
                double next = x + w + (boxed ? 0 : gutter(headingFont));
                // The unit goes where the next shown column starts. After the last shown column it
                // goes to the column's end, plus a heading gutter when the table is unboxed.
                for (int j = i + 1; j < columns_.size(); ++j)
                    if (shownAt[j] >= 0) {
                        next = pl[shownAt[j]].first;
                        break;
                    }
                u->visible = shown;
                // Only the unit's left edge moves; its width stays as built.
                u->rect.moveLeft(next);
            }
        }
    }
    // a caption in a column's cell follows that column
    for (const Totals& t : totals_) {
        // Fixed-width captions and captions tied to a column past the end are left where they were
        // built.
        if (t.row.caption.isEmpty() || t.row.captionWidth > 0 || t.row.captionColumn >= shownAt.size())
            continue;
        const int at = shownAt[t.row.captionColumn];
        // When the caption's column is hidden, the caption is not touched.
        if (at >= 0)
            placeCell(
                report, t.captionBoxName, t.captionName, pl[at].first, pl[at].second, true, sides[t.row.captionColumn]);
    }
}

} // namespace pistagem::reports
