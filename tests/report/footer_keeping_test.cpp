// Footers kept with the last row of their group, on a table of cases: rows
// per page against group sizes, with one or two groups closing at once,
// their headers reprinted or not, and a report summary. Whatever the sizes,
// the page model shows no page without a row, no footer away from the last
// row of its group, and the column headings of a group over every page it
// runs over.
#include "ReportFixture.h"

#include <map>

using namespace reporttest;

namespace {

// listLayout's page: the body runs from 16.35 to the footer's top at 280.65.
constexpr double kBodyTop = 16.35;

struct Shape {
    double rowHeight; // 5 mm: 52 rows a page; 9 mm: 29
    int groupSize; // rows of the inner group
    int outer; // inner groups in an outer one, whose footer closes with the last of them (0: no outer group)
    bool reprint; // the inner header (with the column headings) again on each page
    bool summary; // a report total after the last group
};

// Rows N = 1..rows; inner group G2 (header "Grupo k", headings "Seq.", footer
// "Total k"), outer group G1 (footer "Total Lote k").
Document generateShape(const Shape& s, int rows)
{
    Report r;
    listLayout(r);
    auto data = groupedRows(rows, s.outer > 0 ? s.outer * s.groupSize : 1 << 30, s.groupSize);
    r.data = data.get();
    r.detail.height = s.rowHeight;
    if (s.outer > 0) {
        Group& o = r.addGroup(QStringLiteral("grpLote"), QStringLiteral("G1"));
        o.footer.height = 6;
        o.footer.dbText(QStringLiteral("dbTotalLote"), QRectF(60, 0, 40, 5), QStringLiteral("G1"),
            QStringLiteral("\"Total Lote \"0"));
    }
    Group& g = r.addGroup(QStringLiteral("grpPonto"), QStringLiteral("G2"));
    g.reprintHeader = s.reprint;
    g.header.height = 10;
    g.header.dbText(
        QStringLiteral("dbGrupo"), QRectF(40, 0, 30, 5), QStringLiteral("G2"), QStringLiteral("\"Grupo \"0"));
    g.header.label(QStringLiteral("hdrN"), QRectF(0, 5, 20, 5), QStringLiteral("Seq."));
    g.footer.height = 5;
    g.footer.dbText(
        QStringLiteral("dbTotal"), QRectF(60, 0, 40, 5), QStringLiteral("G2"), QStringLiteral("\"Total \"0"));
    if (s.summary) {
        r.summary.height = 8;
        r.summary.label(QStringLiteral("lblGeral"), QRectF(60, 0, 40, 5), QStringLiteral("Total Geral"));
    }
    return generate(r, fixedTime());
}

// What each body line of a page is, top down.
struct Line {
    enum Kind { Row, Header, Headings, Footer, OuterFooter, Summary } kind;
    int value; // row number, or group number
    double top;
};

std::vector<Line> bodyLines(const Page& p)
{
    std::vector<Line> out;
    for (const PageItem& it : p.items) {
        if (it.kind != PageItem::Text || it.rect.top() < kBodyTop - 0.001 || it.text.startsWith(QLatin1String("Pag")))
            continue;
        const QString t = it.text;
        if (t.startsWith(QLatin1String("Grupo ")))
            out.push_back({ Line::Header, t.mid(6).toInt(), it.rect.top() });
        else if (t == QLatin1String("Seq."))
            out.push_back({ Line::Headings, 0, it.rect.top() });
        else if (t.startsWith(QLatin1String("Total Lote ")))
            out.push_back({ Line::OuterFooter, t.mid(11).toInt(), it.rect.top() });
        else if (t.startsWith(QLatin1String("Total Geral")))
            out.push_back({ Line::Summary, 0, it.rect.top() });
        else if (t.startsWith(QLatin1String("Total ")))
            out.push_back({ Line::Footer, t.mid(6).toInt(), it.rect.top() });
        else
            out.push_back({ Line::Row, t.toInt(), it.rect.top() });
    }
    std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    return out;
}

// Every rule the pages must keep, for one shape.
void checkPages(const Shape& s, int rows)
{
    const Document d = generateShape(s, rows);
    int seen = 0;
    for (int p = 0; p < d.pageCount(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<Line> lines = bodyLines(d.pages[p]);
        int lastRow = 0;
        bool rowOnPage = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            switch (l.kind) {
            case Line::Row:
                EXPECT_EQ(l.value, ++seen) << "rows in order";
                lastRow = l.value;
                rowOnPage = true;
                break;
            case Line::Footer:
                // the group's last row stands on the page above its footer
                EXPECT_TRUE(rowOnPage) << "footer of group " << l.value << " without a row";
                EXPECT_EQ((lastRow - 1) / s.groupSize, l.value) << "footer away from its group's last row";
                EXPECT_EQ(lastRow % s.groupSize == 0 || lastRow == rows, true) << "footer before its group ended";
                break;
            case Line::OuterFooter:
            case Line::Summary:
                EXPECT_TRUE(rowOnPage) << "a total without a row on its page";
                break;
            case Line::Header:
                EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1].kind == Line::Headings);
                break;
            case Line::Headings:
                break;
            }
        }
        EXPECT_TRUE(rowOnPage) << "a page without a row";
        // a page that goes on with a group started before opens with its header
        // and headings when they are reprinted
        if (s.reprint && p > 0 && !lines.empty()) {
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[0].kind, Line::Header);
            EXPECT_EQ(lines[1].kind, Line::Headings);
            EXPECT_NEAR(lines[0].top, kBodyTop, 0.001);
        }
    }
    EXPECT_EQ(seen, rows);
}

