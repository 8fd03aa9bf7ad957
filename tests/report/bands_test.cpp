// Band contents: sums and counts per group and in the summary, stretching
// memos, regions, sub-reports, and handlers that run once per band instance.
#include "ReportFixture.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/TextMetrics.h"
#include "testkit/TestOutput.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>

using namespace reporttest;

namespace {

using testkit::outputDir;

// Detail rows have height 0, so only footers and the summary print. Each inner footer dumps G2,
// its sum and its count. Each outer footer dumps its sum and its count. With groupedRows(40, 20,
// 5), G1 is 0 for rows 1-20 and 1 for rows 21-40, while G2 steps every five rows, giving eight
// inner footers and two outer ones.
TEST(Engine, SumsAndCountsPerGroupAndInTheSummary)
{
    Report r;
    r.detail.height = 0; // rows themselves not printed
    // VALOR for row n is 1.5 × n. The first G2 group (rows 1-5, N summing to 15) therefore sums to
    // 22.5.
    auto rows = groupedRows(40, 20, 5); // VALOR = 1.5 x N
    r.data = rows.get();
    Group& outer = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    Group& inner = r.addGroup(QStringLiteral("grpG2"), QStringLiteral("G2"));
    inner.footer.height = 5;
    inner.footer.dbText(QStringLiteral("dbG2"), QRectF(0, 0, 10, 5), QStringLiteral("G2"));
    // The sum restarts at each grpG2 break because the calc names that group. The mask gives comma
    // decimals and dot thousands, as in "1.230,00".
    inner.footer
        .calc(QStringLiteral("somaG2"), QRectF(20, 0, 30, 5), CalcKind::Sum, QStringLiteral("VALOR"),
            QStringLiteral("grpG2"), QStringLiteral("#,0.00;-#,0.00"))
        .align
        = Qt::AlignRight;
    // A count with no field counts the group's rows: 5 for every G2 group.
    inner.footer.calc(
        QStringLiteral("qtdeG2"), QRectF(60, 0, 10, 5), CalcKind::Count, QString(), QStringLiteral("grpG2"));
    outer.footer.height = 5;
    // Restarts on G1 only: rows 1-20 sum N to 210, so this prints 1.5 × 210 = 315.
    outer.footer
        .calc(QStringLiteral("somaG1"), QRectF(20, 0, 30, 5), CalcKind::Sum, QStringLiteral("VALOR"),
            QStringLiteral("grpG1"), QStringLiteral("#,0.00;-#,0.00"))
        .align
        = Qt::AlignRight;
    outer.footer.calc(
        QStringLiteral("qtdeG1"), QRectF(60, 0, 10, 5), CalcKind::Count, QString(), QStringLiteral("grpG1"));
    r.summary.height = 5;
    // An empty group name makes the sum run over the whole report: 1.5 × 820 = 1230.
    r.summary
        .calc(QStringLiteral("somaTotal"), QRectF(20, 0, 30, 5), CalcKind::Sum, QStringLiteral("VALOR"), QString(),
            QStringLiteral("#,0.00;-#,0.00"))
        .align
        = Qt::AlignRight;
    // Counts the N values of all 40 rows, formatted with ",0".
    r.summary.calc(
        QStringLiteral("qtdeTotal"), QRectF(60, 0, 10, 5), CalcKind::Count, QStringLiteral("N"), QString(), ",0");
    QStringList seenInHandler;
    // Runs before each outer footer prints. calcValue gives the raw sum, which converts to "315"
    // with no mask. G1 still holds the group's own value, not the first value of the next group.
    outer.footer.beforePrint = [&](PrintContext& c) {
        seenInHandler << c.calcValue(QStringLiteral("somaG1")).toString() + "/"
                + c.value(QStringLiteral("G1")).toString();
    };
    QStringList sums;
    // section(' ', 4) drops the page, kind, position and alignment fields, leaving only the quoted
    // text of each line.
    for (const QString& l : generate(r, fixedTime()).dump())
        sums << l.section(' ', 4);
    // rows 1-5: 1.5 x 15; rows 6-10: 1.5 x 40; ...; group 1 = rows 1-20
    EXPECT_EQ(sums,
        (QStringList { "\"0\"", "\"22,50\"", "\"5\"", "\"1\"", "\"60,00\"", "\"5\"", "\"2\"", "\"97,50\"", "\"5\"",
            "\"3\"", "\"135,00\"", "\"5\"", "\"315,00\"", "\"20\"", "\"4\"", "\"172,50\"", "\"5\"", "\"5\"",
            "\"210,00\"", "\"5\"", "\"6\"", "\"247,50\"", "\"5\"", "\"7\"", "\"285,00\"", "\"5\"", "\"915,00\"",
            "\"20\"", "\"1.230,00\"", "\"40\"" }));
    // One entry per outer footer. Rows 21-40 sum N to 610, so the second entry is 915.
    EXPECT_EQ(seenInHandler, (QStringList { "315/0", "915/1" }));
}

TEST(Engine, StretchingMemoPushesElementsBelowAndTheNextBand)
{
    Report r;
    // A 12 mm band leaves the label at y 6 one millimetre under the 5 mm memo.
    r.detail.height = 12;
    Element& memo = r.detail.memo(QStringLiteral("mmStatus"), QRectF(0, 0, 40, 5), QStringLiteral("TEXTO"));
    memo.font = QFont(QStringLiteral("Arial"), 10);
    r.detail.label(QStringLiteral("lblAbaixo"), QRectF(0, 6, 30, 5), QStringLiteral("abaixo"));
    // Sits beside the memo, not below it, so it keeps its place when the memo grows.
    r.detail.dbText(QStringLiteral("dbAoLado"), QRectF(50, 0, 30, 5), QStringLiteral("N"));
    MemoryRows rows({ QStringLiteral("N"), QStringLiteral("TEXTO") });
    rows.append({ 1, QStringLiteral("curto") });
    rows.append({ 2, QStringLiteral("um texto longo que nao cabe numa linha de quarenta milimetros") });
    rows.append({ 3, QStringLiteral("x") });
    r.data = &rows;
    // The expected lines reuse the engine's own wrapping and line height at 40 mm, so they follow
    // whatever metrics the font gives.
    const QStringList wrapped
        = wrapText(memo.font, QStringLiteral("um texto longo que nao cabe numa linha de quarenta milimetros"), 40);
    // The long text must wrap to at least three lines so the memo really outgrows its 5 mm.
    ASSERT_GE(wrapped.size(), 3);
    const double lh = lineHeightMm(memo.font);
    // Row 2's memo is n × lh tall against its 5 mm design; the difference moves everything below
    // it. Row 1's single line is taken to fit in 5 mm and adds no growth.
    const double grown = wrapped.size() * lh - 5; // growth of the memo in row 2
    // Row 2 starts one 12 mm band below the 6.35 mm top offset.
    const double top2 = 6.35 + 12;
    QStringList expected { "p1 T 6.35,6.35 L \"curto\"", "p1 T 56.35,6.35 L \"1\"", "p1 T 6.35,12.35 L \"abaixo\"" };
    for (int i = 0; i < wrapped.size(); ++i)
        expected << QStringLiteral("p1 T 6.35,%1 L \"%2\"").arg(top2 + i * lh, 0, 'f', 2).arg(wrapped[i]);
    // The field beside the memo stays at top2. The label below and all of row 3 shift by grown,
    // and row 3's own band is back to its design height.
    expected << QStringLiteral("p1 T 56.35,%1 L \"2\"").arg(top2, 0, 'f', 2)
             << QStringLiteral("p1 T 6.35,%1 L \"abaixo\"").arg(top2 + 6 + grown, 0, 'f', 2)
             << QStringLiteral("p1 T 6.35,%1 L \"x\"").arg(top2 + 12 + grown, 0, 'f', 2)
             << QStringLiteral("p1 T 56.35,%1 L \"3\"").arg(top2 + 12 + grown, 0, 'f', 2)
             << QStringLiteral("p1 T 6.35,%1 L \"abaixo\"").arg(top2 + 12 + grown + 6, 0, 'f', 2);
    EXPECT_EQ(generate(r, fixedTime()).dump(), expected);
}

TEST(Engine, SubReportReopenedPerGroupAndHiddenWhenEmpty)
{
    // The child reads lots through a pointer, and reopen refills that source for each header
    // instance.
    auto child = std::make_shared<Report>();
    child->name = QStringLiteral("Lotes");
    child->title.height = 5;
    child->title.label(QStringLiteral("lblLotes"), QRectF(0, 0, 30, 5), QStringLiteral("Lotes:"));
    child->detail.height = 5;
    child->detail.dbText(QStringLiteral("dbLote"), QRectF(0, 0, 30, 5), QStringLiteral("LOTE"));
    MemoryRows lots({ QStringLiteral("LOTE") });
    child->data = &lots;

    Report r;
    // G1 is 0 for rows 1-3 and 1 for rows 4-6; 1 << 30 keeps G2 constant.
    auto rows = groupedRows(6, 3, 1 << 30);
    r.data = rows.get();
    Group& g = r.addGroup(QStringLiteral("grpCamara"), QStringLiteral("G1"));
    g.header.height = 15;
    // The quoted part of the format prints literally before the number, giving "Câmara 0".
    g.header.dbText(
        QStringLiteral("dbCamara"), QRectF(0, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Câmara \"0"));
    // The sub-report sits at y 5 in the 15 mm header, with "depois" under it at y 10.
    Element& sub = g.header.subReport(QStringLiteral("srLotes"), QRectF(10, 5, 60, 5), child);
    g.header.label(QStringLiteral("lblDepois"), QRectF(0, 10, 30, 5), QStringLiteral("depois"));
    int reopened = 0;
    // Called once per group header before the child prints, so the child sees only this chamber's
    // lots. Clearing first keeps the previous chamber's lots out.
    sub.reopen = [&](PrintContext& c) {
        ++reopened;
        lots.clear();
        // chamber 0 has two lots, chamber 1 none
        if (c.value(QStringLiteral("G1")).toInt() == 0) {
            lots.append({ QStringLiteral("L-7") });
            lots.append({ QStringLiteral("L-9") });
        }
    };
    r.detail.height = 5;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    // Chamber 0: a 5 mm title plus two 5 mm lots make the sub-report 15 mm against its 5 mm
    // design. "depois" drops 10 mm to 26.35, and the details start at 31.35. Chamber 1's header
    // keeps its 15 mm, so detail 4 starts at 46.35 + 15 = 61.35.
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"Câmara 0\"", "p1 T 16.35,11.35 L \"Lotes:\"", "p1 T 16.35,16.35 L \"L-7\"",
            "p1 T 16.35,21.35 L \"L-9\"", "p1 T 6.35,26.35 L \"depois\"", "p1 T 6.35,31.35 L \"1\"",
            "p1 T 6.35,36.35 L \"2\"", "p1 T 6.35,41.35 L \"3\"",
            // no lots: the sub-report takes no room and "depois" moves up
            "p1 T 6.35,46.35 L \"Câmara 1\"", "p1 T 6.35,51.35 L \"depois\"", "p1 T 6.35,61.35 L \"4\"",
            "p1 T 6.35,66.35 L \"5\"", "p1 T 6.35,71.35 L \"6\"" }));
    // Once per group header, never per detail row.
    EXPECT_EQ(reopened, 2);
}

