// The page rules on small page models, a table per rule: a page that
// opens with a footer (a footer listing a sub-report may run over a page,
// and the new page may open with the sub-report's reprinted title or
// headings over its rows; a total or a listed row alone at the top is a
// fault); a word-wrapped caption whose lines run past its box's height (a
// cut); the gutter between two texts of a line; text clear of a box's
// rules; numbers in the Brazilian form; headings over their columns; a
// page that goes on with a group names it; every page carries the frame's
// header; a form that counts its pages prints "n de m" on each.
#include "testkit/reports/PageRules.h"

#include "platform/report/Engine.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QRegularExpression>
#include <algorithm>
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

QFont font(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// One text of a one-page model: its box, alignment and band (a label's
// caption or a field's value).
struct Cell {
    double left, top, width;
    const char* text;
    Qt::Alignment align = Qt::AlignLeft;
    BandKind band = BandKind::Detail;
    bool label = false;
    double points = 7;
};

PageItem textItem(const Cell& c)
{
    PageItem it(PageItem::Text, ItemFont(font(c.points)));
    it.rect = QRectF(c.left, c.top, c.width, 3.5);
    it.text = QString::fromUtf8(c.text);
    it.align = c.align;
    it.band = it.ownBand = tag(c.band);
    it.label = c.label;
    return it;
}

Document onePage(const QList<Cell>& cells)
{
    Document doc;
    doc.pages.resize(1);
    for (const Cell& c : cells)
        doc.pages[0].items << textItem(c);
    return doc;
}

// What the gutter is: twice a space in the larger font, as the engine
// measures it; a caption ending in ":" and its value are one phrase.
TEST(PageRules, TwoTextsOfALineKeepTheGutter)
{
    const double space7 = textWidthMm(font(7), QStringLiteral(" "));
    EXPECT_NEAR(2 * space7, 1.37, 0.02);
    EXPECT_NEAR(2 * textWidthMm(font(8), QStringLiteral(" ")), 1.57, 0.02);
    // "4" right-aligned in a box ending at 30, the next text starting `room` mm later
    const auto line = [&](const char* left, double room, double points = 7) {
        const Cell count { 20, 10, 10, left, Qt::AlignRight };
        const Cell order { 30 + room, 10, 20, "7640001", Qt::AlignLeft, BandKind::Detail, false, points };
        return onePage({ count, order });
    };
    const struct {
        const char* name;
        Document doc;
        bool kept;
    } cases[] = {
        { "a count and an order a word space apart (PCP072)", line("4", 1.0), false },
        { "the same at the gutter", line("4", 1.45), true },
        { "the larger font's space decides", line("4", 1.45, 8), false },
        { "a caption and its value, one phrase", line("Linha:", 0.6), true },
        { "a caption and its value running together", line("Linha:", 0.1), false },
    };
    for (const auto& c : cases) {
        const QStringList faults = pagerules::pageFaults(c.doc, {});
        EXPECT_EQ(faults.isEmpty(), c.kept) << c.name << ": " << faults.join('\n').toStdString();
    }
    const QStringList faults = pagerules::pageFaults(line("4", 1.0), {});
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("p1 room: \"4\" "))) << faults[0].toStdString();
}

// A text in a framed cell, its ink `inset` from the cell's left side; a rule
// across the text's line, or under it.
TEST(PageRules, TextKeepsClearOfRules)
{
    const auto boxed = [](double inset) {
        Document doc = onePage({ { 20 + inset, 10, 20, "CURRAL" } });
        PageItem box(PageItem::Rect, ItemFont());
        box.rect = QRectF(20, 9.5, 30, 4.5);
        box.penWidth = 0.2;
        doc.pages[0].items << box;
        return doc;
    };
    const auto ruled = [](double y) {
        Document doc = onePage({ { 20, 10, 20, "342002" } });
        PageItem rule(PageItem::Line, ItemFont());
        rule.rect = QRectF(10, y, 60, 0);
        doc.pages[0].items << rule;
        return doc;
    };
    const auto divider = [](double x) {
        Document doc = onePage({ { 20, 10, 20, "342002" } });
        PageItem rule(PageItem::Line, ItemFont());
        rule.rect = QRectF(x, 9, 0, 6);
        doc.pages[0].items << rule;
        return doc;
    };
    const struct {
        const char* name;
        Document doc;
        bool kept;
    } cases[] = {
        { "text on the box's side (inset 0)", boxed(0), false },
        { "text 1 mm inside the box", boxed(1), true },
        { "a divider 0.3 mm left of the numbers (R01's GTA)", divider(19.7), false },
        { "a divider 1 mm left of them", divider(19), true },
        { "a rule through the letters", ruled(11.75), false },
        { "a rule under the line", ruled(13.6), true },
    };
    for (const auto& c : cases) {
        const QStringList faults = pagerules::pageFaults(c.doc, {});
        EXPECT_EQ(faults.isEmpty(), c.kept) << c.name << ": " << faults.join('\n').toStdString();
        for (const QString& f : faults)
            EXPECT_TRUE(f.startsWith(QStringLiteral("p1 rule: "))) << f.toStdString();
    }
}

