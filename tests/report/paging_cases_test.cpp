// Paging cases that reach many report forms: sub-reports with groups kept
// together and rows in columns, repeated values on a new page, handlers that
// walk the rows, long names, long memos and group headers at a page's foot.
// Each case is a small report and what its page model must show.
#include "ReportFixture.h"

#include "platform/report/FilteredRows.h"
#include "platform/report/TextMetrics.h"

#include <functional>

using namespace reporttest;

namespace {

// listLayout's page: the body runs from 16.35 to the footer's top at 280.65.
constexpr double kFooterTop = 280.65;

// A report whose title holds one sub-report over the whole body width.
struct WithSubReport {
    std::shared_ptr<Report> child = std::make_shared<Report>();
    Report parent;
    explicit WithSubReport(RowSource* rows)
    {
        listLayout(parent);
        parent.detail = Band(BandKind::Detail, QStringLiteral("Detail"));
        parent.title.height = 5;
        parent.title.subReport(QStringLiteral("srItens"), QRectF(0, 0, 190, 5), child);
        child->name = QStringLiteral("Itens");
        child->data = rows;
        child->detail.height = 5;
        child->detail.dbText(QStringLiteral("dbItem"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    }
};

// The detail rows ("1", "2", ...) in reading order: page, then column, then line.
QStringList rowsInOrder(const QStringList& lines)
{
    return grep(lines, QStringLiteral("^p[0-9]+ T [0-9.]+,[0-9.]+ L \"[0-9]+\"$"));
}

struct PagingFault {
    const char* name;
    std::function<void()> run;
};

class PagingFaults : public ::testing::TestWithParam<PagingFault> { };

TEST_P(PagingFaults, PageModelShowsIt)
{
    GetParam().run();
}

void keptGroupInSubReportMovesWhole()
{
    // groups of 10 rows with header and footer: 60 mm each; the fifth does
    // not fit under the fourth and moves whole to page 2
    auto rows = groupedRows(60, 10, 1 << 30);
    WithSubReport s(rows.get());
    Group& g = s.child->addGroup(QStringLiteral("grpLote"), QStringLiteral("G1"));
    g.keepTogether = true;
    g.header.height = 5;
    g.header.dbText(QStringLiteral("dbLote"), QRectF(40, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Lote \"0"));
    g.footer.height = 5;
    g.footer.label(QStringLiteral("lblFim"), QRectF(40, 0, 30, 5), QStringLiteral("fim"));
    const QStringList lines = generate(s.parent, fixedTime()).dump();
    const QStringList all = rowsInOrder(lines);
    ASSERT_EQ(all.size(), 60);
    for (int grp = 0; grp < 6; ++grp)
        EXPECT_EQ(pageOf(all[grp * 10]), pageOf(all[grp * 10 + 9])) << "group " << grp;
    EXPECT_EQ(grep(lines, QStringLiteral("Lote 4")), QStringList { "p2 T 46.35,16.35 L \"Lote 4\"" });
}

void groupNewPageAndReprintedHeaderInSubReport()
{
    // chambers on pages of their own, the header repeated on each page a chamber runs over
    auto rows = groupedRows(80, 60, 1 << 30);
    WithSubReport s(rows.get());
    Group& g = s.child->addGroup(QStringLiteral("grpCamara"), QStringLiteral("G1"));
    g.newPage = true;
    g.reprintHeader = true;
    g.header.height = 5;
    g.header.dbText(
        QStringLiteral("dbCamara"), QRectF(40, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Câmara \"0"));
    const QStringList lines = generate(s.parent, fixedTime()).dump();
    EXPECT_EQ(grep(lines, QStringLiteral("Câmara")),
        (QStringList {
            "p1 T 46.35,16.35 L \"Câmara 0\"", "p2 T 46.35,16.35 L \"Câmara 0\"", "p3 T 46.35,16.35 L \"Câmara 1\"" }));
    // under the repeated header page 2 goes on with row 52
    EXPECT_EQ(grep(lines, QStringLiteral("^p2 T 6.35,21.35 ")), QStringList { "p2 T 6.35,21.35 L \"52\"" });
    EXPECT_EQ(rowsInOrder(lines).size(), 80);
}

void twoHundredRowsInTwoColumns()
{
    auto rows = groupedRows(200, 1 << 30, 1 << 30);
    WithSubReport s(rows.get());
    s.child->detail.columns = 2;
    s.child->detail.columnWidth = 95;
    s.child->columnHeader.height = 5;
    s.child->columnHeader.label(QStringLiteral("lblColSeq"), QRectF(0, 0, 20, 5), QStringLiteral("Seq."));
    const Document doc = generate(s.parent, fixedTime());
    const QStringList lines = doc.dump();
    // 259.3 mm under the column header: 51 rows a column, 102 a page; the
    // last 98 fit on page 2 balanced, 49 a column
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(grep(lines, QStringLiteral("\"Seq.\"")),
        (QStringList { "p1 T 6.35,16.35 L \"Seq.\"", "p1 T 101.35,16.35 L \"Seq.\"", "p2 T 6.35,16.35 L \"Seq.\"",
            "p2 T 101.35,16.35 L \"Seq.\"" }));
    EXPECT_EQ(grep(lines, QStringLiteral("\"(1|51|52|102|103|151|152|200)\"$")),
        (QStringList { "p1 T 6.35,21.35 L \"1\"", "p1 T 6.35,271.35 L \"51\"", "p1 T 101.35,21.35 L \"52\"",
            "p1 T 101.35,271.35 L \"102\"", "p2 T 6.35,21.35 L \"103\"", "p2 T 6.35,261.35 L \"151\"",
            "p2 T 101.35,21.35 L \"152\"", "p2 T 101.35,261.35 L \"200\"" }));
    // read page by page, column by column, top down: 1 to 200, none past the body
    int expected = 1;
    for (const Page& p : doc.pages) {
        QVector<PageItem> rowsOfPage;
        for (const PageItem& it : p.items)
            if (it.kind == PageItem::Text && it.text.toInt() > 0)
                rowsOfPage << it;
        std::stable_sort(rowsOfPage.begin(), rowsOfPage.end(), [](const PageItem& a, const PageItem& b) {
            return a.rect.left() < b.rect.left() || (a.rect.left() == b.rect.left() && a.rect.top() < b.rect.top());
        });
        for (const PageItem& it : rowsOfPage) {
            EXPECT_EQ(it.text.toInt(), expected++);
            EXPECT_LE(it.rect.bottom(), kFooterTop + 0.001) << it.text.toStdString();
        }
    }
    EXPECT_EQ(expected, 201);
}

void suppressedValueOnPage2AndEachGroup()
{
    // G1 is the same on every row; groups of 10 on G2
    Report r;
    listLayout(r);
    auto rows = groupedRows(60, 1 << 30, 10);
    r.data = rows.get();
    r.addGroup(QStringLiteral("grpG2"), QStringLiteral("G2"));
    r.detail.dbText(QStringLiteral("dbG1"), QRectF(40, 0, 20, 5), QStringLiteral("G1")).suppressRepeated = true;
    const QStringList lines = generate(r, fixedTime()).dump();
    // rows 1, 11, ..., 51 start groups; row 53 starts page 2
    EXPECT_EQ(grep(lines, QStringLiteral(" 46\\.35,")),
        (QStringList { "p1 T 46.35,16.35 L \"0\"", "p1 T 46.35,66.35 L \"0\"", "p1 T 46.35,116.35 L \"0\"",
            "p1 T 46.35,166.35 L \"0\"", "p1 T 46.35,216.35 L \"0\"", "p1 T 46.35,266.35 L \"0\"",
            "p2 T 46.35,16.35 L \"0\"" }));
}

void legendHandlerWalksItsGroupsRows()
{
    Report r;
    listLayout(r);
    auto rows = groupedRows(30, 10, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpLote"), QStringLiteral("G1"));
    g.footer.height = 5;
    Element& legend = g.footer.label(QStringLiteral("lblLegenda"), QRectF(40, 0, 60, 5), QString());
    g.footer.beforePrint = [&](PrintContext& c) {
        // the way older forms build a legend: walk the whole dataset for the lot's rows
        const QVariant lot = c.value(QStringLiteral("G1"));
        int n = 0;
        for (rows->first(); !rows->eof(); rows->next())
            n += rows->value(QStringLiteral("G1")) == lot ? 1 : 0;
        // and the safe way: the group's own rows
        const RowRange mine = c.groupRows(QStringLiteral("grpLote"));
        double sum = 0;
        for (int i = 0; i < mine.count(); ++i)
            sum += mine.value(i, QStringLiteral("VALOR")).toDouble();
        legend.text = QStringLiteral("%1 de %2, soma %3").arg(mine.count()).arg(n).arg(sum);
    };
    const QStringList lines = generate(r, fixedTime()).dump();
    EXPECT_EQ(rowsInOrder(lines).size(), 30);
    // rows 1-10 hold 1.5 .. 15: 82.5; rows 21-30: 382.5
    EXPECT_EQ(grep(lines, QStringLiteral("soma")),
        (QStringList { "p1 T 46.35,66.35 L \"10 de 10, soma 82.5\"", "p1 T 46.35,121.35 L \"10 de 10, soma 232.5\"",
            "p1 T 46.35,176.35 L \"10 de 10, soma 382.5\"" }));
}

void longNameClippedAtItsColumn()
{
    MemoryRows rows({ QStringLiteral("NOME"), QStringLiteral("UF") });
    rows.append({ QStringLiteral("AGROPECUÁRIA SANTA TEREZINHA DO VALE VERDE"), QStringLiteral("MS") });
    Report r;
    r.data = &rows;
    r.detail.height = 5;
    r.detail.dbText(QStringLiteral("dbNome"), QRectF(0, 0, 30, 5), QStringLiteral("NOME"));
    r.detail.dbText(QStringLiteral("dbUf"), QRectF(30, 0, 10, 5), QStringLiteral("UF"));
    Element& wide = r.detail.dbText(QStringLiteral("dbNomeTodo"), QRectF(0, 10, 30, 5), QStringLiteral("NOME"));
    wide.stretch = true;
    const Document d = generate(r, fixedTime());
    EXPECT_EQ(d.dump(),
        (QStringList { "p1 T 6.35,6.35 L \"AGROPECUÁRIA SANTA TEREZINHA DO VALE VERDE\" clip 36.35",
            "p1 T 36.35,6.35 L \"MS\"",
            // one that stretches is not cut
            "p1 T 6.35,16.35 L \"AGROPECUÁRIA SANTA TEREZINHA DO VALE VERDE\"" }));
}

void memoOf120LinesOverThreePages()
{
    QStringList text;
    for (int i = 1; i <= 120; ++i)
        text << QStringLiteral("linha %1").arg(i);
    MemoryRows rows({ QStringLiteral("OBS") });
    rows.append({ text.join(QLatin1Char('\n')) });
    Report r;
    listLayout(r);
    r.data = &rows;
    r.detail = Band(BandKind::Detail, QStringLiteral("Detail"));
    r.detail.height = 5;
    r.detail.memo(QStringLiteral("mmObs"), QRectF(0, 0, 100, 5), QStringLiteral("OBS")).font
        = QFont(QStringLiteral("Arial"), 14);
    r.title.height = 20;
    r.title.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 60, 5), QStringLiteral("Observações"));
    const Document d = generate(r, fixedTime());
    const double lh = lineHeightMm(QFont(QStringLiteral("Arial"), 14));
    const int perPage = int((kFooterTop - 16.35 + 0.001) / lh);
    ASSERT_GT(120, 2 * perPage);
    ASSERT_LT(120, 3 * perPage);
    ASSERT_EQ(d.pageCount(), 3);
    int expected = 1;
    for (const Page& p : d.pages)
        for (const PageItem& it : p.items)
            if (it.text.startsWith(QLatin1String("linha"))) {
                EXPECT_EQ(it.text, QStringLiteral("linha %1").arg(expected++));
                EXPECT_LE(it.rect.bottom(), kFooterTop + 0.001) << it.text.toStdString();
            }
    EXPECT_EQ(expected, 121);
    // the memo is taller than a page: it starts on the page of its own after the title
    EXPECT_EQ(grep(d.dump(), QStringLiteral("\"linha 1\"$")), QStringList { "p1 T 6.35,36.35 L \"linha 1\"" });
}

void groupHeaderNeverLastOnAPage()
{
    // group 0: header and 50 rows fill 51 of the page's 52 places; the
    // header of group 1 would be alone in the last
    Report r;
    listLayout(r);
    auto rows = groupedRows(100, 50, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.header.height = 5;
    g.header.dbText(
        QStringLiteral("dbGrupo"), QRectF(40, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Grupo \"0"));
    const QStringList lines = generate(r, fixedTime()).dump();
    EXPECT_EQ(grep(lines, QStringLiteral("Grupo")),
        (QStringList { "p1 T 46.35,16.35 L \"Grupo 0\"", "p2 T 46.35,16.35 L \"Grupo 1\"" }));
    EXPECT_EQ(grep(lines, QStringLiteral("\"(50|51)\"$")),
        (QStringList { "p1 T 6.35,266.35 L \"50\"", "p2 T 6.35,21.35 L \"51\"" }));
}

void keptGroupTallerThanAPageKeepsItsRepeatedHeader()
{
    Report r;
    listLayout(r);
    auto rows = groupedRows(130, 120, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.keepTogether = true;
    g.reprintHeader = true;
    g.header.height = 5;
    g.header.dbText(
        QStringLiteral("dbGrupo"), QRectF(40, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Grupo \"0"));
    const QStringList lines = generate(r, fixedTime()).dump();
    // 51 rows a page under the header: group 0 (120 rows) runs over three pages
    EXPECT_EQ(grep(lines, QStringLiteral("Grupo")),
        (QStringList { "p1 T 46.35,16.35 L \"Grupo 0\"", "p2 T 46.35,16.35 L \"Grupo 0\"",
            "p3 T 46.35,16.35 L \"Grupo 0\"", "p3 T 46.35,111.35 L \"Grupo 1\"" }));
    EXPECT_EQ(rowsInOrder(lines).size(), 130);
}

void bandTallerThanAPageUnderRepeatedHeaders()
{
    // the room under repeated headers is the page's body: a band taller than
    // it is cut page by page, not pushed on to empty page after empty page
    MemoryRows rows({ QStringLiteral("G1"), QStringLiteral("N") });
    rows.append({ 1, 1 });
    rows.append({ 1, 2 });
    Report r;
    listLayout(r);
    r.data = &rows;
    Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.reprintHeader = true;
    g.header.height = 5;
    g.header.label(QStringLiteral("lblGrupo"), QRectF(40, 0, 30, 5), QStringLiteral("Grupo"));
    r.detail.height = 300;
    r.detail.keepTogether = true;
    const Document d = generate(r, fixedTime());
    EXPECT_LE(d.pageCount(), 4);
    EXPECT_EQ(grep(d.dump(), QStringLiteral("\"[12]\"$")),
        (QStringList { "p1 T 6.35,21.35 L \"1\"", "p3 T 6.35,21.35 L \"2\"" }));
}

void footerElementsBelowItsHeightKeepTheirRoom()
{
    // the footer's caption reaches 15 mm down: the footer starts 5 mm higher
    Report r;
    listLayout(r);
    auto rows = groupedRows(60, 1 << 30, 1 << 30);
    r.data = rows.get();
    r.pageFooter.label(QStringLiteral("lblAssinatura"), QRectF(0, 9, 60, 6), QStringLiteral("Responsável"));
    const QStringList lines = generate(r, fixedTime()).dump();
    EXPECT_EQ(grep(lines, QStringLiteral("\"(51|52)\"$|Responsável")),
        (QStringList { "p1 T 6.35,266.35 L \"51\"", "p1 T 6.35,284.65 L \"Responsável\"", "p2 T 6.35,16.35 L \"52\"",
            "p2 T 6.35,284.65 L \"Responsável\"" }));
}

void subReportInSubReportFlowsWithThePage()
{
    // lots, each listing its 30 items from a sub-report of its own: 93 lines over two pages
    MemoryRows lots({ QStringLiteral("LOTE") });
    for (int l = 1; l <= 3; ++l)
        lots.append({ QStringLiteral("Lote %1").arg(l) });
    WithSubReport s(&lots);
    s.child->detail = Band(BandKind::Detail, QStringLiteral("Detail"));
    s.child->detail.height = 10;
    s.child->detail.dbText(QStringLiteral("dbLote"), QRectF(0, 0, 30, 5), QStringLiteral("LOTE"));
    auto items = std::make_shared<Report>();
    MemoryRows itemRows({ QStringLiteral("N") });
    items->data = &itemRows;
    items->detail.height = 5;
    items->detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    Element& sub = s.child->detail.subReport(QStringLiteral("srItens"), QRectF(10, 5, 100, 5), items);
    sub.reopen = [&](PrintContext& c) {
        itemRows.clear();
        const int lot = c.value(QStringLiteral("LOTE")).toString().mid(5).toInt();
        for (int i = 1; i <= 30; ++i)
            itemRows.append({ (lot - 1) * 30 + i });
    };
    const Document d = generate(s.parent, fixedTime());
    const QStringList lines = d.dump();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(grep(lines, QStringLiteral("Lote")),
        (QStringList {
            "p1 T 6.35,16.35 L \"Lote 1\"", "p1 T 6.35,171.35 L \"Lote 2\"", "p2 T 6.35,66.35 L \"Lote 3\"" }));
    // items 1-30 under lot 1, 31-50 fill page 1, 51-60 open page 2
    EXPECT_EQ(grep(lines, QStringLiteral("\"(1|30|31|50|51|90)\"$")),
        (QStringList { "p1 T 16.35,21.35 L \"1\"", "p1 T 16.35,166.35 L \"30\"", "p1 T 16.35,176.35 L \"31\"",
            "p1 T 16.35,271.35 L \"50\"", "p2 T 16.35,16.35 L \"51\"", "p2 T 16.35,216.35 L \"90\"" }));
}

void legendOfASubReportFedFromFilteredRows()
{
    // a chamber's rows from rows already read; its lot footer counts the lot through groupRows
    auto all = groupedRows(40, 20, 5);
    FilteredRows chamber(*all, QStringLiteral("G1"));
    chamber.setKey(1);
    WithSubReport s(&chamber);
    Group& g = s.child->addGroup(QStringLiteral("grpLote"), QStringLiteral("G2"));
    g.footer.height = 5;
    Element& total = g.footer.label(QStringLiteral("lblTotal"), QRectF(40, 0, 40, 5), QString());
    g.footer.beforePrint = [&](PrintContext& c) {
        const RowRange lot = c.groupRows(QStringLiteral("grpLote"));
        total.text = QStringLiteral("Lote %1: %2").arg(lot.value(0, QStringLiteral("G2")).toInt()).arg(lot.count());
        // walking the view from a handler does not move the report on
        for (chamber.first(); !chamber.eof(); chamber.next()) { }
    };
    const QStringList lines = generate(s.parent, fixedTime()).dump();
    EXPECT_EQ(rowsInOrder(lines).size(), 20);
    EXPECT_EQ(grep(lines, QStringLiteral("Lote")),
        (QStringList { "p1 T 46.35,41.35 L \"Lote 4: 5\"", "p1 T 46.35,71.35 L \"Lote 5: 5\"",
            "p1 T 46.35,101.35 L \"Lote 6: 5\"", "p1 T 46.35,131.35 L \"Lote 7: 5\"" }));
}

// The page header prints G1 of the row it reads; each group of one row has a
// header and a footer. The header of each page must name the group that
// opens the page, also when that group's row and footer were held until
// the next group's header arrived.
void pageHeaderReadsItsPagesFirstRow(bool groupsOnPagesOfTheirOwn)
{
    auto rows = groupedRows(40, 1, 1 << 30);
    Report r;
    listLayout(r);
    r.data = rows.get();
    r.pageHeader.dbText(
        QStringLiteral("dbCabGrupo"), QRectF(120, 0, 40, 5), QStringLiteral("G1"), QStringLiteral("\"Cab \"0"));
    Group& g = r.addGroup(QStringLiteral("grpOrdem"), QStringLiteral("G1"));
    g.newPage = groupsOnPagesOfTheirOwn;
    g.header.height = 5;
    g.header.dbText(
        QStringLiteral("dbGrupo"), QRectF(40, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Grupo \"0"));
    g.footer.height = 5;
    g.footer.label(QStringLiteral("lblFim"), QRectF(40, 0, 30, 5), QStringLiteral("fim"));
    const Document d = generate(r, fixedTime());
    ASSERT_GT(d.pageCount(), 1);
    for (const Page& p : d.pages) {
        QString header, first;
        double firstTop = 1e9;
        for (const PageItem& it : p.items) {
            if (it.text.startsWith(QStringLiteral("Cab ")))
                header = it.text.mid(4);
            else if (it.text.startsWith(QStringLiteral("Grupo ")) && it.rect.top() < firstTop) {
                first = it.text.mid(6);
                firstTop = it.rect.top();
            }
        }
        EXPECT_EQ(header, first);
    }
}

void pageHeaderOfAPageOfOneGroupEach()
{
    pageHeaderReadsItsPagesFirstRow(true);
}

void pageHeaderAfterAOneRowGroupAtAPageEnd()
{
    pageHeaderReadsItsPagesFirstRow(false);
}

// A repeated value is blanked under the same value in one copy of a
// sub-report; each copy (one per parent row, on one page) prints its first
// row whole, as does each copy laid out beside another sub-report.
void suppressedValueInEachCopyOfASubReport(bool besideAnother)
{
    MemoryRows orders({ QStringLiteral("OP") });
    orders.append({ 1 });
    orders.append({ 2 });
    Report parent;
    listLayout(parent);
    parent.data = &orders;
    parent.detail = Band(BandKind::Detail, QStringLiteral("Detail"));
    parent.detail.height = 5;
    auto inputs = std::make_shared<Report>();
    MemoryRows inputRows({ QStringLiteral("DESCRICAO"), QStringLiteral("N") });
    for (int i = 1; i <= 2; ++i)
        inputRows.append({ QStringLiteral("Boi"), i });
    inputs->data = &inputRows;
    inputs->detail.height = 5;
    inputs->detail.dbText(QStringLiteral("dbDescricao"), QRectF(0, 0, 20, 5), QStringLiteral("DESCRICAO"))
        .suppressRepeated
        = true;
    inputs->detail.dbText(QStringLiteral("dbN"), QRectF(30, 0, 10, 5), QStringLiteral("N"));
    parent.detail.subReport(QStringLiteral("srEntradas"), QRectF(0, 0, 60, 5), inputs);
    auto beside = std::make_shared<Report>();
    MemoryRows besideRows({ QStringLiteral("N") });
    besideRows.append({ 1 });
    if (besideAnother) {
        beside->data = &besideRows;
        beside->detail.height = 5;
        parent.detail.subReport(QStringLiteral("srAoLado"), QRectF(100, 0, 60, 5), beside);
    }
    const QStringList lines = generate(parent, fixedTime()).dump();
    EXPECT_EQ(
        grep(lines, QStringLiteral("Boi")), (QStringList { "p1 T 6.35,16.35 L \"Boi\"", "p1 T 6.35,26.35 L \"Boi\"" }));
}

void suppressedValueInEachCopyOfAStreamedSubReport()
{
    suppressedValueInEachCopyOfASubReport(false);
}

void suppressedValueInEachCopyOfASubReportBesideAnother()
{
    suppressedValueInEachCopyOfASubReport(true);
}

INSTANTIATE_TEST_SUITE_P(Engine, PagingFaults,
    ::testing::Values(PagingFault { "KeptGroupInSubReportMovesWhole", keptGroupInSubReportMovesWhole },
        PagingFault { "GroupNewPageAndReprintedHeaderInSubReport", groupNewPageAndReprintedHeaderInSubReport },
        PagingFault { "TwoHundredRowsInTwoColumns", twoHundredRowsInTwoColumns },
        PagingFault { "SuppressedValueOnPage2AndEachGroup", suppressedValueOnPage2AndEachGroup },
        PagingFault { "LegendHandlerWalksItsGroupsRows", legendHandlerWalksItsGroupsRows },
        PagingFault { "LongNameClippedAtItsColumn", longNameClippedAtItsColumn },
        PagingFault { "MemoOf120LinesOverThreePages", memoOf120LinesOverThreePages },
        PagingFault { "GroupHeaderNeverLastOnAPage", groupHeaderNeverLastOnAPage },
        PagingFault {
            "KeptGroupTallerThanAPageKeepsItsRepeatedHeader", keptGroupTallerThanAPageKeepsItsRepeatedHeader },
        PagingFault { "BandTallerThanAPageUnderRepeatedHeaders", bandTallerThanAPageUnderRepeatedHeaders },
        PagingFault { "FooterElementsBelowItsHeightKeepTheirRoom", footerElementsBelowItsHeightKeepTheirRoom },
        PagingFault { "SubReportInSubReportFlowsWithThePage", subReportInSubReportFlowsWithThePage },
        PagingFault { "LegendOfASubReportFedFromFilteredRows", legendOfASubReportFedFromFilteredRows },
        PagingFault { "PageHeaderOfAPageOfOneGroupEach", pageHeaderOfAPageOfOneGroupEach },
        PagingFault { "PageHeaderAfterAOneRowGroupAtAPageEnd", pageHeaderAfterAOneRowGroupAtAPageEnd },
        PagingFault { "SuppressedValueInEachCopyOfAStreamedSubReport", suppressedValueInEachCopyOfAStreamedSubReport },
        PagingFault {
            "SuppressedValueInEachCopyOfASubReportBesideAnother", suppressedValueInEachCopyOfASubReportBesideAnother }),
    [](const ::testing::TestParamInfo<PagingFault>& i) { return std::string(i.param.name); });

TEST(Engine, ReportWithoutRowsPrintsTitleAndSummary)
{
    Report r;
    listLayout(r);
    MemoryRows none({ QStringLiteral("N") });
    r.data = &none;
    r.title.height = 10;
    r.title.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 80, 5), QStringLiteral("Registro de Abate"));
    r.summary.height = 5;
    r.summary.label(QStringLiteral("lblTotal"), QRectF(0, 0, 30, 5), QStringLiteral("Total"));
    r.summary.calc(QStringLiteral("cTotal"), QRectF(40, 0, 20, 5), CalcKind::Count, QString());
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"CAB\"", "p1 T 6.35,16.35 L \"Registro de Abate\"",
            "p1 T 6.35,26.35 L \"Total\"", "p1 T 46.35,26.35 L \"0\"", "p1 T 156.35,282.65 R \"Pag.: 1 de 1\"" }));
}