TEST(Engine, SideBySideAndFixedSubReports)
{
    // Each child has a 5 mm title showing its heading and one 5 mm line per row of V.
    auto makeList = [](const QString& heading, MemoryRows* rows) {
        auto c = std::make_shared<Report>();
        c->title.height = 5;
        c->title.label(QStringLiteral("lbl") + heading, QRectF(0, 0, 30, 5), heading);
        c->detail.height = 5;
        c->detail.dbText(QStringLiteral("db") + heading, QRectF(0, 0, 30, 5), QStringLiteral("V"));
        c->data = rows;
        return c;
    };
    MemoryRows a({ QStringLiteral("V") }), b({ QStringLiteral("V") }), f({ QStringLiteral("V") });
    a.append({ QStringLiteral("a1") });
    b.append({ QStringLiteral("b1") });
    b.append({ QStringLiteral("b2") });
    for (int i = 0; i < 5; ++i)
        f.append({ QStringLiteral("f%1").arg(i) });
    Report r;
    r.title.height = 10;
    r.title.subReport(QStringLiteral("srA"), QRectF(0, 0, 40, 5), makeList(QStringLiteral("A"), &a));
    r.title.subReport(QStringLiteral("srB"), QRectF(50, 0, 40, 5), makeList(QStringLiteral("B"), &b));
    // Fixed mode clips the child to the element's 10 mm and adds no growth. Its title and f0 fill
    // that space, and f1-f4 are not printed.
    r.title.subReport(
        QStringLiteral("srF"), QRectF(100, 0, 40, 10), makeList(QStringLiteral("F"), &f), SubReportMode::Fixed);
    // "pé" sits under the inline lists at y 5. A grows 5 mm (title and one row) and B grows 10 mm
    // (title and two rows), so "pé" moves by the larger amount, to 6.35 + 5 + 10.
    r.title.label(QStringLiteral("lblPe"), QRectF(0, 5, 30, 5), QStringLiteral("pé"));
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"A\"", "p1 T 6.35,11.35 L \"a1\"", "p1 T 56.35,6.35 L \"B\"",
            "p1 T 56.35,11.35 L \"b1\"", "p1 T 56.35,16.35 L \"b2\"",
            // the fixed one is cut to its 10 mm
            "p1 T 106.35,6.35 L \"F\"", "p1 T 106.35,11.35 L \"f0\"",
            // below the longer of the two inline lists
            "p1 T 6.35,21.35 L \"pé\"" }));
}

