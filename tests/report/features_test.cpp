// What report layouts rely on, each case a small report and its page model:
// minimum and maximum, blank when zero, lines, shapes and regions that
// stretch with their band, bands and fields changed by handlers, groups and
// sums inside sub-reports, a sub-report inside a sub-report, and a title on
// a page of its own.
#include "ReportFixture.h"

#include "platform/report/FilteredRows.h"
#include "platform/report/TextMetrics.h"

using namespace reporttest;

namespace {

// Formats millimetres with two decimals, as the dump does.
QString mm(double v)
{
    return QString::number(v, 'f', 2);
}

// Height of one line of the engine's default font (Arial 10).
double lh()
{
    // The expected dumps use this value, so they follow the metrics the platform's Arial gives.
    return lineHeightMm(QFont(QStringLiteral("Arial"), 10));
}

// A report with everything it reads kept alive.
struct Built {
    // A Report reads its data through pointers, so the row sources and child reports it uses must
    // live as long as it does. Built owns them together.
    std::unique_ptr<Report> report = std::make_unique<Report>();
    std::vector<std::shared_ptr<Report>> children;
    std::vector<std::unique_ptr<RowSource>> rows;

    // Takes the reference before moving ownership into rows. The object stays where it is on the
    // heap, so the reference remains valid. T must convert to RowSource.
    template <class T> T& keep(std::unique_ptr<T> r)
    {
        T& out = *r;
        rows.push_back(std::move(r));
        return out;
    }
    MemoryRows& memory(const QStringList& fields) { return keep(std::make_unique<MemoryRows>(fields)); }
    // The child is kept here and also returned, for the caller to pass to subReport.
    std::shared_ptr<Report> child()
    {
        children.push_back(std::make_shared<Report>());
        return children.back();
    }
};

// expected is a function so that lines using lh() are computed when the case runs.
struct FeatureCase {
    const char* name;
    std::function<void(Built&)> build;
    std::function<QStringList()> expected;
};

class Feature : public ::testing::TestWithParam<FeatureCase> { };

// Each case builds into a fresh Built whose members outlive the generate call.
TEST_P(Feature, PrintsAsLaidOut)
{
    Built b;
    GetParam().build(b);
    EXPECT_EQ(generate(*b.report, fixedTime()).dump(), GetParam().expected());
}

// Positive and negative sections; the dumps show comma decimals, as in "-2,50".
const char* const kMask = "#,0.00;-#,0.00";

void minAndMax(Built& b)
{
    Report& r = *b.report;
    MemoryRows& rows = b.memory({ "G", "V" });
    // Group 0 holds 3.0 and a null. The null is skipped, so both min and max are 3.
    rows.append({ 0, 3.0 });
    rows.append({ 0, QVariant() });
    // Group 1 mixes -2.5 with the integer 7.
    rows.append({ 1, -2.5 });
    rows.append({ 1, 7 });
    rows.append({ 2, QVariant() }); // a group with no value prints none
    r.data = &rows;
    Group& g = r.addGroup(QStringLiteral("grpG"), QStringLiteral("G"));
    g.footer.height = 5;
    g.footer.calc(
        QStringLiteral("minG"), QRectF(0, 0, 20, 5), CalcKind::Min, QStringLiteral("V"), QStringLiteral("grpG"), kMask);
    g.footer.calc(QStringLiteral("maxG"), QRectF(30, 0, 20, 5), CalcKind::Max, QStringLiteral("V"),
        QStringLiteral("grpG"), kMask);
    r.summary.height = 5;
    // An empty group name covers all rows, giving -2.5 and 7 at 21.35, after three 5 mm footers.
    r.summary.calc(QStringLiteral("minT"), QRectF(0, 0, 20, 5), CalcKind::Min, QStringLiteral("V"), QString(), kMask);
    r.summary.calc(QStringLiteral("maxT"), QRectF(30, 0, 20, 5), CalcKind::Max, QStringLiteral("V"), QString(), kMask);
}

void blankWhenZero(Built& b)
{
    Report& r = *b.report;
    MemoryRows& rows = b.memory({ "G", "V" });
    // Group 0 holds an integer zero and a double zero, summing to 0.
    rows.append({ 0, 0 });
    rows.append({ 0, 0.0 });
    rows.append({ 1, 2.5 });
    // A null prints nothing, even in the field without blankWhenZero, and adds nothing to the sum.
    rows.append({ 1, QVariant() });
    // numeric(2) columns arrive as 8-bit integers
    rows.append({ 2, QVariant::fromValue<qint8>(0) });
    rows.append({ 2, QVariant::fromValue<qint8>(3) });
    r.data = &rows;
    r.detail.height = 5;
    // The same field appears twice: blank when zero on the left, always printed on the right.
    r.detail.dbText(QStringLiteral("dbBranco"), QRectF(0, 0, 20, 5), QStringLiteral("V"), kMask).blankWhenZero = true;
    r.detail.dbText(QStringLiteral("dbZero"), QRectF(30, 0, 20, 5), QStringLiteral("V"), kMask);
    Group& g = r.addGroup(QStringLiteral("grpG"), QStringLiteral("G"));
    g.footer.height = 5;
    // The group sum is blank when zero as well, so group 0's footer leaves 16.35 empty.
    g.footer
        .calc(QStringLiteral("somaG"), QRectF(60, 0, 20, 5), CalcKind::Sum, QStringLiteral("V"), QStringLiteral("grpG"),
            kMask)
        .blankWhenZero
        = true;
}

// A memo of one line, then of four: the band grows by the memo's growth.
MemoryRows& memoRows(Built& b)
{
    MemoryRows& rows = b.memory({ "TEXTO" });
    rows.append({ QStringLiteral("a") });
    // Explicit newlines give four lines, so the growth is 4 × lh − 5 whatever the width.
    rows.append({ QStringLiteral("a\nb\nc\nd") });
    b.report->data = &rows;
    return rows;
}

void linesAndShapes(Built& b)
{
    memoRows(b);
    Band& d = b.report->detail;
    d.height = 10;
    d.memo(QStringLiteral("mmTexto"), QRectF(0, 0, 40, 5), QStringLiteral("TEXTO"));
    // stretch makes the frame and the line at x 80 grow with the band; the line at x 85 has no
    // stretch.
    d.shape(QStringLiteral("shpMoldura"), QRectF(45, 0, 30, 10)).stretch = true;
    d.line(QStringLiteral("lnDivisao"), QRectF(80, 0, 0, 10)).stretch = true;
    d.line(QStringLiteral("lnFixa"), QRectF(85, 0, 0, 10));
    d.line(QStringLiteral("lnBase"), QRectF(0, 9.5, 100, 0));
}

QStringList linesAndShapesDump()
{
    // Row 2 starts 10 mm below the 6.35 top, after row 1's unchanged band.
    const double g = 4 * lh() - 5; // the second row's growth
    const double y2 = 16.35;
    QStringList out { "p1 T 6.35,6.35 L \"a\"", "p1 R 51.35,6.35 30.00,10.00", "p1 L 86.35,6.35 0.00,10.00",
        "p1 L 91.35,6.35 0.00,10.00", "p1 L 6.35,15.85 100.00,0.00" };
    for (int i = 0; i < 4; ++i)
        out << QStringLiteral("p1 T 6.35,%1 L \"%2\"").arg(mm(y2 + i * lh())).arg(QChar('a' + i));
    // the frame and the dividing line stretch to the band's new bottom; the
    // fixed line keeps its length and the base line moves down
    out << QStringLiteral("p1 R 51.35,%1 30.00,%2").arg(mm(y2), mm(10 + g))
        << QStringLiteral("p1 L 86.35,%1 0.00,%2").arg(mm(y2), mm(10 + g))
        << QStringLiteral("p1 L 91.35,%1 0.00,10.00").arg(mm(y2))
        << QStringLiteral("p1 L 6.35,%1 100.00,0.00").arg(mm(y2 + 9.5 + g));
    return out;
}

void regionStretch(Built& b)
{
    Report& r = *b.report;
    r.title.height = 20;
    // A stretching region grows with the memo it holds.
    Element& reg = r.title.region(QStringLiteral("rgObs"), QRectF(10, 0, 80, 10));
    reg.stretch = true;
    reg.penWidth = 0.2;
    // With no field, the memo prints its own text, here three lines.
    Element& memo = r.title.memo(QStringLiteral("mmObs"), QRectF(2, 2, 70, 5), QString());
    memo.text = QStringLiteral("um\ndois\ntrês");
    memo.region = reg.name;
    r.title.label(QStringLiteral("lblLado"), QRectF(100, 0, 30, 5), QStringLiteral("ao lado"));
    // Below the region, so it moves down by g; the label beside it stays at 6.35.
    r.title.label(QStringLiteral("lblAbaixo"), QRectF(0, 12, 30, 5), QStringLiteral("abaixo"));
}

QStringList regionStretchDump()
{
    const double g = 3 * lh() - 5;
    // The region sits 10 mm in from 6.35 and is 10 + g high.
    QStringList out { QStringLiteral("p1 R 16.35,6.35 80.00,%1").arg(mm(10 + g)) };
    const char* lines[] = { "um", "dois", "três" };
    for (int i = 0; i < 3; ++i)
        out << QStringLiteral("p1 T 18.35,%1 L \"%2\"").arg(mm(8.35 + i * lh())).arg(QString::fromUtf8(lines[i]));
    out << "p1 T 106.35,6.35 L \"ao lado\"" << QStringLiteral("p1 T 6.35,%1 L \"abaixo\"").arg(mm(18.35 + g));
    return out;
}

void bandChangedByHandler(Built& b)
{
    Report& r = *b.report;
    MemoryRows& rows = b.memory({ "N" });
    for (int i = 1; i <= 4; ++i)
        rows.append({ i });
    r.data = &rows;
    r.detail.height = 5;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 10, 5), QStringLiteral("N"));
    // Runs per row. Setting visible and height every time gives each row values from its own N.
    r.detail.beforePrint = [](PrintContext& c) {
        const int n = c.value(QStringLiteral("N")).toInt();
        // Row 2 is hidden and takes no room. Row 3 is 15 mm, so row 4 lands at 11.35 + 15 = 26.35.
        c.band()->visible = n != 2;
        c.band()->height = n == 3 ? 15 : 5;
    };
    r.summary.height = 5;
    r.summary.label(QStringLiteral("lblFim"), QRectF(0, 0, 10, 5), QStringLiteral("fim"));
    // The page footer sits at the page bottom: 6.35 + 284.3 − 5 = 285.65.
    r.pageFooter.height = 5;
    r.pageFooter.label(QStringLiteral("lblRodape"), QRectF(0, 0, 20, 5), QStringLiteral("rodapé"));
}

