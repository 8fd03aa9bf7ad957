// Pagination of list reports: rows over pages, group breaks, keep-together,
// new page per group, reprinted headers, and "page X of Y" on every page.
#include "ReportFixture.h"

using namespace reporttest;

namespace {

// rowsPerPage holds the detail rows expected on each page, and its size is the expected page
// count. NoRows still expects one page, holding 0 rows.
struct PagingCase {
    const char* name;
    int rows;
    int groupRows; // 0 = no group
    bool keepTogether;
    bool newPage;
    QList<int> rowsPerPage;
};

class Paging : public ::testing::TestWithParam<PagingCase> { };

TEST_P(Paging, RowsLandOnTheExpectedPages)
{
    const PagingCase& c = GetParam();
    Report r;
    listLayout(r);
    // A group size of 1 << 30 keeps G1 the same on every row, so an ungrouped case has no breaks.
    auto rows = groupedRows(c.rows, c.groupRows > 0 ? c.groupRows : 1 << 30, 1 << 30);
    r.data = rows.get();
    if (c.groupRows > 0) {
        Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
        g.keepTogether = c.keepTogether;
        g.newPage = c.newPage;
        // The group header is placed at x 40 and the footer prints "fim", so neither matches the
        // detail pattern of a number at x 6.35.
        g.header.height = 5;
        g.header.dbText(QStringLiteral("dbGrupo"), QRectF(40, 0, 30, 5), QStringLiteral("G1"));
        g.footer.height = 5;
        g.footer.label(QStringLiteral("lblFim"), QRectF(0, 0, 30, 5), QStringLiteral("fim"));
    }
    const Document doc = generate(r, fixedTime());
    const QStringList lines = doc.dump();
    // On a page count mismatch the whole dump is printed to show where the rows fell.
    ASSERT_EQ(doc.pageCount(), c.rowsPerPage.size()) << lines.join('\n').toStdString();
    for (int p = 1; p <= doc.pageCount(); ++p) {
        // A detail row is left-aligned numeric text at the left margin, 6.35 mm.
        const QStringList detail = grep(lines, QStringLiteral("^p%1 T 6\\.35,[0-9.]+ L \"[0-9]+\"$").arg(p));
        EXPECT_EQ(detail.size(), c.rowsPerPage[p - 1]) << "page " << p;
        // "page X of Y" once on every page, at the foot, right-aligned
        EXPECT_EQ(grep(lines, QStringLiteral("^p%1 T").arg(p)).filter("Pag.:"),
            QStringList { QStringLiteral("p%1 T 156.35,282.65 R \"Pag.: %1 de %2\"").arg(p).arg(doc.pageCount()) });
        // The page header "CAB" must print exactly once at the top-left margin of every page.
        EXPECT_EQ(grep(lines, QStringLiteral("^p%1 T 6.35,6.35 L \"CAB\"$").arg(p)).size(), 1);
    }
    // every row printed exactly once, in order
    QStringList all = grep(lines, QStringLiteral("^p[0-9]+ T 6\\.35,[0-9.]+ L \"[0-9]+\"$"));
    // Rows are collected across all pages in dump order, so the loop below checks both the count
    // and the 1..n sequence.
    ASSERT_EQ(all.size(), c.rows);
    for (int i = 0; i < c.rows; ++i)
        EXPECT_TRUE(all[i].endsWith(QStringLiteral("\"%1\"").arg(i + 1))) << all[i].toStdString();
    // GroupBreaks: a group takes 12 bands. Four groups fill 48 of page 1's 52 bands, and group 4's
    // header and 3 rows fill the rest, giving 43 rows. With keepTogether the fifth group does not
    // fit in 4 bands and moves whole, giving 40, 40, 20. qMin clamps the last row index for a
    // short final group.
    if (c.groupRows > 0 && c.keepTogether) {
        // a kept-together group never runs over two pages
        for (int g = 0; g * c.groupRows < c.rows; ++g)
            EXPECT_EQ(pageOf(all[g * c.groupRows]), pageOf(all[qMin(c.rows, (g + 1) * c.groupRows) - 1]));
    }
}

// Body: 297 - 2 x 6.35 - 10 (header) - 10 (footer) = 264.3 mm, 52 bands of 5 mm.
INSTANTIATE_TEST_SUITE_P(Engine, Paging,
    ::testing::Values(PagingCase { "NoRows", 0, 0, false, false, { 0 } },
        PagingCase { "OnePageFull", 52, 0, false, false, { 52 } },
        PagingCase { "OneRowOver", 53, 0, false, false, { 52, 1 } },
        PagingCase { "ThreePages", 120, 0, false, false, { 52, 52, 16 } },
        // a group of 10 takes 12 bands: header, 10 rows, footer
        PagingCase { "GroupBreaks", 100, 10, false, false, { 43, 44, 13 } },
        PagingCase { "KeepTogether", 100, 10, true, false, { 40, 40, 20 } },
        PagingCase { "NewPagePerGroup", 30, 10, false, true, { 10, 10, 10 } }),
    [](const ::testing::TestParamInfo<PagingCase>& i) { return std::string(i.param.name); });

TEST(Engine, GroupHeaderReprintedOnEachPageItRunsOver)
{
    Report r;
    listLayout(r);
    // Page 1 takes the header and rows 1 to 51. Page 2 takes the reprinted header and rows 52 to
    // 60, which is 10 bands, so group 1's header lands at 16.35 + 50 = 66.35.
    auto rows = groupedRows(120, 60, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.reprintHeader = true;
    g.header.height = 5;
    g.header.dbText(
        QStringLiteral("dbGrupo"), QRectF(0, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Grupo \"0"));
    const Document doc = generate(r, fixedTime());
    const QStringList lines = doc.dump();
    // group 0 starts on page 1 and runs onto page 2; group 1 starts on page 2 and runs onto 3
    EXPECT_EQ(grep(lines, QStringLiteral("Grupo")),
        (QStringList { "p1 T 6.35,16.35 L \"Grupo 0\"", "p2 T 6.35,16.35 L \"Grupo 0\"",
            "p2 T 6.35,66.35 L \"Grupo 1\"", "p3 T 6.35,16.35 L \"Grupo 1\"" }));
    // the rows after a reprinted header start below it
    EXPECT_EQ(grep(lines, QStringLiteral("^p2 T 6.35,21.35 ")), QStringList { "p2 T 6.35,21.35 L \"52\"" });
    // the pages say where their repeated headers stand, the first page none
    EXPECT_EQ(doc.pages[0].repeatedBottom, 0);
    // Indices 1 and 2 are pages 2 and 3. On each, the repeated header spans from the body top at
    // 16.35 down to its 5 mm height at 21.35.
    for (int p : { 1, 2 }) {
        EXPECT_NEAR(doc.pages[p].repeatedTop, 16.35, 0.01) << p;
        EXPECT_NEAR(doc.pages[p].repeatedBottom, 21.35, 0.01) << p;
    }
}

TEST(Engine, SummaryOnAPageOfItsOwnAndLastPageItems)
{
    Report r;
    listLayout(r);
    auto rows = groupedRows(10, 1 << 30, 1 << 30);
    r.data = rows.get();
    r.summary.height = 10;
    // newPage sends the summary to a page of its own, below the page header at 16.35. The page
    // total then counts that page: "1 de 2".
    r.summary.newPage = true;
    r.summary.label(QStringLiteral("lblInspetor"), QRectF(0, 0, 60, 5), QStringLiteral("Inspetor da Pistagem"));
    // lastPageOnly keeps the label off page 1. Its y offset of 2 puts it at the footer top 280.65
    // + 2 = 282.65.
    r.pageFooter.label(QStringLiteral("lblFim"), QRectF(0, 2, 40, 5), QStringLiteral("Fim do relatório")).lastPageOnly
        = true;
    const QStringList lines = generate(r, fixedTime()).dump();
    EXPECT_EQ(grep(lines, QStringLiteral("Inspetor|Fim do|Pag")),
        (QStringList { "p1 T 156.35,282.65 R \"Pag.: 1 de 2\"", "p2 T 6.35,16.35 L \"Inspetor da Pistagem\"",
            "p2 T 156.35,282.65 R \"Pag.: 2 de 2\"", "p2 T 6.35,282.65 L \"Fim do relatório\"" }));
}

// With no footer and a zero-height page header, the body is 297 − 12.7 = 284.3 mm, so only two 100
// mm bands fit a column. The columns start at 6.35, 6.35 + 65.8 = 72.15 and 137.95.
TEST(Engine, NewspaperColumnsFillDownThenAcross)
{
    Report r;
    r.pageHeader.height = 0;
    r.detail.height = 100;
    r.detail.columns = 3;
    r.detail.columnWidth = 65.8;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    auto rows = groupedRows(7, 1 << 30, 1 << 30);
    r.data = rows.get();
    // 284.3 mm of body: two bands per column, six per page
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"1\"", "p1 T 6.35,106.35 L \"2\"", "p1 T 72.15,6.35 L \"3\"",
            "p1 T 72.15,106.35 L \"4\"", "p1 T 137.95,6.35 L \"5\"", "p1 T 137.95,106.35 L \"6\"",
            "p2 T 6.35,6.35 L \"7\"" }));
}