TEST(FooterKeeping, EveryShapeKeepsFootersWithTheirRowsAndHeadingsOnEachPage)
{
    int cases = 0;
    for (double rowHeight : { 5.0, 9.0 })
        for (int groupSize : { 1, 2, 3, 5, 11, 24, 25, 26, 50, 51, 52, 53, 110 })
            for (int outer : { 0, 1, 3 })
                for (bool reprint : { false, true })
                    for (bool summary : { false, true }) {
                        const Shape s { rowHeight, groupSize, outer, reprint, summary };
                        for (int rows : { 2 * groupSize, 157 }) {
                            SCOPED_TRACE(QStringLiteral("row %1 mm, groups of %2, outer %3, reprint %4, summary %5, "
                                                        "%6 rows")
                                             .arg(rowHeight)
                                             .arg(groupSize)
                                             .arg(outer)
                                             .arg(reprint)
                                             .arg(summary)
                                             .arg(rows)
                                             .toStdString());
                            checkPages(s, rows);
                            ++cases;
                        }
                    }
    EXPECT_EQ(cases, 2 * 13 * 3 * 2 * 2 * 2);
}

TEST(FooterKeeping, ThreeFootersClosingAtThePageEndTakeTheLastRowAlong)
{
    // rows of 5 mm under a 10 mm group header: group 0 ends with row 49 at
    // 266.35; its footer and the outer one (11 mm) do not fit under it, so
    // row 49 opens page 2 with them, under the reprinted header
    const Shape s { 5, 49, 1, true, false };
    const QStringList lines = generateShape(s, 60).dump();
    EXPECT_EQ(grep(lines, QStringLiteral("\"(48|49|50|Total 0|Total Lote 0|Grupo 0|Grupo 1)\"$")),
        (QStringList { "p1 T 46.35,16.35 L \"Grupo 0\"", "p1 T 6.35,261.35 L \"48\"", "p2 T 46.35,16.35 L \"Grupo 0\"",
            "p2 T 6.35,26.35 L \"49\"", "p2 T 66.35,31.35 L \"Total 0\"", "p2 T 66.35,36.35 L \"Total Lote 0\"",
            "p2 T 46.35,42.35 L \"Grupo 1\"", "p2 T 6.35,52.35 L \"50\"" }));
}

