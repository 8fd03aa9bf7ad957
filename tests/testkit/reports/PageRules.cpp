#include "testkit/reports/PageRules.h"

#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QHash>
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

QString mm2(double v)
{
    return QString::number(v, 'f', 2);
}

double spaceMm(const QFont& font)
{
    static QHash<QString, double> widths;
    const QString key = font.key();
    auto i = widths.find(key);
    if (i == widths.end())
        i = widths.insert(key, textWidthMm(font, QStringLiteral(" ")));
    return *i;
}

// The room two texts of one line keep between their inks: twice a space of
// the larger of their fonts, so that a reader sees two columns where a
// single space would read as one phrase ("4 7640001" read as 47640001). A
// caption ending in ":" and the value printed after it are one phrase
// ("Linha: 7501"): they keep the least room of ink, kInkGap.
double gutter(const PageItem& left, const PageItem& right)
{
    if (left.text.trimmed().endsWith(QLatin1Char(':')))
        return kInkGap;
    return 2 * qMax(spaceMm(left.font.get()), spaceMm(right.font.get()));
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
            const Ink& l = a.left <= b.left ? a : b;
            const Ink& r = a.left <= b.left ? b : a;
            const double room = r.left - l.right;
            if (room >= kGutterMax)
                continue;
            if (room < kInkGap && r.left < l.right + kInkGap && l.left < r.right + kInkGap) {
                out << p
                        + QStringLiteral(" ink: %1 (%2-%3) runs into %4 (%5-%6)")
                              .arg(quoted(l.item->text), mm(l.left), mm(l.right), quoted(r.item->text), mm(r.left),
                                  mm(r.right));
                continue;
            }
            const double need = gutter(*l.item, *r.item);
            if (room < need - kPrintSlack)
                out << p
                        + QStringLiteral(" room: %1 (%2-%3) and %4 (%5-%6) %7 mm apart, less than %8 mm")
                              .arg(quoted(l.item->text), mm(l.left), mm(l.right), quoted(r.item->text), mm(r.left),
                                  mm(r.right), mm2(room), mm2(need));
        }
    }
}

// A rule drawn on the page: a line, or a side of a framed box.
struct Rule {
    bool vertical;
    double at; // x of a vertical rule, y of a horizontal one
    double from, to; // its extent along itself
    double half; // half its pen
};

QVector<Rule> rulesOf(const Page& page)
{
    QVector<Rule> out;
    for (const PageItem& it : page.items) {
        const QRectF r = it.rect.normalized();
        const double half = it.penWidth / 2;
        if (it.kind == PageItem::Line) {
            if (r.width() < 0.01)
                out.append({ true, r.left(), r.top(), r.bottom(), half });
            else if (r.height() < 0.01)
                out.append({ false, r.top(), r.left(), r.right(), half });
        } else if (it.kind == PageItem::Rect && it.penWidth > 0) {
            out.append({ true, r.left(), r.top(), r.bottom(), half });
            out.append({ true, r.right(), r.top(), r.bottom(), half });
            out.append({ false, r.top(), r.left(), r.right(), half });
            out.append({ false, r.bottom(), r.left(), r.right(), half });
        }
    }
    return out;
}

// Rule 6: a text's ink keeps kRuleGap from a vertical rule beside it on its
// line and no horizontal rule runs through its letters.
void ruleRules(const QVector<Ink>& ink, const QVector<Rule>& rules, int pageNo, QStringList& out)
{
    const QString p = QStringLiteral("p%1").arg(pageNo);
    for (const Ink& a : ink) {
        for (const Rule& r : rules) {
            if (r.vertical) {
                if (r.from >= a.bottom || r.to <= a.top)
                    continue;
                const double room = qMax(a.left - (r.at + r.half), (r.at - r.half) - a.right);
                if (room < kRuleGap - kPrintSlack)
                    out << p
                            + QStringLiteral(" rule: %1 (%2-%3) %4 the rule at x %5")
                                  .arg(quoted(a.item->text), mm(a.left), mm(a.right),
                                      room < 0 ? QStringLiteral("runs over")
                                               : QStringLiteral("stands %1 mm from").arg(mm2(room)),
                                      mm(r.at));
            } else if (r.at > a.top && r.at < a.bottom && r.from < a.right && r.to > a.left) {
                out << p
                        + QStringLiteral(" rule: the rule at y %1 runs through %2 (%3-%4)")
                              .arg(mm(r.at), quoted(a.item->text), mm(a.left), mm(a.right));
            }
        }
    }
}