TEST(Engine, InlineSubReportBreaksOverPagesBetweenItsRows)
{
    auto child = std::make_shared<Report>();
    // 10 mm child rows make the page break fall between whole rows.
    child->detail.height = 10;
    child->detail.dbText(QStringLiteral("dbV"), QRectF(0, 0, 30, 5), QStringLiteral("N"));
    // N runs from 1 to 40; the huge group sizes keep G1 and G2 constant.
    auto rows = groupedRows(40, 1 << 30, 1 << 30);
    child->data = rows.get();
    Report r;
    r.pageHeader.height = 5;
    r.pageHeader.label(QStringLiteral("lblCab"), QRectF(0, 0, 30, 5), QStringLiteral("CAB"));
    r.title.height = 5;
    r.title.subReport(QStringLiteral("srItens"), QRectF(0, 0, 100, 5), child);
    // Row 27 starts at 11.35 + 26 × 10 = 271.35 and ends at 281.35. A 28th row would end at
    // 291.35, past the body bottom at 290.65, so it goes to page 2. There the page header repeats
    // and row 28 sits right under it.
    const QStringList lines = generate(r, fixedTime()).dump();
    // 279.3 mm of body under the header: 27 rows of 10 mm on page 1
    EXPECT_EQ(grep(lines, QStringLiteral("\"(27|28|CAB)\"")),
        (QStringList { "p1 T 6.35,6.35 L \"CAB\"", "p1 T 6.35,271.35 L \"27\"", "p2 T 6.35,6.35 L \"CAB\"",
            "p2 T 6.35,11.35 L \"28\"" }));
}