void fieldSwitchedByHandler(Built& b)
{
    Report& r = *b.report;
    MemoryRows& rows = b.memory({ "TIPO", "PESO", "UNIDADES" });
    rows.append({ QStringLiteral("P"), 10.5, 1 });
    rows.append({ QStringLiteral("U"), 2.0, 7 });
    rows.append({ QStringLiteral("P"), 3.25, 9 });
    r.data = &rows;
    r.detail.height = 5;
    Element& qt = r.detail.dbText(QStringLiteral("dbQtde"), QRectF(0, 0, 20, 5), QStringLiteral("PESO"));
    // weighed items print their weight, counted ones their units
    qt.onPrint = [&qt](PrintContext& c) {
        const bool units = c.value(QStringLiteral("TIPO")).toString() == QLatin1String("U");
        qt.field = units ? QStringLiteral("UNIDADES") : QStringLiteral("PESO");
        // The unit format appends a literal "un", so 7 prints as "7 un".
        qt.format = units ? QStringLiteral("0 \"un\"") : QString::fromLatin1(kMask);
    };
}

// Rows G1, N, VALOR in a sub-report with a group, its sums and a total.
void groupsInSubReport(Built& b)
{
    auto child = b.child();
    MemoryRows& rows = b.memory({ "G1", "N", "VALOR" });
    // G1 is 0 for N 1-3 and 1 for N 4-6, giving sums of 9 and 22.5 and a total of 31.5.
    for (int i = 0; i < 6; ++i)
        rows.append({ i / 3, i + 1, 1.5 * (i + 1) });
    child->data = &rows;
    Group& g = child->addGroup(QStringLiteral("grpG1"), QStringLiteral("G1"));
    g.header.height = 5;
    g.header.dbText(
        QStringLiteral("dbGrupo"), QRectF(0, 0, 30, 5), QStringLiteral("G1"), QStringLiteral("\"Grupo \"0"));
    child->detail.height = 5;
    child->detail.dbText(QStringLiteral("dbN"), QRectF(10, 0, 10, 5), QStringLiteral("N"));
    g.footer.height = 5;
    g.footer.calc(QStringLiteral("somaG1"), QRectF(30, 0, 20, 5), CalcKind::Sum, QStringLiteral("VALOR"),
        QStringLiteral("grpG1"), kMask);
    g.footer.calc(QStringLiteral("qtdeG1"), QRectF(60, 0, 10, 5), CalcKind::Count, QString(), QStringLiteral("grpG1"));
    child->summary.height = 5;
    child->summary.calc(
        QStringLiteral("somaTotal"), QRectF(30, 0, 20, 5), CalcKind::Sum, QStringLiteral("VALOR"), QString(), kMask);
    Report& r = *b.report;
    r.title.height = 10;
    r.title.label(QStringLiteral("lblAntes"), QRectF(0, 0, 30, 5), QStringLiteral("antes"));
    // Prints its own group headers, footers and summary inside the title. It grows by 55 − 5 = 50
    // mm, so the title ends at 6.35 + 10 + 50 = 66.35.
    r.title.subReport(QStringLiteral("srValores"), QRectF(0, 5, 100, 5), child);
    r.summary.height = 5;
    r.summary.label(QStringLiteral("lblDepois"), QRectF(0, 0, 30, 5), QStringLiteral("depois"));
}

