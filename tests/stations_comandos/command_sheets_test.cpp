// The four command sheets from the test lists: what they print, and every
// barcode read back by a barcode reader from the PDF.
#include "SheetScan.h"
#include "testkit/TestDatabase.h"

#include "platform/report/Engine.h"
#include "platform/report/PdfWriter.h"
#include "stations/comandos/CommandSheets.h"

using namespace pistagem;
using namespace pistagem::stations;
using namespace sheettest;

namespace {

// The name labels the PDF file and the test. The barcodes can be given in any order, because the
// test sorts them before comparing.
struct SheetCase {
    const char* name;
    CommandSheet sheet;
    QStringList barcodes;
};

class CommandSheets : public ::testing::TestWithParam<SheetCase> { };

// The check runs in three steps. The sheet's barcodes are first compared in the page model, then
// the PDF is written, and finally the rasterised pages are scanned with zbarimg, so a barcode that
// draws but does not scan still fails.
TEST_P(CommandSheets, PrintedAndReadBack)
{
    const SheetCase& c = GetParam();
    testkit::TestDatabase db;
    auto conn = db.connect();
    CommandSheetLists lists;
    // The Shortcuts sheet is opened with a null connection. Every other sheet reads its lists from
    // the test database.
    lists.openFor(c.sheet, c.sheet == CommandSheet::Shortcuts ? nullptr : conn.get());
    auto report = buildCommandSheet(c.sheet, lists);
    const report::Document doc = report::generate(*report);
    // Both barcodesOf and scanPdf return sorted lists, so the expected list is sorted too.
    QStringList expected = c.barcodes;
    expected.sort();
    EXPECT_EQ(barcodesOf(doc), expected);
    // For example, the "reasons" case writes command-sheet-reasons.pdf in the test output folder.
    const QString pdf = outputDir() + QStringLiteral("/command-sheet-%1.pdf").arg(QString::fromLatin1(c.name));
    report::writePdf(doc, pdf);
    EXPECT_EQ(scanPdf(pdf), expected);
    // every page ends with the confirm barcode
    for (const auto& page : doc.pages) {
        // The confirm code 900000 must be found on each page on its own, not just once in the
        // document.
        bool confirm = false;
        for (const auto& it : page.items)
            confirm = confirm || (it.kind == report::PageItem::Barcode && it.text == QLatin1String("900000"));
        EXPECT_TRUE(confirm);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, CommandSheets,
    ::testing::Values(
        // the inactive reason TB is left out; HM has no ATIVO and prints
        SheetCase { "reasons", CommandSheet::Reasons, { "MDAB", "MDCT", "MDHM", "900000" } },
        SheetCase { "sex-age-breed", CommandSheet::SexAgeBreed,
            { "S 0001", "S 0002", "I 0001", "I 0003", "R 0001", "R 0025", "900000" } },
        SheetCase { "classification-codes", CommandSheet::ClassificationCodes,
            { "1 0001", "1 0012", "2 0002", "4 0003", "3 0001", "3 0007", "900000" } },
        SheetCase { "shortcuts", CommandSheet::Shortcuts, { "F2", "F3", "F4", "F5", "F6", "F7", "F8", "900000" } }),
    [](const ::testing::TestParamInfo<SheetCase>& i) {
        // Hyphens are removed to make the test name, so "sex-age-breed" becomes "sexagebreed",
        // because gtest parameter names take only letters, digits and underscores.
        return QString::fromLatin1(i.param.name).remove(QLatin1Char('-')).toStdString();
    });

// Dump lines read as page, item kind (T text, B barcode), x,y in mm, then the rest. Each heading x
// is the 6.35 margin plus its offset, for example 6.35 + 48.9 = 55.25 and 6.35 + 149.2 = 155.55.
TEST(CommandSheetLayout, ListsStandInTheirColumns)
{
    testkit::TestDatabase db;
    auto conn = db.connect();
    CommandSheetLists lists;
    lists.openFor(CommandSheet::ClassificationCodes, conn.get());
    auto report = buildCommandSheet(CommandSheet::ClassificationCodes, lists);
    const QStringList lines = report::generate(*report).dump();
    // headings at 0, 48.9, 98.4 and 149.2 mm from the margin
    for (const char* l : { "p1 T 6.35,6.35 L \"Gênero\"", "p1 T 55.25,6.35 L \"Destino\"",
             "p1 T 104.75,6.35 L \"Tipificação\"", "p1 T 155.55,6.35 L \"Qualidade\"" })
        EXPECT_TRUE(lines.contains(QString::fromUtf8(l))) << l;
    // quality 7 under "Qualidade"
    EXPECT_EQ(lines.filter(QStringLiteral("\"3 0007\"")).size(), 1);
    // The quality barcode starts at x 155.55, the same x as the "Qualidade" heading, which places
    // it in that column.
    EXPECT_TRUE(lines.filter(QStringLiteral("\"3 0007\"")).first().startsWith(QLatin1String("p1 B 155.55,")));

    // The same lists object is opened again for another sheet. All three reason barcodes fall in
    // the first column at x 6.35, stacked 36.2 mm apart (23.35, 59.55, 95.75), each 64 by 14 mm.
    lists.openFor(CommandSheet::Reasons, conn.get());
    auto reasons = buildCommandSheet(CommandSheet::Reasons, lists);
    const QStringList r = report::generate(*reasons).dump();
    // newspaper columns at 6.35, 72.15 and 137.95 mm
    EXPECT_EQ(r.filter(QStringLiteral(" B ")).filter(QStringLiteral("MD")),
        (QStringList { "p1 B 6.35,23.35 64.00,14.00 \"MDAB\"", "p1 B 6.35,59.55 64.00,14.00 \"MDCT\"",
            "p1 B 6.35,95.75 64.00,14.00 \"MDHM\"" }));
}

TEST(CommandSheetLayout, ShortcutSheetNeedsNoDatabase)
{
    CommandSheetLists lists;
    lists.openFor(CommandSheet::Shortcuts, nullptr);
    auto report = buildCommandSheet(CommandSheet::Shortcuts, lists);
    const QStringList lines = report::generate(*report).dump();
    EXPECT_TRUE(lines.contains(QStringLiteral("p1 T 6.35,6.35 L \"Atalhos\"")));
    // The F8 shortcut prints its label as text at 118.25,65.35. That label comes from the sheet
    // itself and not from any database row.
    EXPECT_TRUE(lines.contains(QString::fromUtf8("p1 T 118.25,65.35 L \"F8 - Desclassificação Manual\"")));
}

} // namespace