// Rule 7: a number printed as a quantity is in the Brazilian form: decimal
// comma, thousands point ("5,40", "1.234,56"). A number is a run of digits,
// points and commas between two digits, standing clear of letters and of
// "/", ":", "_" and "#" (a date, a time, a box's or product's code such as
// "H1HD/A" or "K2" is a code, not a quantity). It is foreign when
//  - it holds one point and no comma and the point is not a thousands point
//    (one to three digits before it, three after): "5.40", "6.0", "1234.567";
//  - a comma stands before a point: "1,234.56";
//  - it is grouped by commas in threes more than once: "1,234,567".
// Codes made of digits alone (orders, lots, SISBOV numbers, sequences) hold
// no point or comma and are never foreign; a code of several points
// ("1.2.3") is left alone too.
QString foreignNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[0-9][0-9.,]*[0-9]"));
    static const QRegularExpression thousands(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,3}\\.\\d{3}")));
    static const QRegularExpression english(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,3}(,\\d{3}){2,}(\\.\\d+)?")));
    const auto code = [](QChar c) {
        return c.isLetter() || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('_')
            || c == QLatin1Char('#');
    };
    for (auto m = number.globalMatch(text); m.hasNext();) {
        const auto n = m.next();
        const qsizetype from = n.capturedStart(), to = n.capturedEnd();
        if ((from > 0 && code(text[from - 1])) || (to < text.size() && code(text[to])))
            continue;
        const QString t = n.captured();
        const auto points = t.count(QLatin1Char('.')), commas = t.count(QLatin1Char(','));
        if ((points == 1 && commas == 0 && !thousands.match(t).hasMatch())
            || (points >= 1 && commas >= 1 && t.indexOf(QLatin1Char(',')) < t.lastIndexOf(QLatin1Char('.')))
            || english.match(t).hasMatch())
            return t;
    }
    return {};
}

void numberRules(const Page& page, int pageNo, QStringList& out)
{
    for (const PageItem& it : page.items) {
        if (it.kind != PageItem::Text)
            continue;
        const QString n = foreignNumber(it.text);
        if (!n.isEmpty())
            out << QStringLiteral("p%1 number: %2 in %3 is not in the Brazilian form")
                       .arg(pageNo)
                       .arg(quoted(n), quoted(it.text.trimmed()));
    }
}

// Rule 8, headings over their columns. A table on a page is a run of data
// lines (lines holding a data row's texts, the report's or a sub-report's)
// under its heading block: the lines of captions alone (labels, no field,
// none ending in ":") standing right above the run's first line, each at
// most kHeadingReach above the next. The columns are the boxes (elements)
// of the run's first line, and a column's values the texts of the run laid
// out in its box (the run ends at a line that prints in none of them:
// another table); they print across their span, the union of their inks.
//
// Each heading is one box's caption, its wrapped lines together; a caption
// holding runs of two or more spaces prints several headings
// ("Seq.    SISBOV    Motivo"), each where its words print. Then:
//  - a caption whose box covers every column is the table's title;
//  - a heading whose box is the joint box of two or more columns, with their
//    own headings under it, spans them (R101's "DIF" over its three
//    sub-columns): it stands centred over their boxes (within kSpanSlack or
//    a tenth of their width), or starts where they start, as the title of a
//    block of columns;
//  - any other caption with headings under it heads them, not values;
//  - any other heading stands over the column whose values its ink overlaps
//    most (its middle over their box), or, over none of their inks, the
//    column laid out mostly in its own box (a caption left-aligned over
//    figures right-aligned in it); it is aligned as they are: its left edge
//    at theirs for left-aligned values, its right edge for right-aligned
//    ones, its middle for centred ones, within kHeadingSlack;
//  - a heading over no value on the page (its column blank there) is not
//    judged.
constexpr double kHeadingReach = 4; // mm between a heading line and the line under it
constexpr double kHeadingSlack = 1.5; // mm
constexpr double kSpanSlack = 1.0; // mm