TEST(Engine, RegionsHideAndMoveAsOne)
{
    Report r;
    r.title.height = 30;
    // The region draws a rectangle because it has a pen width. Elements that name it in region are
    // placed from its top-left corner.
    Element& reg = r.title.region(QStringLiteral("ppRegionObservacao"), QRectF(10, 10, 100, 10));
    reg.penWidth = 0.2;
    // Placed at (2, 1) inside the region, so it prints at 16.35 + 2 across and 16.35 + 1 down.
    r.title.label(QStringLiteral("lblObs"), QRectF(2, 1, 50, 5), QStringLiteral("Observação")).region = reg.name;
    r.title.label(QStringLiteral("lblFora"), QRectF(0, 0, 50, 5), QStringLiteral("fora"));
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList {
            "p1 T 6.35,6.35 L \"fora\"", "p1 R 16.35,16.35 100.00,10.00", "p1 T 18.35,17.35 L \"Observação\"" }));
    // The report-level handler runs before the title prints. Moving the region's top to 20 carries
    // its label with it, 10 mm further down.
    r.beforePrint = [](PrintContext& c) { c.element(QStringLiteral("ppRegionObservacao")).rect.moveTop(20); };
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList {
            "p1 T 6.35,6.35 L \"fora\"", "p1 R 16.35,26.35 100.00,10.00", "p1 T 18.35,27.35 L \"Observação\"" }));
    // Hiding the region also hides the label it holds; the label outside still prints.
    r.beforePrint = [](PrintContext& c) { c.element(QStringLiteral("ppRegionObservacao")).visible = false; };
    EXPECT_EQ(generate(r, fixedTime()).dump(), (QStringList { "p1 T 6.35,6.35 L \"fora\"" }));
}