// Chambers, their lots, and the animals of each lot: three levels, the two
// inner ones fed from rows already read.
void subReportInSubReport(Built& b)
{
    MemoryRows& lots = b.memory({ "CAMARA", "LOTE" });
    lots.append({ 1, QStringLiteral("L1") });
    // Lots arrive out of chamber order, and chamber 1 still lists L1 then L2 in source order.
    lots.append({ 2, QStringLiteral("L3") });
    lots.append({ 1, QStringLiteral("L2") });
    MemoryRows& animals = b.memory({ "LOTE", "ANIMAL" });
    animals.append({ QStringLiteral("L1"), QStringLiteral("a") });
    animals.append({ QStringLiteral("L2"), QStringLiteral("c") });
    animals.append({ QStringLiteral("L1"), QStringLiteral("b") });
    // Each filter shows the source rows whose named field equals the key last given to setKey.
    auto& lotsOf = b.keep(std::make_unique<FilteredRows>(lots, QStringLiteral("CAMARA")));
    auto& animalsOf = b.keep(std::make_unique<FilteredRows>(animals, QStringLiteral("LOTE")));

    auto animalList = b.child();
    animalList->data = &animalsOf;
    animalList->detail.height = 5;
    animalList->detail.dbText(QStringLiteral("dbAnimal"), QRectF(0, 0, 20, 5), QStringLiteral("ANIMAL"));
    auto lotList = b.child();
    lotList->data = &lotsOf;
    lotList->detail.height = 10;
    lotList->detail.dbText(QStringLiteral("dbLote"), QRectF(0, 0, 20, 5), QStringLiteral("LOTE"));
    // Before each lot band, the animal list is keyed to that lot.
    lotList->detail.subReport(QStringLiteral("srAnimais"), QRectF(10, 5, 60, 5), animalList).reopen
        = [&animalsOf](PrintContext& c) { animalsOf.setKey(c.value(QStringLiteral("LOTE"))); };

    Report& r = *b.report;
    MemoryRows& chambers = b.memory({ "CAMARA" });
    chambers.append({ 1 });
    chambers.append({ 2 });
    r.data = &chambers;
    r.detail.height = 10;
    r.detail.dbText(QStringLiteral("dbCamara"), QRectF(0, 0, 20, 5), QStringLiteral("CAMARA"));
    // Before each chamber band, the lot list is keyed to that chamber; the nested lot bands then
    // rekey the animals.
    r.detail.subReport(QStringLiteral("srLotes"), QRectF(10, 5, 80, 5), lotList).reopen
        = [&lotsOf](PrintContext& c) { lotsOf.setKey(c.value(QStringLiteral("CAMARA"))); };
    r.summary.height = 5;
    r.summary.label(QStringLiteral("lblFim"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));
}