struct Line {
    QVector<const Ink*> inks;
    double top = 0, bottom = 0;
    bool data = false, captions = false;
};

QVector<Line> linesOf(const QVector<Ink>& ink)
{
    QVector<Line> out;
    for (const Ink& a : ink) {
        const PageItem& it = *a.item;
        if (from(it, BandKind::PageFooter))
            continue;
        if (out.isEmpty() || a.top > out.last().top + 0.8) {
            out.append(Line {});
            out.last().top = a.top;
            out.last().captions = true;
        }
        Line& l = out.last();
        l.inks << &a;
        l.bottom = qMax(l.bottom, a.bottom);
        const bool row = ownFrom(it, BandKind::Detail);
        l.data = l.data || row;
        // a caption ending in ":" names the value beside it: its line is a bar
        l.captions = l.captions && !row && it.label && !it.text.trimmed().endsWith(QLatin1Char(':'));
    }
    return out;
}

struct Head {
    QString text;
    double left, right; // ink
    double boxLeft, boxRight;
    double top, bottom; // ink
};

struct Column {
    double boxLeft, boxRight;
    double left = 1e9, right = -1e9; // the values' span
    Qt::Alignment align;
    QString sample;
};

// The headings of a heading block: one per caption box, a caption with runs
// of spaces split into the headings it prints.
QVector<Head> headsOf(const QVector<const Line*>& block)
{
    static const QRegularExpression runs(QStringLiteral("\\S+(?: \\S+)*"));
    QVector<Head> out;
    QMap<QPair<long, long>, int> byBox;
    for (const Line* l : block)
        for (const Ink* a : l->inks) {
            const PageItem& it = *a->item;
            const QString& t = it.text;
            if (t.trimmed().contains(QStringLiteral("  "))) {
                // where the text starts: its ink less its leading spaces
                const double x = a->left - textWidthMm(it.font.get(), t.left(t.indexOf(t.trimmed())));
                for (auto m = runs.globalMatch(t); m.hasNext();) {
                    const auto part = m.next();
                    const double left = x + textWidthMm(it.font.get(), t.left(part.capturedStart()));
                    const double right = left + textWidthMm(it.font.get(), part.captured());
                    out.append({ part.captured(), left, right, left, right, a->top, a->bottom });
                }
                continue;
            }
            const QPair<long, long> box { std::lround(it.rect.left() * 20), std::lround(it.rect.right() * 20) };
            auto i = byBox.find(box);
            if (i == byBox.end()) {
                byBox.insert(box, int(out.size()));
                out.append({ t.trimmed(), a->left, a->right, it.rect.left(), it.rect.right(), a->top, a->bottom });
            } else {
                Head& h = out[*i];
                h.text += QLatin1Char(' ') + t.trimmed();
                h.left = qMin(h.left, a->left);
                h.right = qMax(h.right, a->right);
                h.top = qMin(h.top, a->top);
                h.bottom = qMax(h.bottom, a->bottom);
            }
        }
    return out;
}