TEST(FooterKeeping, FooterTallerThanWhatALastRowCanTakeStillPrints)
{
    // a footer taller than a page body cannot stand with its row: it starts
    // a page of its own and is cut there, as before
    Report r;
    listLayout(r);
    auto rows = groupedRows(3, 1 << 30, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.footer.height = 300;
    g.footer.label(QStringLiteral("lblFim"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));
    const QStringList lines = generate(r, fixedTime()).dump();
    EXPECT_EQ(grep(lines, QStringLiteral("\"(1|3|fim)\"$")),
        (QStringList { "p1 T 6.35,16.35 L \"1\"", "p1 T 6.35,26.35 L \"3\"", "p2 T 6.35,16.35 L \"fim\"" }));
}

} // namespace

namespace {

// A legend of five codes L1..L5, one 5 mm row each, read from codes.
std::shared_ptr<Report> fiveCodeLegend(MemoryRows& codes)
{
    for (int i = 1; i <= 5; ++i)
        codes.append({ QStringLiteral("L%1").arg(i) });
    auto legend = std::make_shared<Report>();
    legend->data = &codes;
    legend->detail.height = 5;
    legend->detail.dbText(QStringLiteral("dbCodigo"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    return legend;
}

TEST(FooterKeeping, BlankRoomAtABandsFootMakesNoPage)
{
    // the summary lists a legend (a sub-report) over a signature region that
    // is hidden: the region's 20 mm under the legend, blank, fall off page 1
    // instead of opening a page with nothing on it
    Report r;
    listLayout(r);
    auto rows = groupedRows(45, 1 << 30, 1 << 30);
    r.data = rows.get();
    MemoryRows codes({ QStringLiteral("N") });
    auto legend = fiveCodeLegend(codes);
    r.summary.height = 25;
    r.summary.subReport(QStringLiteral("srLegenda"), QRectF(0, 0, 100, 5), legend);
    Element& region = r.summary.region(QStringLiteral("ppRegionAssinatura"), QRectF(0, 5, 190, 20));
    r.summary.label(QStringLiteral("lblAssinatura"), QRectF(0, 10, 60, 5), QStringLiteral("Assinatura")).region
        = region.name;
    region.visible = false;
    const Document d = generate(r, fixedTime());
    EXPECT_EQ(grep(d.dump(), QStringLiteral("\"(45|L1|L5)\"$")),
        (QStringList { "p1 T 6.35,236.35 L \"45\"", "p1 T 6.35,241.35 L \"L1\"", "p1 T 6.35,261.35 L \"L5\"" }));
    EXPECT_EQ(d.pageCount(), 1);
}

} // namespace

namespace {

TEST(FooterKeeping, LegendListedInAFooterAndTheSummaryTakeTheLastRowAlong)
{
    // the group's footer lists a legend (a sub-report of 5 rows), then the
    // report's total: 30 mm that do not fit under row 47, which goes to
    // page 2 with them; a legend's rows count as its footer, not as rows
    Report r;
    listLayout(r);
    auto rows = groupedRows(47, 1 << 30, 1 << 30);
    r.data = rows.get();
    MemoryRows codes({ QStringLiteral("N") });
    auto legend = fiveCodeLegend(codes);
    Group& g = r.addGroup(QStringLiteral("grpLote"), QStringLiteral("G1"));
    g.footer.height = 5;
    g.footer.subReport(QStringLiteral("srLegenda"), QRectF(0, 0, 100, 5), legend);
    r.summary.height = 5;
    r.summary.label(QStringLiteral("lblGeral"), QRectF(60, 0, 40, 5), QStringLiteral("Total Geral"));
    EXPECT_EQ(grep(generate(r, fixedTime()).dump(), QStringLiteral("\"(46|47|L1|L5|Total Geral)\"$")),
        (QStringList { "p1 T 6.35,241.35 L \"46\"", "p2 T 6.35,16.35 L \"47\"", "p2 T 6.35,21.35 L \"L1\"",
            "p2 T 6.35,41.35 L \"L5\"", "p2 T 66.35,46.35 L \"Total Geral\"" }));
}

} // namespace