void titleOnItsOwnPage(Built& b, bool titleShown)
{
    Report& r = *b.report;
    listLayout(r);
    MemoryRows& rows = b.memory({ "N" });
    rows.append({ 1 });
    rows.append({ 2 });
    r.data = &rows;
    r.title.height = 10;
    // newPage puts the title on a page of its own. The rows start on page 2, and the page count
    // includes the title page.
    r.title.newPage = true;
    r.title.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 50, 5), QStringLiteral("Título"));
    // Hiding the title from its handler also drops the page that newPage would give it.
    if (!titleShown)
        r.title.beforePrint = [](PrintContext& c) { c.band()->visible = false; };
}

// The name generator turns each case's name field into its test name.
INSTANTIATE_TEST_SUITE_P(Engine, Feature,
    ::testing::Values(FeatureCase { "MinAndMaxPerGroupAndReport", minAndMax,
                          [] {
                              return QStringList { "p1 T 6.35,6.35 L \"3,00\"", "p1 T 36.35,6.35 L \"3,00\"",
                                  "p1 T 6.35,11.35 L \"-2,50\"", "p1 T 36.35,11.35 L \"7,00\"",
                                  // group 2 (only nulls) prints blank at 16.35
                                  "p1 T 6.35,21.35 L \"-2,50\"", "p1 T 36.35,21.35 L \"7,00\"" };
                          } },
        FeatureCase { "BlankWhenZero", blankWhenZero,
            [] {
                return QStringList { "p1 T 36.35,6.35 L \"0,00\"", "p1 T 36.35,11.35 L \"0,00\"",
                    // group 0 sums to zero: blank at 16.35
                    "p1 T 6.35,21.35 L \"2,50\"", "p1 T 36.35,21.35 L \"2,50\"", "p1 T 66.35,31.35 L \"2,50\"",
                    "p1 T 36.35,36.35 L \"0,00\"", "p1 T 6.35,41.35 L \"3,00\"", "p1 T 36.35,41.35 L \"3,00\"",
                    "p1 T 66.35,46.35 L \"3,00\"" };
            } },
        FeatureCase { "LinesAndShapesStretchWithTheirBand", linesAndShapes, linesAndShapesDump },
        FeatureCase { "RegionStretchesWithWhatItHolds", regionStretch, regionStretchDump },
        FeatureCase { "BandHiddenAndResizedByItsHandler", bandChangedByHandler,
            [] {
                return QStringList { "p1 T 6.35,6.35 L \"1\"", "p1 T 6.35,11.35 L \"3\"", "p1 T 6.35,26.35 L \"4\"",
                    "p1 T 6.35,31.35 L \"fim\"", "p1 T 6.35,285.65 L \"rodapé\"" };
            } },
        FeatureCase { "FieldSwitchedByAHandler", fieldSwitchedByHandler,
            [] {
                return QStringList { "p1 T 6.35,6.35 L \"10,50\"", "p1 T 6.35,11.35 L \"7 un\"",
                    "p1 T 6.35,16.35 L \"3,25\"" };
            } },
        FeatureCase { "GroupsAndSumsInsideASubReport", groupsInSubReport,
            [] {
                return QStringList { "p1 T 6.35,6.35 L \"antes\"", "p1 T 6.35,11.35 L \"Grupo 0\"",
                    "p1 T 16.35,16.35 L \"1\"", "p1 T 16.35,21.35 L \"2\"", "p1 T 16.35,26.35 L \"3\"",
                    "p1 T 36.35,31.35 L \"9,00\"", "p1 T 66.35,31.35 L \"3\"", "p1 T 6.35,36.35 L \"Grupo 1\"",
                    "p1 T 16.35,41.35 L \"4\"", "p1 T 16.35,46.35 L \"5\"", "p1 T 16.35,51.35 L \"6\"",
                    "p1 T 36.35,56.35 L \"22,50\"", "p1 T 66.35,56.35 L \"3\"", "p1 T 36.35,61.35 L \"31,50\"",
                    "p1 T 6.35,66.35 L \"depois\"" };
            } },
        FeatureCase { "SubReportInsideASubReport", subReportInSubReport,
            [] {
                // L1 has two animals, so its 10 mm band grows by 5 and L2 starts at 26.35. Chamber
                // 1's band ends at 36.35, and chamber 2's band ends at 51.35.
                return QStringList { "p1 T 6.35,6.35 L \"1\"", "p1 T 16.35,11.35 L \"L1\"", "p1 T 26.35,16.35 L \"a\"",
                    "p1 T 26.35,21.35 L \"b\"", "p1 T 16.35,26.35 L \"L2\"", "p1 T 26.35,31.35 L \"c\"",
                    "p1 T 6.35,36.35 L \"2\"", "p1 T 16.35,41.35 L \"L3\"",
                    // lot L3 has no animals: its band keeps its design height
                    "p1 T 6.35,51.35 L \"fim\"" };
            } },
        FeatureCase { "TitleOnAPageOfItsOwn", [](Built& b) { titleOnItsOwnPage(b, true); },
            [] {
                // The footer text sits at 6.35 + 284.3 − 10 + 2 = 282.65 down and 150 mm across.
                return QStringList { "p1 T 6.35,6.35 L \"CAB\"", "p1 T 6.35,16.35 L \"Título\"",
                    "p1 T 156.35,282.65 R \"Pag.: 1 de 2\"", "p2 T 6.35,6.35 L \"CAB\"", "p2 T 6.35,16.35 L \"1\"",
                    "p2 T 6.35,21.35 L \"2\"", "p2 T 156.35,282.65 R \"Pag.: 2 de 2\"" };
            } },
        FeatureCase { "HiddenTitleTakesNoPage", [](Built& b) { titleOnItsOwnPage(b, false); },
            [] {
                return QStringList { "p1 T 6.35,6.35 L \"CAB\"", "p1 T 6.35,16.35 L \"1\"", "p1 T 6.35,21.35 L \"2\"",
                    "p1 T 156.35,282.65 R \"Pag.: 1 de 1\"" };
            } }),
    [](const ::testing::TestParamInfo<FeatureCase>& i) { return std::string(i.param.name); });

} // namespace
