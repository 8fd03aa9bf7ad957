#include "testkit/reports/PageRules.h"

#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

using namespace pistagem::report;

namespace pagerules {

namespace {

bool from(const PageItem& it, BandKind kind)
{
    return it.band == char(int(kind) + 1);
}

bool ownFrom(const PageItem& it, BandKind kind)
{
    return it.ownBand == char(int(kind) + 1);
}

// A footer's text that heads what follows it: a title, heading or group
// header of a sub-report the footer lists, reprinted on a new page.
bool heading(const PageItem& it)
{
    return ownFrom(it, BandKind::Title) || ownFrom(it, BandKind::ColumnHeader) || ownFrom(it, BandKind::GroupHeader);
}

// The footer's text that opens the page without what it closes, or null: the
// page's first body text when it is a footer's; past a footer's reprinted
// headings, the first text under them when that is a total (not a row).
const PageItem* strandedFooter(const QVector<const PageItem*>& items)
{
    const PageItem& top = *items.first();
    if (!from(top, BandKind::GroupFooter) && !from(top, BandKind::Summary))
        return nullptr;
    if (!heading(top))
        return &top;
    for (const PageItem* it : items) {
        if (!from(*it, BandKind::GroupFooter) && !from(*it, BandKind::Summary))
            return nullptr;
        if (heading(*it))
            continue;
        return ownFrom(*it, BandKind::GroupFooter) || ownFrom(*it, BandKind::Summary) ? it : nullptr;
    }
    return nullptr;
}

// A text as it stands on the page: where its ink runs across and down.
struct Ink {
    const PageItem* item;
    double left, right; // drawn, after its box's cut
    double top, bottom; // the body of its letters
    double width; // the whole text's
};

Ink inkOf(const PageItem& it)
{
    const QFont& font = it.font.get();
    const QString& t = it.text;
    int lead = 0, trail = int(t.size());
    while (lead < trail && t[lead].isSpace())
        ++lead;
    while (trail > lead && t[trail - 1].isSpace())
        --trail;
    const double full = textWidthMm(font, t);
    const double before = lead ? textWidthMm(font, t.left(lead)) : 0;
    const double after = trail < t.size() ? textWidthMm(font, t.mid(trail)) : 0;
    double x = it.rect.left();
    if (it.align & Qt::AlignRight)
        x = it.rect.right() - full;
    else if (it.align & Qt::AlignHCenter)
        x = it.rect.left() + (it.rect.width() - full) / 2;
    Ink ink { &it, x + before, x + full - after, 0, 0, full - before - after };
    if (it.clip) {
        ink.left = qMax(ink.left, it.rect.left());
        ink.right = qMin(ink.right, it.rect.right());
    }
    const double lh = lineHeightMm(font);
    double top = it.rect.top();
    if (it.align & Qt::AlignVCenter)
        top += (it.rect.height() - lh) / 2;
    else if (it.align & Qt::AlignBottom)
        top = it.rect.bottom() - lh;
    // the letters' body, without the room above capitals and below descenders
    ink.top = top + lh * 0.2;
    ink.bottom = top + lh * 0.8;
    return ink;
}

QString mm(double v)
{
    return QString::number(v, 'f', 1);
}

QString quoted(const QString& t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

bool allowedCut(const Check& check, const QString& text)
{
    for (const Cut& c : check.cuts)
        if (check.form == QLatin1String(c.form)
            && QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(c.text)))
                   .match(text)
                   .hasMatch())
            return true;
    return false;
}

QVector<Ink> inks(const Page& page)
{
    QVector<Ink> out;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
            out << inkOf(it);
    std::sort(out.begin(), out.end(), [](const Ink& a, const Ink& b) { return a.top < b.top; });
    return out;
}

// Rules 1 and 2.
void inkRules(const QVector<Ink>& ink, int pageNo, const Check& check, QStringList& out)
{
    const QString p = QStringLiteral("p%1").arg(pageNo);
    for (int i = 0; i < ink.size(); ++i) {
        const Ink& a = ink[i];
        const PageItem& it = *a.item;
        if (a.width > it.rect.width() + 0.05 && !allowedCut(check, it.text.trimmed()))
            out << p
                    + QStringLiteral(" cut: %1 is %2 mm wide in a box of %3 mm")
                          .arg(quoted(it.text), mm(a.width), mm(it.rect.width()));
        if (it.cutBelow && !allowedCut(check, it.text.trimmed()))
            out << p
                    + QStringLiteral(" cut: %1 is the last line its box holds, the text goes on below")
                          .arg(quoted(it.text));
        for (int j = i + 1; j < ink.size() && ink[j].top < a.bottom; ++j) {
            const Ink& b = ink[j];
            if (b.bottom <= a.top)
                continue;
            if (a.right + kInkGap > b.left && b.right + kInkGap > a.left) {
                const Ink& l = a.left <= b.left ? a : b;
                const Ink& r = a.left <= b.left ? b : a;
                out << p
                        + QStringLiteral(" ink: %1 (%2-%3) runs into %4 (%5-%6)")
                              .arg(quoted(l.item->text), mm(l.left), mm(l.right), quoted(r.item->text), mm(r.left),
                                  mm(r.right));
            }
        }
    }
}

bool anyRow(const Document& doc)
{
    for (const Page& page : doc.pages)
        for (const PageItem& it : page.items)
            if (from(it, BandKind::Detail))
                return true;
    return false;
}

// The texts of the page's body (not its header's, footer's or column
// header's), top to bottom.
QVector<const PageItem*> body(const Page& page)
{
    QVector<const PageItem*> out;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty() && it.band && !from(it, BandKind::PageHeader)
            && !from(it, BandKind::PageFooter) && !from(it, BandKind::ColumnHeader))
            out << &it;
    std::stable_sort(out.begin(), out.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top() - 0.01
            || (qAbs(a->rect.top() - b->rect.top()) <= 0.01 && a->rect.left() < b->rect.left());
    });
    return out;
}