TEST(Engine, HandlersChangeTextColourFontAndVisibilityPerInstance)
{
    Report r;
    r.detail.height = 5;
    r.detail.shape(QStringLiteral("shpStatus"), QRectF(0, 0, 40, 5), 0, Qt::white);
    r.detail.label(QStringLiteral("lblStatus"), QRectF(0, 0, 40, 5), QString());
    // suppressRepeated leaves the value out when it equals the previous row's, so row 2's 1 is not
    // printed.
    r.detail.dbText(QStringLiteral("dbN"), QRectF(50, 0, 10, 5), QStringLiteral("N")).suppressRepeated = true;
    // The dump marks the box X for a PAR of 1 and - for 0.
    r.detail.checkBox(QStringLiteral("chkPar"), QRectF(70, 0, 4, 4), QStringLiteral("PAR"));
    MemoryRows rows({ QStringLiteral("N"), QStringLiteral("ANOMALIAS"), QStringLiteral("PAR") });
    // ANOMALIAS is null, "AB", then blanks. The handler trims before testing, so only row 2 counts
    // as an anomaly.
    rows.append({ 1, QString(), 0 });
    rows.append({ 1, QStringLiteral("AB"), 1 });
    rows.append({ 2, QStringLiteral("  "), 1 });
    r.data = &rows;
    QList<QColor> colours;
    // Runs per row and sets each changed property both ways, so row 3 returns to white, black and
    // normal weight after row 2.
    r.detail.beforePrint = [&](PrintContext& c) {
        const bool anomaly = !c.value(QStringLiteral("ANOMALIAS")).toString().trimmed().isEmpty();
        c.element(QStringLiteral("shpStatus")).fill = anomaly ? Qt::red : Qt::white;
        Element& l = c.element(QStringLiteral("lblStatus"));
        l.text = anomaly ? QStringLiteral("Reprovado") : QStringLiteral("Aprovado");
        l.color = anomaly ? Qt::white : Qt::black;
        l.font.setBold(anomaly);
    };
    const Document d = generate(r, fixedTime());
    EXPECT_EQ(d.dump(),
        (QStringList { "p1 R 6.35,6.35 40.00,5.00", "p1 T 6.35,6.35 L \"Aprovado\"", "p1 T 56.35,6.35 L \"1\"",
            "p1 C 76.35,6.35 -", "p1 R 6.35,11.35 40.00,5.00", "p1 T 6.35,11.35 L \"Reprovado\"",
            // the repeated 1 is left out
            "p1 C 76.35,11.35 X", "p1 R 6.35,16.35 40.00,5.00", "p1 T 6.35,16.35 L \"Aprovado\"",
            "p1 T 56.35,16.35 L \"2\"", "p1 C 76.35,16.35 X" }));
    // Items follow dump order: 0 and 4 are the shapes of rows 1 and 2, and 1 and 5 are their
    // labels.
    const auto& items = d.pages[0].items;
    EXPECT_EQ(items[0].fill, QColor(Qt::white));
    EXPECT_EQ(items[4].fill, QColor(Qt::red));
    EXPECT_EQ(items[5].color, QColor(Qt::white));
    // Each item keeps the font its instance was printed with: bold for row 2, not bold for row 1.
    EXPECT_TRUE(items[5].font->bold());
    EXPECT_FALSE(items[1].font->bold());
}