TEST(Engine, SheetWithoutDataPrintsItsDetailOnce)
{
    Report r;
    r.title.height = 5;
    r.title.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 80, 5), QStringLiteral("Códigos"));
    r.detail.height = 10;
    r.detail.label(QStringLiteral("lblCodigo"), QRectF(0, 0, 40, 5), QStringLiteral("105000000000001"));
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"Códigos\"", "p1 T 6.35,11.35 L \"105000000000001\"" }));
}

TEST(Engine, CountOfRowsAndOfValues)
{
    MemoryRows rows({ QStringLiteral("SEQ"), QStringLiteral("MOTIVO") });
    rows.append({ 1, QStringLiteral("A") });
    rows.append({ 2, QVariant() });
    rows.append({ 3, QStringLiteral("B") });
    Report r;
    r.data = &rows;
    r.detail.height = 5;
    // a detail handler sees the running values with its own row already in them
    Element& running = r.detail.calc(QStringLiteral("cCorrente"), QRectF(0, 0, 20, 5), CalcKind::RowCount, QString());
    r.summary.height = 5;
    r.summary.calc(QStringLiteral("cLinhas"), QRectF(0, 0, 20, 5), CalcKind::RowCount, QStringLiteral("MOTIVO"));
    r.summary.calc(QStringLiteral("cMotivos"), QRectF(30, 0, 20, 5), CalcKind::Count, QStringLiteral("MOTIVO"));
    QStringList seen;
    r.detail.beforePrint = [&](PrintContext& c) { seen << c.calcValue(QStringLiteral("cCorrente")).toString(); };
    (void)running;
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"1\"", "p1 T 6.35,11.35 L \"2\"", "p1 T 6.35,16.35 L \"3\"",
            "p1 T 6.35,21.35 L \"3\"", "p1 T 36.35,21.35 L \"2\"" }));
    EXPECT_EQ(seen, (QStringList { "1", "2", "3" }));
}

TEST(Engine, ColumnHeaderOverEachColumnOfTheDetail)
{
    Report r;
    r.detail.height = 100;
    r.detail.columns = 3;
    r.detail.columnWidth = 65.8;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    r.columnHeader.height = 5;
    r.columnHeader.label(QStringLiteral("lblSigla"), QRectF(0, 0, 20, 5), QStringLiteral("Sigla"));
    // found by name as every band's elements are (a column table places its
    // headings there by their names)
    ASSERT_EQ(r.find(QStringLiteral("lblSigla")), &r.columnHeader.elements.front());
    auto rows = groupedRows(7, 1 << 30, 1 << 30);
    r.data = rows.get();
    // 284.3 mm of body, 279.3 under the header: two bands a column
    EXPECT_EQ(grep(generate(r, fixedTime()).dump(), QStringLiteral("Sigla|\"[17]\"")),
        (QStringList { "p1 T 6.35,6.35 L \"Sigla\"", "p1 T 6.35,11.35 L \"1\"", "p1 T 72.15,6.35 L \"Sigla\"",
            "p1 T 137.95,6.35 L \"Sigla\"", "p2 T 6.35,6.35 L \"Sigla\"", "p2 T 6.35,11.35 L \"7\"" }));
}

} // namespace