QString lineAt(const QVector<const PageItem*>& items, double top)
{
    QStringList texts;
    for (const PageItem* it : items)
        if (qAbs(it->rect.top() - top) < 0.5)
            texts << it->text.trimmed();
    return texts.join(QStringLiteral(" | "));
}

// Whether a heading (a group header's, a title's or a column header's text)
// stands above the page's first row; -1 without a row.
int headed(const Page& page)
{
    double first = -1;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && from(it, BandKind::Detail) && (first < 0 || it.rect.top() < first))
            first = it.rect.top();
    if (first < 0)
        return -1;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty() && it.rect.top() < first - 0.01
            && (from(it, BandKind::GroupHeader) || from(it, BandKind::ColumnHeader) || from(it, BandKind::Title)))
            return 1;
    return 0;
}

// Rule 3.
void pageRules(const Document& doc, QStringList& out)
{
    if (!anyRow(doc))
        return; // an empty list: its one page says so
    const int firstHeaded = doc.pages.isEmpty() ? -1 : headed(doc.pages.first());
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        const QString at = QStringLiteral("p%1").arg(p + 1);
        const QVector<const PageItem*> items = body(page);
        if (items.isEmpty()) {
            out << at + QStringLiteral(" body: nothing between the page header and footer");
            continue;
        }
        // (a summary, its legends too, may have a page of its own by design)
        const PageItem* stranded = p > 0 && !page.designedBreak ? strandedFooter(items) : nullptr;
        if (stranded)
            out << at + QStringLiteral(" opens with a footer: %1").arg(lineAt(items, stranded->rect.top()));
        if (firstHeaded == 1 && headed(page) == 0) {
            double first = 1e9;
            for (const PageItem* it : items)
                if (from(*it, BandKind::Detail))
                    first = qMin(first, it->rect.top());
            out << at + QStringLiteral(" headings: the first row %1 has none above it").arg(lineAt(items, first));
        }
    }
}

QString rowText(const QVariantList& row, const QVariantList& other)
{
    QStringList cells;
    for (int i = 0; i < row.size() && cells.size() < 4; ++i)
        if (i >= other.size() || row[i] != other[i])
            cells << row[i].toString();
    return QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Rules 4 and 5.
void headerRules(const Document& doc, const Check& check, QStringList& out)
{
    static const QRegularExpression count(QStringLiteral("(\\d+)\\s+de\\s+(\\d+)"));
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        const QString at = QStringLiteral("p%1").arg(p + 1);
        if (!page.headerRow.isEmpty() && !page.firstRow.isEmpty() && page.headerRow != page.firstRow)
            out << at
                    + QStringLiteral(" header: it read the row %1, the page's first row is %2")
                          .arg(rowText(page.headerRow, page.firstRow), rowText(page.firstRow, page.headerRow));
        bool counted = false;
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Text || (!from(it, BandKind::PageFooter) && !from(it, BandKind::PageHeader)))
                continue;
            const auto m = count.match(it.text);
            if (!m.hasMatch() || !it.text.contains(QLatin1String("P"), Qt::CaseInsensitive))
                continue;
            counted = true;
            if (m.captured(1).toInt() != p + 1 || m.captured(2).toInt() != doc.pages.size())
                out << at
                        + QStringLiteral(" page count: %1 on page %2 of %3")
                              .arg(quoted(it.text))
                              .arg(p + 1)
                              .arg(doc.pages.size());
        }
        if (check.pageCount && !counted)
            out << at + QStringLiteral(" page count: no \"n de m\"");
    }
}

} // namespace

QStringList pageFaults(const Document& doc, const Check& check)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        inkRules(inks(doc.pages[p]), p + 1, check, out);
    pageRules(doc, out);
    headerRules(doc, check, out);
    return out;
}

QStringList runTogether(const Document& doc, const QString& pdfText)
{
    QStringList out;
    QSet<QString> whole;
    for (const Page& page : doc.pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Text)
                whole << it.text.trimmed();
    QSet<QString> seen;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QVector<Ink> ink = inks(doc.pages[p]);
        for (int i = 0; i < ink.size(); ++i) {
            // the text printed next right of this one on its line
            const Ink* next = nullptr;
            for (int j = 0; j < ink.size(); ++j) {
                const Ink& b = ink[j];
                if (j == i || b.bottom <= ink[i].top || b.top >= ink[i].bottom || b.left < ink[i].left + 0.01)
                    continue;
                if (!next || b.left < next->left)
                    next = &b;
            }
            if (!next)
                continue;
            const QString a = ink[i].item->text.trimmed(), b = next->item->text.trimmed();
            if (a.size() < 2 || b.size() < 2)
                continue;
            const QString joined = a + b;
            if (seen.contains(joined) || whole.contains(joined) || !pdfText.contains(joined))
                continue;
            bool inside = false; // a longer text of the page model that holds both
            for (const QString& w : whole)
                if (w.size() > joined.size() && w.contains(joined)) {
                    inside = true;
                    break;
                }
            if (!inside) {
                seen << joined;
                out << QStringLiteral("p%1 pdf: %2 (%3 and %4)").arg(p + 1).arg(quoted(joined), quoted(a), quoted(b));
            }
        }
    }
    return out;
}

} // namespace pagerules