void headingRules(const QVector<Ink>& ink, int pageNo, QStringList& out)
{
    const QString p = QStringLiteral("p%1").arg(pageNo);
    const QVector<Line> lines = linesOf(ink);
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].data || (i > 0 && lines[i - 1].data))
            continue;
        // the heading block over the run
        QVector<const Line*> block;
        double under = lines[i].top;
        for (int k = i - 1; k >= 0 && lines[k].captions && under - lines[k].bottom <= kHeadingReach; --k) {
            block.prepend(&lines[k]);
            under = lines[k].top;
        }
        if (block.isEmpty())
            continue;
        // the run's columns: the boxes of its first line; a line that prints
        // in none of them belongs to another table
        QVector<Column> cols;
        QMap<QPair<long, long>, int> byBox;
        for (int k = i; k < lines.size() && lines[k].data; ++k) {
            bool ours = false;
            for (const Ink* a : lines[k].inks) {
                const PageItem& it = *a->item;
                if (!ownFrom(it, BandKind::Detail))
                    continue;
                const QPair<long, long> box { std::lround(it.rect.left() * 20), std::lround(it.rect.right() * 20) };
                auto c = byBox.find(box);
                if (c == byBox.end() && k == i) {
                    c = byBox.insert(box, int(cols.size()));
                    cols.append({ it.rect.left(), it.rect.right(), 1e9, -1e9, it.align, it.text.trimmed() });
                }
                if (c == byBox.end())
                    continue;
                ours = true;
                Column& col = cols[*c];
                col.left = qMin(col.left, a->left);
                col.right = qMax(col.right, a->right);
            }
            if (!ours)
                break;
        }
        const QVector<Head> heads = headsOf(block);
        for (const Head& h : heads) {
            QVector<int> covered;
            for (int c = 0; c < cols.size(); ++c) {
                const double mid = (cols[c].boxLeft + cols[c].boxRight) / 2;
                if (mid > h.boxLeft && mid < h.boxRight)
                    covered << c;
            }
            // it spans its columns when their own headings stand under it
            bool over = false;
            for (const Head& sub : heads) {
                const double mid = (sub.boxLeft + sub.boxRight) / 2;
                over = over || (sub.top >= h.bottom && mid > h.boxLeft && mid < h.boxRight);
            }
            // a caption over every column is the table's title, not a heading
            if (covered.size() == cols.size())
                continue;
            double l = 1e9, r = -1e9;
            for (int c : covered) {
                l = qMin(l, cols[c].boxLeft);
                r = qMax(r, cols[c].boxRight);
            }
            const bool joint = covered.size() >= 2 && qAbs(h.boxLeft - l) < 0.5 && qAbs(h.boxRight - r) < 0.5;
            if (over && !joint)
                continue; // a caption over headings heads them, not values
            if (over) {
                const double off = (h.left + h.right) / 2 - (l + r) / 2;
                if (qAbs(off) > qMax(kSpanSlack, (r - l) / 10) && qAbs(h.left - l) > kHeadingSlack)
                    out << p
                            + QStringLiteral(
                                " heading: %1 (%2-%3) spans the columns at %4-%5 but stands %6 mm off their middle")
                                  .arg(quoted(h.text), mm(h.left), mm(h.right), mm(l), mm(r), mm(off));
                continue;
            }
            int best = -1;
            double most = 0;
            const double centre = (h.left + h.right) / 2;
            for (int c = 0; c < cols.size(); ++c) {
                const double o = qMin(h.right, cols[c].right) - qMax(h.left, cols[c].left);
                // its middle over their box: a heading mostly beside them does not head them
                if (o > most && centre > cols[c].boxLeft && centre < cols[c].boxRight) {
                    most = o;
                    best = c;
                }
            }
            // over none of them: the column laid out mostly in its own box
            for (int c = 0; best < 0 && c < cols.size(); ++c)
                if (qMin(h.boxRight, cols[c].boxRight) - qMax(h.boxLeft, cols[c].boxLeft)
                    > (h.boxRight - h.boxLeft) / 2)
                    best = c;
            if (best < 0)
                continue; // its column prints no value on this page
            const Column& col = cols[best];
            double off;
            if (col.align & Qt::AlignRight)
                off = h.right - col.right;
            else if (col.align & Qt::AlignHCenter)
                off = (h.left + h.right - col.left - col.right) / 2;
            else
                off = h.left - col.left;
            if (qAbs(off) > kHeadingSlack)
                out << p
                        + QStringLiteral(
                            " heading: %1 (%2-%3) stands %4 mm off its values' %5 edge, %6 (%7-%8 in %9-%10)")
                              .arg(quoted(h.text), mm(h.left), mm(h.right), mm(off),
                                  col.align & Qt::AlignRight         ? QStringLiteral("right")
                                      : col.align & Qt::AlignHCenter ? QStringLiteral("middle")
                                                                     : QStringLiteral("left"),
                                  quoted(col.sample), mm(col.left), mm(col.right))
                              .arg(mm(col.boxLeft), mm(col.boxRight));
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

// Rule 9: a page whose first row belongs to a group whose bar (its header's
// texts) printed on an earlier page prints that bar again above it, so that
// the page names the group it goes on with (the lot, order, family...).
void continuationRules(const Document& doc, QStringList& out)
{
    QHash<QPair<int, int>, QPair<int, QString>> printed; // a group: the page its bar printed on, and the bar
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        for (int level = 0; level < page.rowGroups.size(); ++level) {
            const QPair<int, int> g { level, page.rowGroups[level] };
            const auto was = printed.constFind(g);
            if (was == printed.cend())
                continue;
            // named by its own bar, or by the bar of a group around it that
            // starts on the same row (two groups on one field)
            bool named = false;
            for (const Page::GroupBar& b : page.groupBars)
                named = named || (b.level <= level && b.first == g.second);
            if (named)
                continue;
            const QVector<const PageItem*> items = body(page);
            double first = 1e9;
            for (const PageItem* it : items)
                if (from(*it, BandKind::Detail) || ownFrom(*it, BandKind::Detail))
                    first = qMin(first, it->rect.top());
            out << QStringLiteral(
                "p%1 group: the first row %2 goes on with the group of p%3's %4, which the page does not name")
                       .arg(p + 1)
                       .arg(lineAt(items, first))
                       .arg(was->first)
                       .arg(quoted(was->second));
        }
        for (const Page::GroupBar& b : page.groupBars)
            if (!printed.contains(qMakePair(b.level, b.first))) // its first piece
                printed.insert(qMakePair(b.level, b.first), qMakePair(p + 1, b.text));
    }
}

