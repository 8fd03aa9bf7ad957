// Footers kept with the last row of their group, on a table of cases: rows
// per page against group sizes, with one or two groups closing at once,
// their headers reprinted or not, and a report summary. Whatever the sizes,
// the page model shows no page without a row, no footer away from the last
// row of its group, and the column headings of a group over every page it
// runs over.
#include "ReportFixture.h"

#include <QMap>
#include <QSet>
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
    // a footer whose print runs taller than a page body cannot stand with
    // its row: it starts a page of its own and is cut there, as before
    Report r;
    listLayout(r);
    auto rows = groupedRows(3, 1 << 30, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.footer.height = 300;
    g.footer.label(QStringLiteral("lblFim"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));
    g.footer.label(QStringLiteral("lblPe"), QRectF(0, 290, 20, 5), QStringLiteral("pé"));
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

namespace {

// The texts of a page's body (under the page header, the page number
// left out), top down.
std::vector<std::pair<double, QString>> bodyTexts(const Page& page)
{
    std::vector<std::pair<double, QString>> body;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && it.rect.top() > 16 && !it.text.startsWith(QLatin1String("Pag")))
            body.push_back({ it.rect.top(), it.text });
    std::stable_sort(body.begin(), body.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return body;
}

// Rows N = 1..rows in groups G1 of groupSize, kept together or not; each
// row lists a sub-report of `lines` rows L1..Ln (5 mm each) beside its N,
// with a rule under the list; each group's footer prints "Total k"; a title
// `lead` mm tall moves every row's place on the pages. Every footer stands
// under its group's last row: the row's last list line at least, the whole
// row (its N) wherever the row and footer fit a page.
void checkRowsListingASubReport(int groupSize, bool kept, int lines, int rows, int lead)
{
    Report r;
    listLayout(r);
    r.title.height = lead;
    auto data = groupedRows(rows, groupSize, groupSize);
    r.data = data.get();
    MemoryRows list({ QStringLiteral("L") });
    for (int i = 1; i <= lines; ++i)
        list.append({ QStringLiteral("L%1").arg(i) });
    auto sub = std::make_shared<Report>();
    sub->data = &list;
    sub->detail.height = 5;
    sub->detail.dbText(QStringLiteral("dbL"), QRectF(0, 0, 20, 5), QStringLiteral("L"));
    r.detail.height = 6;
    r.detail.subReport(QStringLiteral("srLista"), QRectF(30, 0, 60, 5), sub);
    r.detail.line(QStringLiteral("lnDetalhe"), QRectF(0, 5.5, 190, 0), 0.1);
    Group& g = r.addGroup(QStringLiteral("grpDestino"), QStringLiteral("G1"));
    g.keepTogether = kept;
    g.footer.height = 5;
    g.footer.dbText(
        QStringLiteral("dbTotal"), QRectF(100, 0, 40, 5), QStringLiteral("G1"), QStringLiteral("\"Total \"0"));
    const Document d = generate(r, fixedTime());
    const QString lastLine = QStringLiteral("L%1").arg(lines);
    const bool rowFitsAPage = 5 * lines + 1 + 5 <= 264.3;
    for (int p = 0; p < d.pageCount(); ++p) {
        const std::vector<std::pair<double, QString>> body = bodyTexts(d.pages[p]);
        bool listLine = false;
        int lastN = 0;
        for (const auto& [top, text] : body) {
            if (text.startsWith(QLatin1String("Total "))) {
                const int group = text.mid(6).toInt();
                const int groupsLastRow = qMin(rows, (group + 1) * groupSize);
                EXPECT_TRUE(listLine) << "p" << p + 1 << ": \"" << text.toStdString() << "\" opens the page";
                if (rowFitsAPage) {
                    EXPECT_EQ(lastN, groupsLastRow)
                        << "p" << p + 1 << ": \"" << text.toStdString() << "\" away from its last row";
                }
                listLine = false;
            } else if (text == lastLine) {
                listLine = true;
            } else if (!text.startsWith(QLatin1Char('L'))) {
                lastN = text.toInt();
            }
        }
    }
}

TEST(FooterKeeping, RowListingASubReportGoesOverWithItsGroupsFooter)
{
    for (int groupSize : { 1, 2, 3 })
        for (bool kept : { false, true })
            for (int lines : { 1, 2, 3, 60 })
                for (int lead = 0; lead <= 20; lead += lines > 3 ? 5 : 1) {
                    const int rows = lines > 3 ? 3 : 30;
                    SCOPED_TRACE(QStringLiteral("groups of %1, kept %2, %3 lines a row, title of %4 mm")
                                     .arg(groupSize)
                                     .arg(kept)
                                     .arg(lines)
                                     .arg(lead)
                                     .toStdString());
                    checkRowsListingASubReport(groupSize, kept, lines, rows, lead);
                }
}

} // namespace

namespace {

TEST(FooterKeeping, BlankRoomUnderTheSummarysTextFallsOffThePage)
{
    // 52 rows of 5 mm fill the body to 276.35; the summary's text (4 mm at
    // its top) fits above the footer at 280.65, its blank 4 mm under it do
    // not: the summary stays on the page with the last row, not alone on a
    // page of its own
    Report r;
    listLayout(r);
    auto rows = groupedRows(52, 1 << 30, 1 << 30);
    r.data = rows.get();
    r.summary.height = 8;
    r.summary.label(QStringLiteral("lblGeral"), QRectF(60, 0, 40, 4), QStringLiteral("Total Geral"));
    const Document d = generate(r, fixedTime());
    EXPECT_EQ(grep(d.dump(), QStringLiteral("\"(52|Total Geral)\"$")),
        (QStringList { "p1 T 6.35,271.35 L \"52\"", "p1 T 66.35,276.35 L \"Total Geral\"" }));
    EXPECT_EQ(d.pageCount(), 1);
}

} // namespace

namespace {

TEST(FooterKeeping, FooterKeepingItsHeightOverAnEmptyLegendTakesTheLastRowAlong)
{
    // the group's footer (13 mm, kept together) lists a legend with no rows
    // and keeps its height; with the summary's text it needs 19 mm under
    // row 50, which ends at 266.35: row 50 goes to page 2 with both
    Report r;
    listLayout(r);
    auto rows = groupedRows(50, 1 << 30, 1 << 30);
    r.data = rows.get();
    MemoryRows empty({ QStringLiteral("N") });
    auto legend = std::make_shared<Report>();
    legend->data = &empty;
    legend->detail.height = 5;
    legend->detail.dbText(QStringLiteral("dbCodigo"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    Group& g = r.addGroup(QStringLiteral("grpLote"), QStringLiteral("G1"));
    g.footer.label(QStringLiteral("lblTotal"), QRectF(0, 1, 30, 4), QStringLiteral("Total Conforme:"));
    g.footer.subReport(QStringLiteral("srMotivos"), QRectF(7.6, 7, 110, 5), legend);
    g.footer.height = 13;
    g.footer.keepTogether = true;
    r.summary.height = 7;
    r.summary.label(QStringLiteral("lblGeral"), QRectF(0, 2, 40, 4), QStringLiteral("Conforme"));
    EXPECT_EQ(grep(generate(r, fixedTime()).dump(), QStringLiteral("\"(49|50|Total Conforme:|Conforme)\"$")),
        (QStringList { "p1 T 6.35,256.35 L \"49\"", "p2 T 6.35,16.35 L \"50\"", "p2 T 6.35,22.35 L \"Total Conforme:\"",
            "p2 T 6.35,36.35 L \"Conforme\"" }));
}

} // namespace

namespace {

// A group footer that lists two stock lists, one under the other, each a
// sub-report: the list's title and headings reprinted on each page it runs
// over, its orders in groups kept together ("OP A1" over rows "A1.1".. and
// "Total A1"), and the list's total. `rows` rows of the report above it move
// the lists down the page.
Document footerListing(int rows, int groupSize, int groups)
{
    Report r;
    listLayout(r);
    MemoryRows data({ QStringLiteral("G1"), QStringLiteral("N") });
    for (int i = 1; i <= rows; ++i)
        data.append({ 0, i });
    r.data = &data;
    MemoryRows lists[2];
    std::shared_ptr<Report> subs[2];
    for (int l = 0; l < 2; ++l) {
        const QString name = l == 0 ? QStringLiteral("A") : QStringLiteral("B");
        lists[l] = MemoryRows({ QStringLiteral("LISTA"), QStringLiteral("OP"), QStringLiteral("ITEM"),
            QStringLiteral("TOTAL"), QStringLiteral("GERAL") });
        for (int g = 1; g <= groups; ++g) {
            const QString order = name + QString::number(g);
            for (int i = 1; i <= groupSize; ++i)
                lists[l].append({ QStringLiteral("Lista ") + name, QStringLiteral("OP ") + order,
                    QStringLiteral("%1.%2").arg(order).arg(i), QStringLiteral("Total ") + order,
                    QStringLiteral("Geral ") + name });
        }
        auto sub = std::make_shared<Report>();
        sub->name = QStringLiteral("Lista") + name;
        sub->data = &lists[l];
        Group& lista = sub->addGroup(QStringLiteral("grpLista"), QStringLiteral("LISTA"));
        lista.reprintHeader = true;
        lista.header.height = 10;
        lista.header.dbText(QStringLiteral("dbLista"), QRectF(0, 0, 40, 5), QStringLiteral("LISTA"));
        lista.header.label(QStringLiteral("hdrItem"), QRectF(0, 5, 20, 5), QStringLiteral("Item"));
        Group& op = sub->addGroup(QStringLiteral("grpOP"), QStringLiteral("OP"));
        op.keepTogether = true;
        op.header.height = 5;
        op.header.dbText(QStringLiteral("dbOP"), QRectF(0, 0, 40, 5), QStringLiteral("OP"));
        op.footer.height = 5;
        op.footer.dbText(QStringLiteral("dbTotalOP"), QRectF(60, 0, 40, 5), QStringLiteral("TOTAL"));
        sub->detail.height = 5;
        sub->detail.dbText(QStringLiteral("dbItem"), QRectF(0, 0, 20, 5), QStringLiteral("ITEM"));
        sub->summary.height = 5;
        sub->summary.dbText(QStringLiteral("dbTotalLista"), QRectF(60, 0, 40, 5), QStringLiteral("GERAL"));
        subs[l] = sub;
    }
    Group& g = r.addGroup(QStringLiteral("grpProcedencia"), QStringLiteral("G1"));
    g.footer.height = 12;
    g.footer.subReport(QStringLiteral("srListaA"), QRectF(0, 1, 190, 5), subs[0]);
    g.footer.subReport(QStringLiteral("srListaB"), QRectF(0, 7, 190, 5), subs[1]);
    return generate(r, fixedTime());
}

TEST(FooterKeeping, OrdersKeptTogetherInListsAGroupFooterPrints)
{
    // an order that fits a page stands whole on one page, its total with
    // its rows; a longer one is split, but its total never opens a page
    for (int groupSize : { 2, 8, 30, 60 })
        for (int rows = 1; rows <= 52; ++rows) {
            SCOPED_TRACE(QStringLiteral("orders of %1 rows under %2 rows").arg(groupSize).arg(rows).toStdString());
            const Document d = footerListing(rows, groupSize, 3);
            const bool fits = 10 + 5 + 5 * groupSize + 5 <= 264.3;
            QSet<QString> totals;
            for (int p = 0; p < d.pageCount(); ++p) {
                QMap<QString, int> rowsHere; // order -> its rows on this page
                for (const auto& [top, text] : bodyTexts(d.pages[p])) {
                    if (text.contains(QLatin1Char('.'))) {
                        ++rowsHere[text.section(QLatin1Char('.'), 0, 0)];
                    } else if (text.startsWith(QLatin1String("Total "))) {
                        const QString order = text.mid(6);
                        totals.insert(order);
                        EXPECT_GT(rowsHere.value(order), 0)
                            << "p" << p + 1 << ": \"" << text.toStdString() << "\" without a row of its order";
                        if (fits) {
                            EXPECT_EQ(rowsHere.value(order), groupSize)
                                << "p" << p + 1 << ": \"" << text.toStdString() << "\" away from its order's rows";
                        }
                    }
                }
            }
            EXPECT_EQ(totals.size(), 6);
        }
}

} // namespace
