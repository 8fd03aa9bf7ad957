// The printer-port dialogs: the port file in the current folder, and the
// lists whose choice the caller reads.
#include "PromptFixture.h"
#include "common/PortFile.h"
#include "framework/TF_Impressora.h"
#include "framework/TF_ImpressoraCouro.h"
#include "framework/TF_PortaImpressao7.h"
#include "testkit/Files.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::framework;

namespace {

// Each test runs with a fresh temporary folder as the current folder, where the port dialog reads
// and writes PORT.INI.
class PortaImpressao : public PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        // Restores the previous folder before `dir` is destroyed, because QTemporaryDir removes
        // its folder when it is destroyed.
        QDir::setCurrent(previous);
        PromptTest::TearDown();
    }
    // Opens the dialog, reads what it shows, types `port` and presses OK.
    int choose(const QString& port, QString* shown = nullptr, bool* stillOpen = nullptr)
    {
        // A new dialog for each call, so `shown` is what the dialog reads from PORT.INI when it is
        // shown.
        TF_PortaImpressao7 dlg;
        answerDialogs([&](QDialog* d) {
            auto* p = static_cast<TF_PortaImpressao7*>(d);
            p->show();
            if (shown)
                *shown = p->ComboBox1->currentText();
            p->ComboBox1->setCurrentText(port);
            QTest::mouseClick(p->B_OK, Qt::LeftButton);
            if (stillOpen)
                *stillOpen = p->isVisible();
            p->hide();
            return p->result();
        });
        return ui::Prompter::exec(dlg);
    }
    QTemporaryDir dir;
    QString previous;
};

TEST_F(PortaImpressao, ChosenPortIsWrittenAndShownAgain)
{
    QString shown;
    EXPECT_EQ(choose(QStringLiteral("LPT1"), &shown), ui::mrOk);
    // No PORT.INI exists yet, so the dialog shows an empty port.
    EXPECT_EQ(shown, QString());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("PORT.INI"));
    // The file holds "[PORTA] " followed by the port, with no line end: 8 + 4 = 12 bytes.
    EXPECT_EQ(testkit::fileBytes(file), QByteArray("[PORTA] LPT1"));
    EXPECT_EQ(testkit::fileBytes(file).size(), 12);
    // The second choice replaces the first, and the dialog showed LPT1 read back from the file.
    choose(QStringLiteral("\\\\EXPEDICAO\\ZEBRA"), &shown);
    EXPECT_EQ(shown, QStringLiteral("LPT1"));
    EXPECT_EQ(testkit::fileBytes(file), QByteArray("[PORTA] \\\\EXPEDICAO\\ZEBRA"));
    EXPECT_EQ(ui::Prompter::history().first().dialog, QStringLiteral("F_PortaImpressao7"));
}

TEST_F(PortaImpressao, EmptyPortIsRefusedAndNothingWritten)
{
    bool open = false;
    // An empty port leaves the dialog open, so the driver's result is mrNone.
    EXPECT_EQ(choose(QString(), nullptr, &open), ui::mrNone);
    EXPECT_TRUE(open);
    EXPECT_EQ(messages, QStringList { QStringLiteral("A porta de impressão não foi selecionada!") });
    EXPECT_EQ(ui::Prompter::history().last().kind, ui::MessageKind::Error);
    EXPECT_FALSE(common::PortFile::exists());
}

TEST_F(PortaImpressao, AFileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    // A folder named PORT.INI, holding an entry of its own, takes the file's place, so writing the
    // port fails.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("PORT.INI/x")));
    bool open = false;
    EXPECT_EQ(choose(QStringLiteral("LPT1"), nullptr, &open), ui::mrNone);
    EXPECT_TRUE(open);
    ASSERT_EQ(messages.size(), 1);
    // The error message names the file.
    EXPECT_TRUE(messages.first().contains(QStringLiteral("PORT.INI")));
}

TEST_F(PortaImpressao, PrinterListsReturnTheChoice)
{
    TF_Impressora one;
    answerDialogs([](QDialog* d) {
        auto* i = static_cast<TF_Impressora*>(d);
        i->show();
        EXPECT_FALSE(i->cbPortaImpressao->isEditable());
        // A fixed list of 8 entries that cannot be edited, so the choice is made by index.
        EXPECT_EQ(i->cbPortaImpressao->count(), 8);
        i->cbPortaImpressao->setCurrentIndex(i->cbPortaImpressao->findText(QStringLiteral("COM2")));
        QTest::mouseClick(i->btnOk, Qt::LeftButton);
        return i->result();
    });
    EXPECT_EQ(ui::Prompter::exec(one), ui::mrOk);
    EXPECT_EQ(one.cbPortaImpressao->currentText(), QStringLiteral("COM2"));
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Configurações de Impressão"));

    TF_ImpressoraCouro two;
    answerDialogs([](QDialog* d) {
        auto* i = static_cast<TF_ImpressoraCouro*>(d);
        i->show();
        i->cbPortaImpressao->setCurrentText(QStringLiteral("LPT2"));
        i->cbPortaImpressaoEtqCouro->setCurrentText(QStringLiteral("TSPRN"));
        QTest::mouseClick(i->btnOk, Qt::LeftButton);
        return i->result();
    });
    EXPECT_EQ(ui::Prompter::exec(two), ui::mrOk);
    EXPECT_EQ(two.cbPortaImpressao->currentText(), QStringLiteral("LPT2"));
    EXPECT_EQ(two.cbPortaImpressaoEtqCouro->currentText(), QStringLiteral("TSPRN"));
    EXPECT_FALSE(common::PortFile::exists()); // these dialogs store nothing
}

} // namespace