// Rule 10: every page, of an empty request too, carries the frame's header
// (the report's title, code and filter lines): texts over the header's rule,
// the page's first rule across the body.
void frameRules(const Document& doc, QStringList& out)
{
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        double rule = -1;
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Line && it.rect.height() < 0.01 && it.rect.width() > 100
                && (rule < 0 || it.rect.top() < rule))
                rule = it.rect.top();
        bool header = false;
        if (rule >= 0 && rule < page.size.height() / 2)
            for (const PageItem& it : page.items)
                header = header
                    || (it.kind == PageItem::Text && !it.text.trimmed().isEmpty() && it.rect.bottom() <= rule + 0.5);
        if (!header)
            out << QStringLiteral("p%1 frame: no title nor filter lines over a header rule").arg(p + 1);
    }
}

} // namespace

QStringList pageFaults(const Document& doc, const Check& check)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QVector<Ink> ink = inks(doc.pages[p]);
        inkRules(ink, p + 1, check, out);
        ruleRules(ink, rulesOf(doc.pages[p]), p + 1, out);
        numberRules(doc.pages[p], p + 1, out);
        headingRules(ink, p + 1, out);
    }
    pageRules(doc, out);
    headerRules(doc, check, out);
    continuationRules(doc, out);
    if (check.frame)
        frameRules(doc, out);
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