TEST(Engine, LandscapePageAndMargins)
{
    Report r;
    r.page.landscape = true;
    r.page.margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
    r.title.height = 5;
    r.title.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 100, 5), QStringLiteral("Registro"));
    r.pageFooter.height = 5;
    r.pageFooter.sysVar(
        QStringLiteral("vtData"), QRectF(0, 0, 50, 5), SysVar::PrintDateTime, QStringLiteral("Emissão: {date}"));
    const Document d = generate(r, fixedTime());
    ASSERT_EQ(d.pageCount(), 1);
    // Landscape swaps the A4 size to 297 × 210.
    EXPECT_EQ(d.pages[0].size, QSizeF(297, 210));
    EXPECT_EQ(d.dump(),
        (QStringList { "p1 T 12.70,12.70 L \"Registro\"", "p1 T 12.70,192.30 L \"Emissão: 14/12/2026 09:05\"" }));
}

TEST(Engine, MoreThanFiveGroupLevelsRefused)
{
    Report r;
    for (int i = 0; i < 5; ++i)
        r.addGroup(QStringLiteral("g%1").arg(i), QStringLiteral("G1"));
    // Five group levels are accepted; adding a sixth throws pistagem::Error.
    EXPECT_THROW(r.addGroup(QStringLiteral("g5"), QStringLiteral("G1")), pistagem::Error);
}

TEST(Engine, MissingFieldIsAnErrorNamingIt)
{
    Report r;
    listLayout(r);
    r.detail.dbText(QStringLiteral("dbX"), QRectF(30, 0, 20, 5), QStringLiteral("NAO_EXISTE"));
    auto rows = groupedRows(3, 1 << 30, 1 << 30);
    r.data = rows.get();
    try {
        generate(r, fixedTime());
        // Reached only if generate returns without throwing for the unknown field.
        FAIL();
    } catch (const pistagem::Error& e) {
        // The error text must carry the missing field's name.
        EXPECT_TRUE(e.message().contains("NAO_EXISTE"));
    }
}

} // namespace
