// The stations' notice: OK alone through ExibeAviso, or a yes/no question.
#include "DialogFixture.h"
#include "framework/TF_Aviso.h"
#include "framework/TocaSomErro.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pistagem;
using namespace pistagem::framework;

namespace {

class Aviso : public DialogTest { };

TEST_F(Aviso, ExibeAvisoShowsOkAloneAndBeepsWithoutTheSoundFile)
{
    QString text, buttons;
    int size = 0;
    answerDialogs([&](QDialog* d) {
        auto* a = static_cast<TF_Aviso*>(d);
        a->show();
        text = a->lblAviso->text();
        size = a->lblAviso->font().pointSize();
        // The buttons are checked in a fixed order, so the joined object names show exactly which
        // ones are visible. "btnOk" alone means Sim and Não are hidden.
        for (auto* b : { a->btnSim, a->btnOk, a->btnNao })
            if (b->isVisible())
                buttons += b->objectName();
        QTest::mouseClick(a->btnOk, Qt::LeftButton);
        EXPECT_EQ(a->resposta, ui::mrOk);
        return a->result();
    });
    // The surrounding spaces test the trimming checked below, 18 is the label's point size, and
    // true asks for the error sound.
    ExibeAviso(QStringLiteral("  Lote encerrado!  "), 18, true);
    EXPECT_EQ(text, QStringLiteral("Lote encerrado!"));
    EXPECT_EQ(size, 18);
    EXPECT_EQ(buttons, QStringLiteral("btnOk"));
    // The default sound file does not exist here, so a beep is recorded instead of a played file.
    EXPECT_EQ(sounds, QStringList { "beep" });
    ASSERT_EQ(ui::Prompter::history().size(), 1);
    EXPECT_EQ(ui::Prompter::history().first().dialog, QStringLiteral("F_Aviso"));
}

TEST_F(Aviso, SoundFileOfTheSettingIsPlayedWhenItExists)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("Erro.wav"));
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes only make the file exist. The fixture's player never reads them.
    f.write("RIFF");
    f.close();
    // With no environment setting, the default path is returned.
    EXPECT_EQ(ArquivoSomErro(), QStringLiteral("C:\\Work\\Erro.wav"));
    Environment::set(QStringLiteral("PISTAGEM_SOM_ERRO"), wav);
    answerDialogs([](QDialog* d) {
        d->show();
        QTest::mouseClick(static_cast<TF_Aviso*>(d)->btnOk, Qt::LeftButton);
        return d->result();
    });
    ExibeAviso(QStringLiteral("Falha"), 12, true);
    // With false, no sound is made, so only the first notice adds an entry.
    ExibeAviso(QStringLiteral("Sem som"), 12, false);
    EXPECT_EQ(sounds, QStringList { QStringLiteral("play ") + wav });
}

TEST_F(Aviso, QuestionAnswers)
{
    // Each button's expected result, checked both as the return of exec and as resposta.
    const std::pair<const char*, int> cases[] = { { "btnSim", 6 }, { "btnNao", 7 }, { "btnOk", 1 } };
    for (const auto& [button, answer] : cases) {
        TF_Aviso a(shell::applicationWindow());
        a.lblAviso->setText(QStringLiteral("Confirma a sequência?"));
        // Sets the form up as a question the way a caller does; the last case still clicks the
        // hidden OK directly.
        a.btnOk->hide();
        answerDialogs([name = QString::fromLatin1(button)](QDialog* d) {
            d->show();
            QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton);
            return d->result();
        });
        EXPECT_EQ(ui::Prompter::exec(a), answer);
        EXPECT_EQ(a.resposta, answer);
        EXPECT_EQ(a.size(), QSize(605, 222));
    }
    // The form is run with Prompter::exec, not ExibeAviso, so none of the cases makes a sound.
    EXPECT_TRUE(sounds.isEmpty());
}

} // namespace
