#include "platform/report/Layout.h"

namespace pistagem::report {

void Block::append(const Block& other, double dx, double dy)
{
    for (PageItem it : other.items) {
        it.rect.translate(dx, dy);
        items.append(it);
    }
    for (double b : other.breaks)
        breaks.append(b + dy);
    lineBreaks = lineBreaks || other.lineBreaks;
    if (row.isEmpty())
        row = other.row;
    if (groups.isEmpty())
        groups = other.groups;
}

void Block::append(Block&& other, double dx, double dy)
{
    // taken over whole unless room was already made for it
    if (items.isEmpty() && items.capacity() < other.items.size() && dx == 0 && dy == 0) {
        items = std::move(other.items);
    } else {
        for (PageItem& it : other.items) {
            it.rect.translate(dx, dy);
            items.append(std::move(it));
        }
    }
    for (double b : other.breaks)
        breaks.append(b + dy);
    lineBreaks = lineBreaks || other.lineBreaks;
    if (row.isEmpty())
        row = other.row;
    if (groups.isEmpty())
        groups = other.groups;
}

namespace {
// Frames and rules (a vertical rule that stretches with its band) are drawn
// in two parts over a page break; anything else moves whole.
bool splits(const PageItem& it)
{
    return it.kind == PageItem::Rect || it.kind == PageItem::Line;
}
} // namespace

bool Block::straddles(double at) const
{
    constexpr double eps = 0.01;
    for (const PageItem& it : items)
        if (it.rect.top() < at - eps && it.rect.bottom() > at + eps && !splits(it))
            return true;
    return false;
}

Block Block::takeTop(double at)
{
    Block top;
    top.height = at;
    top.row = row;
    top.groups = groups;
    top.barLevel = barLevel;
    top.dataRow = dataRow;
    QVector<PageItem> rest;
    for (PageItem& it : items) {
        if (splits(it) && it.rect.top() < at - 0.01 && it.rect.bottom() > at + 0.01) {
            // a frame running over the break is drawn in two parts
            PageItem upper = it;
            upper.rect.setBottom(at);
            top.items.append(upper);
            it.rect.setTop(at);
            it.rect.translate(0, -at);
            rest.append(it);
        } else if (it.rect.top() < at - 0.01) {
            top.items.append(it);
        } else {
            it.rect.translate(0, -at);
            rest.append(it);
        }
    }
    items = rest;
    QVector<double> nb;
    for (double b : breaks) {
        if (b > at + 0.01)
            nb.append(b - at);
    }
    breaks = nb;
    height = qMax(0.0, height - at);
    return top;
}

} // namespace pistagem::report