TEST(Engine, HandlersRunOnceAndNeverWhenPreviewingOrPrinting)
{
    Report r;
    listLayout(r);
    // N runs from 1 to 200, all in one group.
    auto rows = groupedRows(200, 1 << 30, 1 << 30);
    r.data = rows.get();
    int detailRuns = 0, headerRuns = 0, reportRuns = 0;
    double total = 0;
    // Runs once per generate call, so resetting total here starts the sum afresh.
    r.beforePrint = [&](PrintContext&) {
        ++reportRuns;
        total = 0;
    };
    r.pageHeader.beforePrint = [&](PrintContext&) { ++headerRuns; };
    r.detail.beforePrint = [&](PrintContext& c) {
        ++detailRuns;
        total += c.value(QStringLiteral("VALOR")).toDouble();
    };
    r.summary.height = 5;
    Element& tot = r.summary.label(QStringLiteral("lblTotal"), QRectF(0, 0, 40, 5), QString());
    // tot is the design element itself. Setting its text just before the summary prints puts the
    // handlers' total into the dump.
    r.summary.beforePrint = [&](PrintContext&) { tot.text = QString::number(total, 'f', 2); };
    int printed = 0;
    // onPrint counts the printed instances of the N field; r.element finds the field by its name
    // in the detail band.
    r.element(QStringLiteral("dbN")).onPrint = [&](PrintContext&) { ++printed; };
    const Document d = generate(r, fixedTime());
    EXPECT_EQ(detailRuns, 200);
    // The page header handler runs once per page produced.
    EXPECT_EQ(headerRuns, d.pageCount());
    // previewing: every page painted, back and forth
    QImage img(300, 420, QImage::Format_RGB32);
    // Paints every page in reverse order, twice. A fresh QPainter per page ends its painting when
    // it leaves scope.
    for (int pass = 0; pass < 2; ++pass)
        for (int p = d.pageCount() - 1; p >= 0; --p) {
            QPainter painter(&img);
            paintPage(d.pages[p], painter, 1.4);
        }
    // printing
    writePdf(d, outputDir() + "/engine-handlers.pdf");
    writePdf(d, outputDir() + "/engine-handlers-p2.pdf", 2, 2);
    // Painting and PDF writing work from the finished Document, so no counter moves after generate
    // returns.
    EXPECT_EQ(detailRuns, 200);
    EXPECT_EQ(printed, 200);
    EXPECT_EQ(reportRuns, 1);
    EXPECT_EQ(headerRuns, d.pageCount());
    // 1 + ... + 200 is 20100, and 1.5 × 20100 is 30150. QString::number writes a dot, and exactly
    // one dump line carries the value.
    EXPECT_EQ(grep(d.dump(), "30150.00").size(), 1); // 1.5 x (1 + ... + 200)
}

TEST(Engine, ArchiveReadsBackThePageModel)
{
    Report r;
    listLayout(r);
    auto rows = groupedRows(70, 1 << 30, 1 << 30);
    r.data = rows.get();
    r.title.height = 20;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    r.title.image(QStringLiteral("ppImage1"), QRectF(0, 0, 30, 15), logo);
    r.title.barcode(QStringLiteral("bcConfirma"), QRectF(40, 0, 40, 15), QString(), QStringLiteral("900000"));
    const Document d = generate(r, fixedTime());
    const QString path = outputDir() + "/engine-archive.raf";
    // save and load carry the whole page model through a file in outputDir.
    d.save(path);
    const Document back = Document::load(path);
    EXPECT_EQ(back.dump(), d.dump());
    // items[1] is the logo, after the page header's CAB. QImage equality also compares formats, so
    // the loaded image is converted to the logo's RGB32 first.
    EXPECT_EQ(back.pages[0].items[1].image->convertToFormat(QImage::Format_RGB32), logo);
    // Loading a file that is not an archive throws pistagem::Error. This uses the PDF that
    // HandlersRunOnceAndNeverWhenPreviewingOrPrinting wrote to outputDir.
    EXPECT_THROW(Document::load(outputDir() + "/engine-handlers.pdf"), pistagem::Error);
}

} // namespace

