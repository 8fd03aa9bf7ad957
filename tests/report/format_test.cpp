// Display masks in the module's pt-BR locale, and Code 39 bars.
#include "platform/report/Barcode.h"
#include "platform/report/Format.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace pistagem::report;

namespace {

// One table row: the value, the mask, whether a zero prints as blank, and the exact text expected
// in the pt-BR locale. Masks split on ';' into positive, negative and zero sections, so 0.0 under
// "0.00;(0.00);\"zero\"" prints the quoted literal.
struct MaskCase {
    QVariant value;
    const char* mask;
    bool blankWhenZero;
    const char* expected;
};

TEST(Format, MasksAsLayoutsWriteThem)
{
    // pt-BR groups thousands with '.' and uses ',' as the decimal mark, so 1234.5 under "#,0.00"
    // becomes "1.234,50". The rows also show that -0.001 under "0.00" rounds to "0,00" with no
    // sign, and that after "hh" the "mm" reads as minutes.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime dt(QDate(2026, 3, 7), QTime(8, 4, 9));
    const MaskCase cases[] = {
        { 1234.5, "#,0.00;-#,0.00", false, "1.234,50" },
        { -1234.5, "#,0.00;-#,0.00", false, "-1.234,50" },
        { 0.0, "#,0.00;-#,0.00", false, "0,00" },
        { 0.0, "#,0.00;-#,0.00", true, "" },
        { 1234567.0, ",0", false, "1.234.567" },
        { 12.0, ",0", false, "12" },
        { 0.5, "#.0", false, ",5" },
        { 2.0, "#.#", false, "2" },
        { 1234.5678, "#,0.000;-#,0.000", false, "1.234,568" },
        { 7.0, "0", false, "7" },
        { 7.6, "0", false, "8" },
        { 3.0, "0000", false, "0003" },
        { -0.001, "0.00", false, "0,00" },
        { 5.0, "0.00;(0.00);\"zero\"", false, "5,00" },
        { -5.0, "0.00;(0.00);\"zero\"", false, "(5,00)" },
        { 0.0, "0.00;(0.00);\"zero\"", false, "zero" },
        { 42, "", false, "42" },
        { 0, "", true, "" },
        { QVariant(QStringLiteral("0")), "", true, "" },
        { QVariant(QStringLiteral("AB")), "", true, "AB" },
        { QVariant(), "#,0.00", false, "" },
        { dt, "dd/mm/yyyy hh:nn", false, "07/03/2026 08:04" },
        { dt, "dd/mm/yyyy hh:nn:ss", false, "07/03/2026 08:04:09" },
        { dt, "dd/mm/yyyy", false, "07/03/2026" },
        { dt, "hh:mm", false, "08:04" },
        { dt, "d/m/yy", false, "7/3/26" },
        { dt, "", false, "07/03/2026 08:04:09" },
        { QVariant(QDate(2026, 1, 2)), "dd/mm/yyyy", false, "02/01/2026" },
    };
    // The mask and the value are streamed into the failure message so a failing row can be told
    // apart from the others.
    for (const MaskCase& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask), c.blankWhenZero, br), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value.toString().toStdString();
}

TEST(Barcode, Code39WidthFollowsTheRatio)
{
    // "*900000*": 8 characters of 6 narrow and 3 wide elements, 7 gaps
    EXPECT_EQ(code39Bars(QStringLiteral("900000"), 3).width, 8 * 15 + 7);
    // Ratio 2 makes a wide element two units: 6 + 3 × 2 = 12 units a character, over the same 8
    // characters and 7 gaps.
    EXPECT_EQ(code39Bars(QStringLiteral("900000"), 2).width, 8 * 12 + 7);
    // Each character yields 5 bars; its other 4 elements are spaces.
    EXPECT_EQ(code39Bars(QStringLiteral("S 0001"), 3).bars.size(), 8 * 5);
    // Lowercase letters and '#' are refused, as is an empty string.
    EXPECT_FALSE(code39Bars(QStringLiteral("a#b"), 3).ok());
    EXPECT_FALSE(code39Bars(QString(), 3).ok());
}

} // namespace
