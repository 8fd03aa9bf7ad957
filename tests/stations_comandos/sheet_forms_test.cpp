// The command sheet screen and the two code card screens: preview and
// print through their buttons, the lists read afresh for every request.
#include "SheetScan.h"
#include "testkit/TestDatabase.h"

#include "classification/TF_CodigoSexoIdade.h"
#include "classification/TF_CodigosClassificacao.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TCF_Preview7.h"
#include "stations/comandos/TF_ImpressaoGabaritoPistagem.h"

#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace sheettest;
using ui::Prompt;
using ui::Prompter;

namespace {

// Answers the preview (records the barcodes it shows) and the print dialog
// (prints to the given PDF file).
struct Answers {
    // Holds only the barcodes of the most recent preview; each preview overwrites it.
    QStringList previewed;
    // Counted over the whole test: four option previews plus one repeat give 5, and printing adds
    // none.
    int previews = 0;
    // Set by the test before each print; the print dialog answer routes the printer's output to
    // this file.
    QString printFile;

    Prompter::Answerer answerer()
    {
        // Captures `this`, so the Answers object must outlive the answerer; the fixture keeps it
        // as a member and clears the answerer in TearDown.
        return [this](const Prompt& p) {
            if (auto* preview = qobject_cast<ui::TCF_Preview7*>(p.widget)) {
                ++previews;
                preview->show();
                EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
                previewed = barcodesOf(preview->document());
                preview->close();
                return 0;
            }
            if (auto* dlg = qobject_cast<QPrintDialog*>(p.widget)) {
                dlg->printer()->setOutputFileName(printFile);
                // Accepting lets the print go ahead to the PDF file just set on the dialog's
                // printer.
                return int(QDialog::Accepted);
            }
            return 0;
        };
    }
};

// Takes the list by value and sorts the copy, so the expected lists stay as written while the
// comparisons require the scanned barcodes in sorted order.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

class SheetForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own connection, handed to every form through Conexao.
        conn = db.connect();
        // Clearing the history keeps prompts of an earlier test from being seen here.
        Prompter::clearHistory();
        Prompter::setAnswerer(answers.answerer());
    }
    // Runs before the members are destroyed, so the answerer never outlives the `answers` it
    // captures.
    void TearDown() override { Prompter::setAnswerer(nullptr); }

    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
    Answers answers;
};

TEST_F(SheetForms, CommandSheetScreenPreviewsEachSheetWithFreshLists)
{
    stations::TF_ImpressaoGabaritoPistagem form;
    form.Conexao = conn.get();
    form.formCreate();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Impressão Gabarito Pistagem"));
    auto* rg = form.findChild<QGroupBox*>(QStringLiteral("rgTipo"));
    ASSERT_TRUE(rg);
    EXPECT_EQ(rg->title(), QStringLiteral("Tipo Gabarito"));
    QStringList items;
    for (QRadioButton* b : rg->findChildren<QRadioButton*>())
        items << b->text();
    EXPECT_EQ(items,
        (QStringList { "Motivos Desclassificação", "Sexo / Idade / Raça", "Códgos de Classificação", "Atalhos" }));
    // A fresh screen starts on the first option, "Motivos Desclassificação".
    EXPECT_EQ(form.itemIndex(), 0);

    // One list per radio option, indexed in rgTipo's order; each sheet also shows "900000".
    const QStringList expected[] = {
        { "900000", "MDAB", "MDCT", "MDHM" },
        { "900000", "I 0001", "I 0003", "R 0001", "R 0025", "S 0001", "S 0002" },
        { "1 0001", "1 0012", "2 0002", "3 0001", "3 0007", "4 0003", "900000" },
        { "900000", "F2", "F3", "F4", "F5", "F6", "F7", "F8" },
    };
    for (int i = 0; i < 4; ++i) {
        form.setItemIndex(i);
        form.B_Visualiza->click();
        // Each click opens exactly one preview, so after the i-th click the counter is i + 1.
        EXPECT_EQ(answers.previews, i + 1);
        EXPECT_EQ(answers.previewed, sorted(expected[i])) << i;
    }
    // the preview is released after each request
    EXPECT_TRUE(form.findChildren<ui::TCF_Preview7*>().isEmpty());

    // every request reads its list again
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES ('ZZ', 'NOVO', 1)"));
    // The new reason "ZZ" appears as "MDZZ" (prefix "MD" plus the code, as "AB" gives "MDAB"),
    // which shows the list is read again rather than kept from the first preview.
    form.setItemIndex(0);
    form.B_Visualiza->click();
    EXPECT_TRUE(answers.previewed.contains(QStringLiteral("MDZZ")));

    // "&Imprime" prints through the print dialog
    answers.printFile = outputDir() + QStringLiteral("/command-sheet-screen-print.pdf");
    // Removing the old file first makes scanPdf read only this run's output.
    QFile::remove(answers.printFile);
    form.setItemIndex(3);
    form.B_Imprime->click();
    // Still 5: printing goes through the print dialog without opening another preview.
    EXPECT_EQ(answers.previews, 5);
    // Option 3 ("Atalhos") prints the same codes it previews; the added reason does not touch this
    // list.
    EXPECT_EQ(scanPdf(answers.printFile), sorted(expected[3]));
}

struct CardCase {
    const char* name;
    // Builds the form on the heap with the connection already set; the test's unique_ptr takes
    // ownership.
    std::function<framework::TCF_Print_Form7*(db::Connection*)> make;
    const char* caption;
    QStringList barcodes;
};

TEST_F(SheetForms, CodeCardsPrintToPdfAndReadBack)
{
    const CardCase cards[] = {
        { "classification-card",
            [](db::Connection* c) {
                auto* f = new classification::TF_CodigosClassificacao;
                f->Conexao = c;
                return f;
            },
            "Gera Códigos para Classificação Final da Pistagem",
            { "1 0001", "1 0012", "2 0002", "3 0001", "3 0007", "4 0003", "900000" } },
        { "sex-age-card",
            [](db::Connection* c) {
                auto* f = new classification::TF_CodigoSexoIdade;
                f->Conexao = c;
                return f;
            },
            "Códigos de Sexo e Idades", { "900000", "I 0001", "I 0003", "R 0001", "R 0025", "S 0001", "S 0002" } },
    };
    for (const CardCase& c : cards) {
        std::unique_ptr<framework::TCF_Print_Form7> form(c.make(conn.get()));
        form->formCreate();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
        form->B_Visualiza->click();
        // The card lists equal the command sheet's classification-code and sex/age/breed lists.
        EXPECT_EQ(answers.previewed, sorted(c.barcodes)) << c.name;
        // The PDF name comes from the case name, e.g. "classification-card.pdf" in outputDir().
        answers.printFile = outputDir() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.name));
        QFile::remove(answers.printFile);
        form->B_Imprime->click();
        EXPECT_EQ(scanPdf(answers.printFile), sorted(c.barcodes)) << c.name;
    }
}

} // namespace