namespace {

TEST(Engine, GroupFootersShowTheLastRowOfTheirGroup)
{
    // a last group of one row, from memory and from a source that keeps no rows
    class CopyingRows : public MemoryRows {
    public:
        using MemoryRows::MemoryRows;
        // With currentRow() returning nullptr, the engine cannot read the current row back from
        // the source.
        const QVariantList* currentRow() const override { return nullptr; }
    };
    // Same rows and the same expected dump with either source.
    for (bool copying : { false, true }) {
        std::unique_ptr<MemoryRows> rows = copying ? std::make_unique<CopyingRows>(QStringList { "G1", "N" })
                                                   : std::make_unique<MemoryRows>(QStringList { "G1", "N" });
        rows->append({ 0, 1 });
        rows->append({ 0, 2 });
        // Group 1 has a single row, the last one.
        rows->append({ 1, 3 });
        Report r;
        r.data = rows.get();
        Group& g = r.addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
        g.footer.height = 5;
        g.footer.dbText(QStringLiteral("dbG1"), QRectF(0, 0, 10, 5), QStringLiteral("G1"));
        g.footer.dbText(QStringLiteral("dbN"), QRectF(20, 0, 10, 5), QStringLiteral("N"));
        g.footer.calc(
            QStringLiteral("qtde"), QRectF(40, 0, 10, 5), CalcKind::Count, QString(), QStringLiteral("grpG1"));
        // Group 0's footer shows N = 2 from its own last row, not 3 from the row that ended the
        // group. The flag is added to any failure message.
        EXPECT_EQ(generate(r, fixedTime()).dump(),
            (QStringList { "p1 T 6.35,6.35 L \"0\"", "p1 T 26.35,6.35 L \"2\"", "p1 T 46.35,6.35 L \"2\"",
                "p1 T 6.35,11.35 L \"1\"", "p1 T 26.35,11.35 L \"3\"", "p1 T 46.35,11.35 L \"1\"" }))
            << copying;
    }
}

} // namespace

namespace {

TEST(Engine, SubReportPerDetailRowKeptTogether)
{
    // each detail row lists its items; the band is kept on one page
    auto child = std::make_shared<Report>();
    // Each item is its own 10 mm band.
    child->detail.height = 10;
    child->detail.dbText(QStringLiteral("dbItem"), QRectF(10, 0, 40, 5), QStringLiteral("ITEM"));
    MemoryRows items({ QStringLiteral("ITEM") });
    child->data = &items;
    Report r;
    MemoryRows rows({ QStringLiteral("N") });
    for (int i = 1; i <= 3; ++i)
        rows.append({ i });
    r.data = &rows;
    r.detail.height = 10;
    // keepTogether moves a band that does not fit in the space left to a new page. A band taller
    // than a whole page is split instead.
    r.detail.keepTogether = true;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 10, 5), QStringLiteral("N"));
    Element& sub = r.detail.subReport(QStringLiteral("srItens"), QRectF(0, 5, 100, 5), child);
    // Row N gets 10 × N items labelled "N.k", so its band is 5 + 10 × 10 × N mm tall.
    sub.reopen = [&](PrintContext& c) {
        items.clear();
        for (int k = 0; k < 10 * c.value(QStringLiteral("N")).toInt(); ++k)
            items.append({ QStringLiteral("%1.%2").arg(c.value(QStringLiteral("N")).toInt()).arg(k + 1) });
    };
    // The regex \"[0-9]\"$ picks out the single-digit N values; item labels such as "1.2" contain
    // a dot and do not match.
    const QStringList lines = generate(r, fixedTime()).dump();
    // row 1 takes 105 mm, row 2 205 mm: it does not fit under row 1 and starts page 2;
    // row 3 (305 mm) is taller than a page: it starts a page and is split between its items
    EXPECT_EQ(grep(lines, QStringLiteral("\"[0-9]\"$")),
        (QStringList { "p1 T 6.35,6.35 L \"1\"", "p2 T 6.35,6.35 L \"2\"", "p3 T 6.35,6.35 L \"3\"" }));
    // Row 3's sub-report starts at 11.35 on page 3, so item k sits at 11.35 + (k − 1) × 10. Item
    // 3.27 ends at 281.35; 3.28 would end at 291.35, past the bottom at 290.65, so it opens page
    // 4.
    EXPECT_EQ(grep(lines, QStringLiteral("\"3\\.(27|28)\"")),
        (QStringList { "p3 T 16.35,271.35 L \"3.27\"", "p4 T 16.35,6.35 L \"3.28\"" }));
}

} // namespace

