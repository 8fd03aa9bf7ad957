/*
 * Tests TmqDBEdit, an edit bound to a dataset field that can check CPF and CNPJ numbers and limit
 * typing to numbers. A table test calls the static ValidaCPF and ValidaCNPJ directly. The widget
 * tests build a window holding the edit, bound to DOCUMENTO of a local dataset in insert, and a
 * second line edit. Moving the focus to that second edit with a Tab reason makes the edit validate
 * on leaving. Invalid numbers are reported through Prompter, whose answerer the test replaces and
 * then resets.
 */
#include "framework/TmqDBEdit.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "testkit/WidgetTest.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pistagem;
using pistagem::framework::TmqDBEdit;
using pistagem::ui::Prompter;

namespace {

TEST(TaxpayerNumber, CheckDigitsAsTheFederalRevenueComputesThem)
{
    // Per the cases, '.' and '-' are ignored, and so are blanks in a CPF. Empty or
    // punctuation-only text counts as valid, while a wrong digit count or any letter makes the
    // number invalid.
    struct {
        TmqDBEdit::TTipo kind;
        const char* text;
        bool valid;
    } cases[] = {
        { TmqDBEdit::Cpf, "111.444.777-35", true },
        { TmqDBEdit::Cpf, "11144477735", true },
        { TmqDBEdit::Cpf, " 111 444 777 35 ", true },
        { TmqDBEdit::Cpf, "111.444.777-36", false },
        { TmqDBEdit::Cpf, "111.444.777-53", false },
        { TmqDBEdit::Cpf, "123.456.789", false }, // nine digits
        { TmqDBEdit::Cpf, "529.982.247-25", true },
        { TmqDBEdit::Cpf, "000.000.000-00", true }, // one repeated digit is not refused for it
        { TmqDBEdit::Cpf, "", true },
        { TmqDBEdit::Cpf, "..- ", true }, // punctuation only
        { TmqDBEdit::Cpf, "111.444.777-3a", false }, // a letter anywhere
        { TmqDBEdit::Cpf, "111/444.777-35", false }, // "/" belongs to the CNPJ only
        { TmqDBEdit::Cnpj, "11.222.333/0001-81", true },
        { TmqDBEdit::Cnpj, "11222333000181", true },
        { TmqDBEdit::Cnpj, "11.222.333/0001-82", false },
        { TmqDBEdit::Cnpj, "11.222.333/0001-18", false },
        { TmqDBEdit::Cnpj, "11.222.333/0001", false }, // twelve digits
        { TmqDBEdit::Cnpj, "", true },
        { TmqDBEdit::Cnpj, "./-", true },
        { TmqDBEdit::Cnpj, "11.222.333/0001-8x", false },
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        const bool got
            = c.kind == TmqDBEdit::Cpf ? TmqDBEdit::Tmelquior::ValidaCPF(t) : TmqDBEdit::Tmelquior::ValidaCNPJ(t);
        EXPECT_EQ(got, c.valid) << c.text;
    }
}

// The edit bound to a text field of a local dataset with a row in insert.
struct Window {
    QWidget w;
    db::ClientDataSet ds;
    ui::DataSource source { &ds };
    TmqDBEdit* edit;
    QLineEdit* other;
    // Append leaves the one row in insert, so the bound edit can write DOCUMENTO.
    Window()
    {
        ds.AddFieldDef(QStringLiteral("DOCUMENTO"), db::FieldType::String, 20);
        ds.CreateDataSet();
        ds.Append();
        auto* l = new QVBoxLayout(&w);
        edit = new TmqDBEdit(&w);
        edit->setObjectName(QStringLiteral("edCnpj"));
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("DOCUMENTO"));
        other = new QLineEdit(&w);
        l->addWidget(edit);
        l->addWidget(other);
    }
};

TEST(MqDBEdit, AnInvalidNumberIsReportedAndKeepsTheFocus)
{
    QStringList shown;
    // Records each prompt text and answers Ok, so the invalid-number message is counted without
    // blocking the test.
    Prompter::setAnswerer([&](const ui::Prompt& p) {
        shown << p.text;
        return ui::mrOk;
    });
    Window win;
    ASSERT_TRUE(testkit::showActive(&win.w));
    win.edit->MelquiorOptions.Types = TmqDBEdit::Cnpj;
    win.edit->MelquiorOptions.Validate = true;
    win.edit->setFocus();
    win.edit->setText(QStringLiteral("11.222.333/0001-82"));
    // Leaving by Tab triggers the check; an invalid CNPJ keeps the focus in the edit and selects
    // its whole text.
    win.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown, QStringList { "O CNPJ Informado é Inválido !" });
    EXPECT_TRUE(win.edit->hasFocus());
    EXPECT_EQ(win.edit->selectedText(), "11.222.333/0001-82");

    // With a valid number the focus moves on and no second message appears.
    win.edit->setText(QStringLiteral("11.222.333/0001-81"));
    win.other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(win.other->hasFocus());
    EXPECT_EQ(shown.size(), 1);

    win.edit->MelquiorOptions.Types = TmqDBEdit::Cpf;
    win.edit->setFocus();
    win.edit->setText(QStringLiteral("111.444.777-36"));
    win.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown.last(), "O CPF Informado é Inválido !");
    // Clears the answerer so later tests do not reach a lambda that captured this test's local
    // list.
    Prompter::setAnswerer({});
}

TEST(MqDBEdit, NumberModeTakesDigitsAndOneSeparator)
{
    Window win;
    ASSERT_TRUE(testkit::showActive(&win.w));
    win.edit->MelquiorOptions.Number = true;
    win.edit->setFocus();
    // Letters are dropped and the first '.' is shown as ','; the later '.' and ',' are refused,
    // giving '12,5'.
    QTest::keyClicks(win.edit, QStringLiteral("12a.5.x,"));
    EXPECT_EQ(win.edit->text(), "12,5");
}

} // namespace