TEST(PageRules, NumbersAreInTheBrazilianForm)
{
    const struct {
        const char* text;
        const char* foreign; // "": kept
    } cases[] = {
        { ">= 5.40 E <= 6.00", "5.40" },
        { "1,234.56", "1,234.56" },
        { "1234.567", "1234.567" },
        { "1,234,567", "1,234,567" },
        { "12.5%", "12.5" },
        { ">= 5,40 E <= 6,00", "" },
        { "1.234,56", "" },
        { "1.234", "" }, // a thousands point
        { "11.751,11", "" },
        { "843,750", "" },
        { "27/02/2026 10:30", "" },
        { "H1HD/A,H1HT/AB", "" },
        { "7640001", "" },
        { "SISBOV 105000000670001", "" },
        { "K2.5", "" }, // a code that touches a letter
        { "1.2.3", "" }, // a code of several points
        { "12.345.678/0001-90", "" },
    };
    for (const auto& c : cases) {
        const QStringList faults = pagerules::pageFaults(onePage({ { 20, 10, 60, c.text } }), {});
        const QString foreign = QString::fromUtf8(c.foreign);
        EXPECT_EQ(faults,
            foreign.isEmpty() ? QStringList {}
                              : QStringList { QStringLiteral("p1 number: \"%1\" in \"%2\" is not in the Brazilian form")
                                                  .arg(foreign, QString::fromUtf8(c.text)) })
            << c.text;
    }
}

// Headings over the columns of a small table: captions in the column
// header, two rows under them.
TEST(PageRules, HeadingsStandOverTheirColumns)
{
    using B = BandKind;
    const auto table = [](QList<Cell> heads, const QList<Cell>& values) {
        for (Cell& h : heads) {
            h.band = B::ColumnHeader;
            h.label = true;
        }
        for (const Cell& v : values) {
            Cell second = v;
            second.top += 4;
            heads << v << second;
        }
        return onePage(heads);
    };
    const Cell qtde { 100, 16, 20, "12", Qt::AlignRight };
    const Cell peso { 120, 16, 20, "843,750", Qt::AlignRight };
    // R17's three columns: sequence, SISBOV number, reasons
    const QList<Cell> seqSisbovMotivo { { 78, 16, 18, "9551" }, { 96, 16, 32, "105000000670001" },
        { 128, 16, 40, "CONTUSÃO" } };
    // R101's "DIF" over three sub-columns, beside the corral's
    const QList<Cell> dif { { 20, 16, 40, "CURRAL 1" }, { 60, 16, 15, "3", Qt::AlignRight },
        { 75, 16, 15, "1", Qt::AlignRight }, { 90, 16, 15, "4", Qt::AlignRight } };
    const QList<Cell> subHeads { { 20, 12, 40, "Curral" }, { 60, 12, 15, "Cond.", Qt::AlignRight },
        { 75, 12, 15, "Desc.", Qt::AlignRight }, { 90, 12, 15, "Total", Qt::AlignRight } };
    const struct {
        const char* name;
        Document doc;
        QString fault; // a pattern one of the faults matches; empty: kept
    } cases[] = {
        { "right-aligned heads over right-aligned values",
            table({ { 100, 12, 20, "Qtde Animais", Qt::AlignRight }, { 120, 12, 20, "Peso", Qt::AlignRight } },
                { qtde, peso }),
            {} },
        { "left-aligned heads over right-aligned values (R15 V6)",
            table({ { 100, 12, 20, "Qtde Animais" }, { 120, 12, 20, "Peso" } }, { qtde, peso }),
            "\"Peso\" \\(120.0-125.6\\) stands -1[0-9.]* mm off its values. right edge, \"843,750\"" },
        { "a head offset 4 mm from its counts",
            table({ { 100, 12, 20, "Qtde Animais", Qt::AlignRight }, { 116, 12, 20, "Peso", Qt::AlignRight } },
                { qtde, peso }),
            "\"Peso\" .* stands -4.0 mm off its values' right edge, \"843,750\"" },
        { "one centred text over three columns (R17)",
            table({ { 78, 12, 100, "Seq.    SISBOV    Motivo", Qt::AlignHCenter } }, seqSisbovMotivo),
            "\"Seq.\" .* stands .* off its values' left edge, \"105000000670001\"" },
        { "the three heads over their columns",
            table({ { 78, 12, 18, "Seq." }, { 96, 12, 32, "SISBOV" }, { 128, 12, 40, "Motivo" } }, seqSisbovMotivo),
            {} },
        { "a spanning head right-aligned over three sub-columns (R101)",
            table(QList<Cell> { { 60, 8, 45, "DIF", Qt::AlignRight } } + subHeads, dif),
            "\"DIF\" .* spans the columns at 60.0-105.0 but stands 20.5 mm off their middle" },
        { "the spanning head centred", table(QList<Cell> { { 60, 8, 45, "DIF", Qt::AlignHCenter } } + subHeads, dif),
            {} },
    };
    for (const auto& c : cases) {
        const QStringList faults = pagerules::pageFaults(c.doc, {});
        if (c.fault.isEmpty()) {
            EXPECT_EQ(faults, QStringList {}) << c.name;
        } else {
            const QRegularExpression fault(QStringLiteral("^p1 heading: .*") + c.fault);
            EXPECT_TRUE(
                std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return fault.match(f).hasMatch(); }))
                << c.name << ": " << faults.join('\n').toStdString();
        }
    }
}

