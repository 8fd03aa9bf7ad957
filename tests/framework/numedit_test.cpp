/*
 * Tests TNumEdit, a numeric line edit, under both a pt-BR and a C module locale. useLocale
 * switches ModuleLocale, and LocaleGuard puts pt-BR back at scope end, so a test can change the
 * locale freely. A parameterised table types keys into an edit with a given decimal count,
 * starting text and caret, then checks the text, the caret and the number of keyRefused signals.
 * Other tests cover text-to-value conversion, the painted group separators, normalising on focus
 * entry and the min/max check on leaving.
 */
#include "platform/base/Locale.h"
#include "platform/ui/TNumEdit.h"
#include "testkit/WidgetTest.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using pistagem::ModuleLocale;
using pistagem::ui::TNumEdit;

namespace {

enum class Loc { PtBR, C };

void useLocale(Loc l)
{
    ModuleLocale::set(l == Loc::PtBR ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c());
}

// Restores pt-BR even when an assertion ends the test early, since the destructor runs on any
// scope exit.
struct LocaleGuard {
    ~LocaleGuard() { useLocale(Loc::PtBR); }
};

// A window with the box and a second edit to move the focus to.
struct Box {
    QWidget window;
    TNumEdit* edit;
    QLineEdit* other;
    Box()
    {
        auto* l = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("edValor"));
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("edOutro"));
        l->addWidget(edit);
        l->addWidget(other);
    }
};