namespace {

TEST(Engine, SubReportInColumnsFillsDownThenAcross)
{
    auto lots = std::make_shared<Report>();
    lots->detail.height = 5;
    // Seven 20 mm columns, filled top to bottom before moving right.
    lots->detail.columns = 7;
    lots->detail.columnWidth = 20;
    lots->detail.dbText(QStringLiteral("dbLote"), QRectF(0, 0, 20, 5), QStringLiteral("LOTE"));
    MemoryRows rows({ QStringLiteral("LOTE") });
    for (int i = 1; i <= 10; ++i)
        rows.append({ QStringLiteral("L%1").arg(i) });
    lots->data = &rows;
    Report r;
    r.title.height = 10;
    r.title.label(QStringLiteral("lblLotes"), QRectF(0, 0, 40, 5), QStringLiteral("Identificação dos Lotes:"));
    // The 140 mm width holds all seven 20 mm columns.
    r.title.subReport(QStringLiteral("srLotes"), QRectF(0, 5, 140, 5), lots);
    r.title.label(QStringLiteral("lblDepois"), QRectF(0, 10, 40, 5), QStringLiteral("depois"));
    // Rows per column are ceil(10 / 7) = 2, so ten lots use ceil(10 / 2) = 5 columns. L9 starts
    // column 5 at x 6.35 + 4 × 20 = 86.35.
    const QStringList lines = generate(r, fixedTime()).dump();
    // ten lots in seven columns: two a column, five columns used
    EXPECT_EQ(grep(lines, QStringLiteral("\"L(1|2|3|9|10)\"")),
        (QStringList { "p1 T 6.35,11.35 L \"L1\"", "p1 T 6.35,16.35 L \"L2\"", "p1 T 26.35,11.35 L \"L3\"",
            "p1 T 86.35,11.35 L \"L9\"", "p1 T 86.35,16.35 L \"L10\"" }));
    // The sub-report is two rows high, 10 mm against its 5 mm design, so "depois" moves from 16.35
    // to 21.35.
    EXPECT_TRUE(lines.contains(QStringLiteral("p1 T 6.35,21.35 L \"depois\"")));
}

} // namespace

namespace {

TEST(Engine, LongInlineSubReportRunsOverManyPages)
{
    // a sub-report of 20,000 rows inside one band: split page by page
    auto child = std::make_shared<Report>();
    child->detail.height = 5;
    child->detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    // N runs from 1 to 20000, all in one group.
    auto rows = groupedRows(20000, 1 << 30, 1 << 30);
    child->data = rows.get();
    Report r;
    r.title.height = 5;
    r.title.subReport(QStringLiteral("srItens"), QRectF(0, 0, 100, 5), child);
    const Document d = generate(r, fixedTime());
    // 56 × 5 = 280 mm fits in 284.3 mm but 57 × 5 = 285 mm does not, so there are ceil(20000 / 56)
    // = 358 pages.
    EXPECT_EQ(d.pageCount(), (20000 + 55) / 56); // 284.3 mm: 56 rows of 5 mm a page
    // Row 20000 has index 19999, and 19999 % 56 = 7, so it prints at 6.35 + 35 = 41.35 on the last
    // page.
    const QStringList last = grep(d.dump(), QStringLiteral("\"20000\""));
    EXPECT_EQ(last,
        QStringList {
            QStringLiteral("p%1 T 6.35,%2 L \"20000\"").arg(d.pageCount()).arg(6.35 + 5 * (19999 % 56), 0, 'f', 2) });
}

} // namespace

namespace {

TEST(Engine, BarcodeTextCode39CannotCarryPrintsAsText)
{
    Report r;
    r.title.height = 20;
    // The text contains '#', which Code 39 cannot encode, so the engine is expected to print it as
    // text instead of bars.
    r.title.barcode(QStringLiteral("bcMotivo"), QRectF(0, 0, 64, 14), QString(), QStringLiteral("MDI#D.I.A."));
    const QString pdf = outputDir() + "/engine-barcode-text.pdf";
    writePdf(generate(r, fixedTime()), pdf);
    QProcess p;
    // With "-", pdftotext writes the extracted text to standard output. It must be on the PATH;
    // without it the output is empty and the check fails.
    p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    p.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String("MDI#D.I.A.")));
}

} // namespace