// A lot of 80 rows runs over two pages; a second lot starts on the second.
TEST(PageRules, APageThatGoesOnWithAGroupNamesIt)
{
    MemoryRows rows({ QStringLiteral("LOTE"), QStringLiteral("SEQ") });
    for (int i = 1; i <= 80; ++i)
        rows.append({ 7101, i });
    for (int i = 1; i <= 3; ++i)
        rows.append({ 7102, i });
    for (const bool reprint : { false, true }) {
        Report r;
        r.data = &rows;
        Group& lote = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("LOTE"));
        lote.reprintHeader = reprint;
        lote.header.height = 5;
        lote.header.label(QStringLiteral("ppLabelLote"), QRectF(0, 0, 12, 4), QStringLiteral("Lote:"));
        lote.header.dbText(QStringLiteral("ppDBTextLote"), QRectF(14, 0, 20, 4), QStringLiteral("LOTE"));
        r.detail.height = 5;
        r.detail.dbText(QStringLiteral("ppDBTextSeq"), QRectF(0, 0, 20, 4), QStringLiteral("SEQ"));
        const Document doc = generate(r);
        ASSERT_GE(doc.pages.size(), 2);
        const QStringList faults = pagerules::pageFaults(doc, {});
        if (reprint)
            EXPECT_EQ(faults, QStringList {});
        else
            EXPECT_EQ(faults,
                (QStringList { QStringLiteral("p2 headings: the first row %1 has none above it"),
                     QStringLiteral("p2 group: the first row %1 goes on with the group of p1's \"Lote: 7101\","
                                    " which the page does not name") })
                    .replaceInStrings(QStringLiteral("%1"), doc.pages[1].items.first().text));
    }
}

// The frame's header: texts over the rule across the page's top; an empty
// request's page without it.
TEST(PageRules, EveryPageCarriesTheFramesHeader)
{
    const auto page = [](bool header) {
        Document doc = onePage({ { 20, 150, 20, "0" } });
        if (header) {
            doc.pages[0].items << textItem({ 60, 8, 90, "Pistagem - Síntese de Desossa (Produção)" });
            PageItem rule(PageItem::Line, ItemFont());
            rule.rect = QRectF(6.35, 20, 197.3, 0);
            doc.pages[0].items << rule;
        }
        PageItem footer(PageItem::Line, ItemFont());
        footer.rect = QRectF(6.35, 280, 197.3, 0);
        doc.pages[0].items << footer;
        return doc;
    };
    pagerules::Check check;
    check.frame = true;
    EXPECT_EQ(pagerules::pageFaults(page(true), check), QStringList {});
    EXPECT_EQ(pagerules::pageFaults(page(false), check),
        QStringList { QStringLiteral("p1 frame: no title nor filter lines over a header rule") });
}

// A form that counts its pages prints on each its own number and the
// document's count, in the frame's words or its own; a number alone is a
// fault only there.
TEST(PageRules, EveryPageCountsItselfAmongAll)
{
    const auto pages = [](const QStringList& footers) {
        Document doc;
        doc.pages.resize(footers.size());
        for (int p = 0; p < footers.size(); ++p) {
            PageItem it(PageItem::Text, ItemFont());
            it.rect = QRectF(150, 282, 40, 4);
            it.text = footers[p];
            it.band = it.ownBand = tag(BandKind::PageFooter);
            doc.pages[p].items << it;
        }
        return doc;
    };
    const struct {
        QStringList footers;
        bool counted;
        QStringList faults;
    } cases[] = {
        { { "Pag.: 1 de 2", "Pag.: 2 de 2" }, true, {} },
        { { "Página 1 de 2", "Página 2 de 2" }, true, {} },
        { { "Pag.: 1", "Pag.: 2" }, false, {} },
        { { "Pag.: 1", "Pag.: 2" }, true, { "p1 page count: no \"n de m\"", "p2 page count: no \"n de m\"" } },
        { { "Pag.: 1 de 3", "Pag.: 2 de 3" }, true,
            { "p1 page count: \"Pag.: 1 de 3\" on page 1 of 2", "p2 page count: \"Pag.: 2 de 3\" on page 2 of 2" } },
        { { "Pag.: 1 de 2", "Pag.: 1 de 2" }, false, { "p2 page count: \"Pag.: 1 de 2\" on page 2 of 2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.footers.join(" / ").toStdString());
        pagerules::Check check;
        check.pageCount = c.counted;
        EXPECT_EQ(pagerules::pageFaults(pages(c.footers), check), c.faults);
    }
}

} // namespace