// One typing scenario; `refused` is how many keyRefused signals the keys raise.
struct KeyCase {
    const char* name;
    Loc locale;
    int decimals;
    const char* start;
    int cursor; // -1: the whole text selected
    const char* keys; // '\b' is backspace
    const char* text;
    int cursorAfter; // -1: not checked
    int refused;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumEditKeys : public ::testing::TestWithParam<KeyCase> { };

TEST_P(NumEditKeys, TypesAsTheBoxAllows)
{
    const KeyCase& c = GetParam();
    LocaleGuard restore;
    useLocale(c.locale);
    Box box;
    ASSERT_TRUE(testkit::showActive(&box.window));
    box.edit->setDecimals(c.decimals);
    box.edit->setFocus();
    box.edit->setText(QString::fromUtf8(c.start));
    if (c.cursor < 0)
        box.edit->selectAll();
    else
        box.edit->setCursorPosition(c.cursor);
    // The spy starts after setText and the caret setup, so only the typed keys are counted.
    QSignalSpy refusals(box.edit, &TNumEdit::keyRefused);
    for (const char* k = c.keys; *k; ++k) {
        if (*k == '\b')
            QTest::keyClick(box.edit, Qt::Key_Backspace);
        else
            QTest::keyClick(box.edit, *k);
    }
    EXPECT_EQ(box.edit->text(), QString::fromUtf8(c.text));
    if (c.cursorAfter >= 0) {
        EXPECT_EQ(box.edit->cursorPosition(), c.cursorAfter);
    }
    EXPECT_EQ(refusals.count(), c.refused);
}

// Worked example, DigitAfterSeparatorShiftsTheDecimals: '3,45' with its 2 decimals full and the
// caret at 2, typing 9 gives '3,94' with the caret at 3, and the last decimal is dropped; at the
// end of full decimals the same digit is refused instead.
INSTANTIATE_TEST_SUITE_P(Table, NumEditKeys,
    ::testing::Values(
        // sign
        KeyCase { "MinusOnPositiveKeepsCaretAfterSameDigit", Loc::PtBR, 2, "12,50", 2, "-", "-12,50", 3, 0 },
        KeyCase { "MinusAgainRemovesTheSign", Loc::PtBR, 2, "-12,50", 3, "-", "12,50", 2, 0 },
        KeyCase { "MinusOnZeroChangesNothing", Loc::PtBR, 2, "0,00", 1, "-", "0,00", 1, 0 },
        KeyCase { "MinusOverWholeSelectionIsTyped", Loc::PtBR, 2, "12,50", -1, "-", "-", -1, 0 },
        KeyCase { "NothingBeforeTheSign", Loc::PtBR, 2, "-12,00", 0, "5", "-12,00", 0, 1 },
        KeyCase { "MinusInCLocale", Loc::C, 2, "7.25", 4, "-", "-7.25", 5, 0 },
        // decimals limit
        KeyCase { "DigitAfterFullDecimalsAtEndBeeps", Loc::PtBR, 2, "3,45", 4, "6", "3,45", 4, 1 },
        KeyCase { "DigitAfterSeparatorShiftsTheDecimals", Loc::PtBR, 2, "3,45", 2, "9", "3,94", 3, 0 },
        KeyCase { "DigitBetweenTheDecimalsDropsTheLast", Loc::PtBR, 2, "3,45", 3, "9", "3,49", 4, 0 },
        KeyCase { "BackspaceAtEndOfFullDecimals", Loc::PtBR, 2, "3,45", 4, "\b", "3,4", 3, 0 },
        KeyCase { "ThreeDecimalsInCLocale", Loc::C, 3, "1.234", 5, "5", "1.234", 5, 1 },
        // separators
        KeyCase { "SeparatorRefusedWithoutDecimals", Loc::PtBR, 0, "12", 2, ",", "12", 2, 1 },
        KeyCase { "PointBecomesCommaInPtBR", Loc::PtBR, 2, "12", 2, ".", "12,", 3, 0 },
        KeyCase { "CommaBecomesPointInC", Loc::C, 2, "12", 2, ",", "12.", 3, 0 },
        KeyCase { "SecondSeparatorJumpsAfterTheFirst", Loc::PtBR, 2, "12,5", 1, ",", "12,5", 3, 0 },
        KeyCase { "SeparatorCutsDigitsBeyondTheDecimals", Loc::PtBR, 2, "12345", 1, ",", "1,23", 2, 0 },
        KeyCase { "TypedNumberWithDecimals", Loc::PtBR, 2, "0,00", -1, "1234,5", "1234,5", 6, 0 },
        KeyCase { "TypedNumberInC", Loc::C, 2, "0.00", -1, "99.999", "99.99", 5, 1 },
        // other keys
        KeyCase { "LettersAndBlanksBeep", Loc::PtBR, 2, "12", 2, "a b", "12", 2, 3 }));

// Per the cases, characters that are not digits are skipped, and only the first decimal separator
// of the locale counts. The other separator is ignored as a group mark, and '-' counts only at the
// start. An empty text or a lone '-' gives 0.
TEST(NumEdit, ReadsTheTextAsTheBoxConvertsIt)
{
    LocaleGuard restore;
    struct {
        Loc locale;
        const char* text;
        double value;
    } cases[] = {
        { Loc::PtBR, "-1.234,56", -1234.56 },
        { Loc::PtBR, "12a3", 123 },
        { Loc::PtBR, "-", 0 },
        { Loc::PtBR, "", 0 },
        { Loc::PtBR, "1,2,3", 1.23 },
        { Loc::C, "-1,234.56", -1234.56 },
        { Loc::C, "1.2.3", 1.23 },
        { Loc::C, "a-5", 5 },
    };
    for (const auto& c : cases) {
        useLocale(c.locale);
        EXPECT_DOUBLE_EQ(TNumEdit::ConverteTextoValor(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(NumEdit, ShowsSeparatorsOnlyWithoutFocus)
{
    LocaleGuard restore;
    for (Loc l : { Loc::PtBR, Loc::C }) {
        useLocale(l);
        Box box;
        ASSERT_TRUE(testkit::showActive(&box.window));
        // text() holds the plain value with the default two decimals, and paintedText() adds the
        // locale's group separators until setShowSeparator(false).
        box.edit->setValue(1234567.8);
        const bool pt = l == Loc::PtBR;
        EXPECT_EQ(box.edit->text(), pt ? "1234567,80" : "1234567.80");
        EXPECT_EQ(box.edit->paintedText(), pt ? "1.234.567,80" : "1,234,567.80");
        box.edit->setShowSeparator(false);
        EXPECT_EQ(box.edit->paintedText(), pt ? "1234567,80" : "1234567.80");
        box.edit->setValue(0);
        EXPECT_EQ(box.edit->text(), pt ? "0,00" : "0.00");
        box.edit->setDecimals(0);
        box.edit->setValue(-3.6);
        // With no decimals, -3.6 rounds to -4.
        EXPECT_EQ(box.edit->text(), "-4");
    }
}

TEST(NumEdit, EnteringNormalisesTheTextAndSelectsIt)
{
    Box box;
    ASSERT_TRUE(testkit::showActive(&box.window));
    box.other->setFocus();
    // Set while another widget has the focus; entering the edit drops the group mark, pads to two
    // decimals and selects everything.
    box.edit->setText(QStringLiteral("1.234,5"));
    box.edit->setFocus();
    EXPECT_EQ(box.edit->text(), "1234,50");
    EXPECT_EQ(box.edit->selectedText(), "1234,50");
}

TEST(NumEdit, OutOfRangeKeepsTheFocusUntilCorrected)
{
    LocaleGuard restore;
    for (Loc l : { Loc::PtBR, Loc::C }) {
        useLocale(l);
        Box box;
        ASSERT_TRUE(testkit::showActive(&box.window));
        box.edit->setMinValue(0);
        box.edit->setMaxValue(100);
        int outOfRange = 0;
        // Called once per refused value; `exited` fires only when the focus really leaves.
        box.edit->OnOutOfRange = [&](TNumEdit*) { ++outOfRange; };
        QSignalSpy exits(box.edit, &TNumEdit::exited);

        // typed values, with the locale's own separator
        const QString sep = l == Loc::PtBR ? QStringLiteral(",") : QStringLiteral(".");
        // 150 with a fraction of 5 is above the maximum and -1 below the minimum; each keeps the
        // focus with the whole text selected.
        for (const QString& bad : { QStringLiteral("150") + sep + QStringLiteral("5"), QStringLiteral("-1") }) {
            box.edit->setFocus();
            box.edit->selectAll();
            QTest::keyClicks(box.edit, bad);
            box.other->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(box.edit->hasFocus()) << bad.toStdString();
            EXPECT_EQ(box.edit->selectedText(), box.edit->text());
        }
        EXPECT_EQ(outOfRange, 2);
        EXPECT_EQ(exits.count(), 0);

        box.edit->selectAll();
        QTest::keyClicks(box.edit, QStringLiteral("99") + sep + QStringLiteral("99"));
        box.other->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(box.other->hasFocus());
        EXPECT_EQ(exits.count(), 1);
        // 99.99 is in range, so the focus leaves, exited fires once and Value() reads 99.99.
        EXPECT_DOUBLE_EQ(box.edit->Value(), 99.99);

        // both limits 0: no range
        box.edit->setMaxValue(0);
        box.edit->setFocus();
        box.edit->setValue(-99999);
        box.other->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(box.other->hasFocus());
    }
}

} // namespace
