// The rule against a page that opens with a footer, on small page models:
// a footer listing a sub-report may run over a page, and the new page may
// open with the sub-report's reprinted title or headings over its rows; a
// total (the footer's own or the sub-report's) or a sub-report's row at the
// top, without the rows or title above it, is a fault. A word-wrapped
// caption whose lines run past its box's height is a cut, as the engine
// lays it out.
#include "testkit/reports/PageRules.h"

#include "platform/report/Engine.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

using namespace pistagem::report;

namespace {

char tag(BandKind k)
{
    return char(int(k) + 1);
}

// One text line of the body: the band it counts as on the page (a footer's,
// for what a footer's sub-report lists) and the band of its own report.
struct Text {
    BandKind band, own;
    const char* text;
};

// Two pages: a first with one row, then the page under test, its lines 5 mm apart.
Document twoPages(const QList<Text>& second)
{
    Document doc;
    doc.pages.resize(2);
    PageItem row(PageItem::Text, ItemFont());
    row.rect = QRectF(10, 20, 40, 5);
    row.text = QStringLiteral("Linha 1");
    row.band = row.ownBand = tag(BandKind::Detail);
    doc.pages[0].items << row;
    double top = 20;
    for (const Text& t : second) {
        PageItem it(PageItem::Text, ItemFont());
        it.rect = QRectF(10, top, 60, 5);
        it.text = QString::fromUtf8(t.text);
        it.band = tag(t.band);
        it.ownBand = tag(t.own);
        doc.pages[1].items << it;
        top += 5;
    }
    return doc;
}

TEST(PageRules, AFooterOpensAPageOnlyWithWhatItCloses)
{
    using B = BandKind;
    const B F = B::GroupFooter;
    const struct {
        const char* name;
        QList<Text> page;
        QString fault; // empty: the page keeps the rule
    } cases[] = {
        { "the footer's total alone", { { F, F, "Total O.P." } }, "p2 opens with a footer: Total O.P." },
        { "the summary's total alone", { { B::Summary, B::Summary, "Total Geral" } },
            "p2 opens with a footer: Total Geral" },
        { "a listed row without its title", { { F, B::Detail, "MI - Mercado interno" } },
            "p2 opens with a footer: MI - Mercado interno" },
        { "reprinted headings over a total only", { { F, B::ColumnHeader, "Produto" }, { F, F, "Total O.P." } },
            "p2 opens with a footer: Total O.P." },
        { "reprinted title over its rows",
            { { F, B::Title, "Legenda" }, { F, B::ColumnHeader, "Conforme Para" }, { F, B::Detail, "MI" },
                { F, F, "Total" } },
            "" },
        { "reprinted group header over its rows",
            { { F, B::GroupHeader, "O.P. 7810001" }, { F, B::Detail, "71001" }, { F, F, "Total O.P." } }, "" },
        { "a row, then the footer", { { B::Detail, B::Detail, "Linha 2" }, { F, F, "Total" } }, "" },
    };
    for (const auto& c : cases) {
        const QStringList faults = pagerules::pageFaults(twoPages(c.page), {});
        EXPECT_EQ(faults, c.fault.isEmpty() ? QStringList {} : QStringList { c.fault }) << c.name;
    }
}

// A two-line heading in a box 15 mm wide: its second line wraps, so the box
// must hold three lines; with room for two its last words go unprinted.
TEST(PageRules, AWrappedCaptionPastItsBoxHeightIsACut)
{
    const QString caption = QStringLiteral("Abatidas\nMeia Carcaça");
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    font.setBold(true);
    ASSERT_EQ(wrapText(font, caption, 15).size(), 3);
    const double lh = lineHeightMm(font);
    const struct {
        int lines; // the box's height in lines
        QStringList faults;
    } cases[] = {
        { 2, { QStringLiteral("p1 cut: \"Meia\" is the last line its box holds, the text goes on below") } },
        { 3, {} },
    };
    for (const auto& c : cases) {
        Report r;
        r.title.height = c.lines * lh + 0.05;
        Element& e = r.title.label(QStringLiteral("lblAbatidas"), QRectF(10, 0, 15, r.title.height), caption);
        e.font = font;
        e.wordWrap = true;
        EXPECT_EQ(pagerules::pageFaults(generate(r), {}), c.faults) << c.lines << " lines";
    }
}

} // namespace
