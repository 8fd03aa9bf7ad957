// The screens opened through their entry points on the module's session:
// the lists are read on the session's connection.
#include "SheetScan.h"
#include "testkit/TestDatabase.h"

#include "classification/TF_CodigoSexoIdade.h"
#include "classification/TF_CodigosClassificacao.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TCF_Preview7.h"
#include "shell/Exports.h"
#include "stations/comandos/TF_ImpressaoGabaritoPistagem.h"

#include <QTest>
#include <QToolButton>

// Each entry point takes an owner pointer and a flag; the loop passes null and true, and
// afterwards expects the screen's global variable to be null again, so with this flag the screen
// runs modally and is freed on return.
extern "C" void Ex_F_ImpressaoGabaritoPistagem(void*, bool);
extern "C" void Ex_F_CodigosClassificacao(void*, bool);
extern "C" void Ex_F_CodigoSexoIdade(void*, bool);

using namespace pistagem;
using ui::Prompt;
using ui::Prompter;

namespace {

struct EntryCase {
    const char* form;
    FormEntryFunction entry;
    // Reads the screen's global variable only when called, so the same lambda checks it while the
    // screen is open (it must be the prompted widget) and after the entry returns (it must be
    // null).
    std::function<QWidget*()> variable;
    QString expected; // one barcode the preview must show
};

TEST(SheetEntries, ScreensOpenModallyAndPreviewFromTheSession)
{
    testkit::TestDatabase db;
    // Opens the module's session from the test database's settings; every screen below reads its
    // lists on it, and LibExit at the end closes it.
    DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
    const EntryCase cases[] = {
        { "F_ImpressaoGabaritoPistagem", &Ex_F_ImpressaoGabaritoPistagem,
            [] { return stations::F_ImpressaoGabaritoPistagem.data(); }, QStringLiteral("MDAB") },
        { "F_CodigosClassificacao", &Ex_F_CodigosClassificacao,
            [] { return classification::F_CodigosClassificacao.data(); }, QStringLiteral("3 0007") },
        { "F_CodigoSexoIdade", &Ex_F_CodigoSexoIdade, [] { return classification::F_CodigoSexoIdade.data(); },
            QStringLiteral("S 0002") },
    };
    for (const EntryCase& c : cases) {
        QStringList shown;
        bool opened = false;
        // The answerer is replaced for each case and captures this iteration's locals. The case's
        // screen prompt clicks "B_Visualiza", which raises the preview prompt in turn; only that
        // nested prompt fills `shown`.
        Prompter::setAnswerer([&](const Prompt& p) {
            if (auto* preview = qobject_cast<ui::TCF_Preview7*>(p.widget)) {
                preview->show();
                EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
                shown = sheettest::barcodesOf(preview->document());
                preview->close();
                return 0;
            }
            // Matching the dialog name to the case's form keeps prompts of any other screen from
            // setting `opened` or clicking.
            if (p.dialog == QLatin1String(c.form)) {
                opened = true;
                EXPECT_EQ(c.variable(), p.widget);
                p.widget->findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->click();
            }
            return 0;
        });
        // The call returns only after the modal screen has closed, so both prompts have been
        // answered by the time the checks run.
        c.entry(nullptr, true);
        EXPECT_TRUE(opened) << c.form;
        EXPECT_TRUE(shown.contains(c.expected)) << c.form;
        // Besides the case's own code, every preview must also carry "900000".
        EXPECT_TRUE(shown.contains(QStringLiteral("900000"))) << c.form;
        // a modal screen is freed when its entry returns
        EXPECT_EQ(c.variable(), nullptr) << c.form;
    }
    // Cleared before leaving, since the lambda refers to locals of the finished loop body.
    Prompter::setAnswerer({});
    LibExit();
}

} // namespace
