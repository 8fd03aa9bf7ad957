// The stations' message box: its choices land in the calling screen's
// public fields and in the temporary keys 1 and 2.
#include "DialogFixture.h"
#include "common/U_VANTO7.h"
#include "framework/DestinoMensagem7.h"
#include "framework/TF_Mensagem7.h"
#include "platform/ui/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace pistagem;
using namespace pistagem::framework;

namespace {

// A screen with the public fields the message box writes.
class Screen : public QWidget, public IDestinoMensagem7 {
public:
    // "TSPRN" is the untouched value, which lets the tests tell a screen the box wrote from one it
    // left alone.
    QString porta = QStringLiteral("TSPRN");
    double vSeqInformada = 0;
    void definePorta(const QString& p) override { porta = p; }
    void defineSeqInformada(double s) override { vSeqInformada = s; }
};

// QPointer reads as null once its screen is deleted, which AScreenThatIsGoneIsSkipped relies on.
QPointer<Screen> F_ManutencaoBrincosDetalhe, F_ClassificacaoFinalPesagem, F_ClassificacaoFinal, F_IdentificacaoAnimal;

class Mensagem7 : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The destinations are registered while these pointers are still null. The screens created
        // below are the ones the tests then expect to be written.
        RegistraDestinoMensagem7(DestinoMensagem7::ManutencaoBrincosDetalhe, F_ManutencaoBrincosDetalhe);
        RegistraDestinoMensagem7(DestinoMensagem7::ClassificacaoFinalPesagem, F_ClassificacaoFinalPesagem);
        RegistraDestinoMensagem7(DestinoMensagem7::ClassificacaoFinal, F_ClassificacaoFinal);
        RegistraDestinoMensagem7(DestinoMensagem7::IdentificacaoAnimal, F_IdentificacaoAnimal);
        for (auto* v : { &F_ManutencaoBrincosDetalhe, &F_ClassificacaoFinalPesagem, &F_ClassificacaoFinal,
                 &F_IdentificacaoAnimal })
            *v = new Screen;
    }
    void TearDown() override
    {
        for (auto* v : { &F_ManutencaoBrincosDetalhe, &F_ClassificacaoFinalPesagem, &F_ClassificacaoFinal,
                 &F_IdentificacaoAnimal })
            delete v->data();
        DialogTest::TearDown();
    }

    // Runs the box as a station does; `choose` sets the widgets, then OK is
    // pressed (`pressOk` times, the box staying open between presses).
    int run(TF_Mensagem7& m, std::function<void(TF_Mensagem7&)> choose, int pressOk = 1)
    {
        answerDialogs([&](QDialog* d) {
            auto* box = static_cast<TF_Mensagem7*>(d);
            box->show();
            choose(*box);
            // The loop stops once the box closes. With pressOk 2, a box that refuses OK is pressed
            // a second time.
            for (int i = 0; i < pressOk && box->isVisible(); ++i)
                QTest::mouseClick(box->SpeedButton1, Qt::LeftButton);
            const bool open = box->isVisible();
            box->hide();
            // Returns mrNone for a box still open, so callers can tell a refusal from a close. The
            // box is hidden first in either case.
            return open ? int(ui::mrNone) : box->result();
        });
        return ui::Prompter::exec(m);
    }

    static QStringList key(int k)
    {
        // Numbers are read as text so both kinds of value fit one list, and ORDER BY 1 makes the
        // list order fixed for comparison.
        return column(QStringLiteral("SELECT coalesce(numero::text, caracter) FROM vanto.clausula_in WHERE chave = %1 "
                                     "ORDER BY 1")
                          .arg(k));
    }
};

TEST_F(Mensagem7, MaintenanceWritesPortPiecesAndBands)
{
    // These values already in keys 1 and 2 show that confirming replaces them rather than adding
    // to them.
    common::InsereClausulaIn(1, 9.0);
    common::InsereClausulaIn(2, QStringLiteral("old"));
    TF_Mensagem7 m;
    m.p_manutencao = true;
    m.ComboBox1->show();
    const int r = run(m, [](TF_Mensagem7& b) {
        EXPECT_TRUE(b.pnlParametros->isVisible());
        // PRN is the port shown before any choice.
        EXPECT_EQ(b.ComboBox1->currentText(), QStringLiteral("PRN"));
        b.ComboBox1->setCurrentText(QStringLiteral("LPT2"));
        b.chkPontaAgulha->setChecked(false);
        b.chkBandaA->setChecked(false);
    });
    EXPECT_EQ(r, ui::mrOk);
    EXPECT_TRUE(m.vConfirmado);
    EXPECT_EQ(F_ManutencaoBrincosDetalhe->porta, QStringLiteral("LPT2"));
    // With chkPontaAgulha unticked, key 1 holds 1 and 3 and the 9 is gone. With chkBandaA
    // unticked, key 2 holds 2 and B, and "old" is gone.
    EXPECT_EQ(key(1), (QStringList { "1", "3" }));
    EXPECT_EQ(key(2), (QStringList { "2", "B" }));
    // Only the maintenance screen receives the port.
    EXPECT_EQ(F_ClassificacaoFinal->porta, QStringLiteral("TSPRN"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Mensagem7, MaintenanceWithoutPieceOrBandStaysOpenAndWritesNothing)
{
    common::InsereClausulaIn(1, 9.0);
    // Each case unticks a whole group. nullptr pads the band group, which has two boxes.
    struct Case {
        const char* untick[3];
        const char* message;
    } cases[] = {
        { { "chkTraserio", "chkPontaAgulha", "chkDianteiro" },
            "É necessário informar uma das peças para realizar a impressão!" },
        { { "chkBandaA", "chkBandaB", nullptr }, "É necessário informar uma das bandas para realizar a impressão!" },
    };
    for (const Case& c : cases) {
        messages.clear();
        TF_Mensagem7 m;
        m.p_manutencao = true;
        m.ComboBox1->show();
        const int r = run(
            m,
            [&](TF_Mensagem7& b) {
                for (const char* name : c.untick)
                    if (name)
                        b.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(false);
            },
            2);
        // Each of the two presses shows the same warning, and neither closes the box.
        EXPECT_EQ(r, ui::mrNone); // still open after two presses
        EXPECT_FALSE(m.vConfirmado);
        EXPECT_EQ(messages, (QStringList { QString::fromUtf8(c.message), QString::fromUtf8(c.message) }));
        EXPECT_EQ(ui::Prompter::history().last().title, QStringLiteral("..::Informação::.."));
        EXPECT_EQ(F_ManutencaoBrincosDetalhe->porta, QStringLiteral("TSPRN"));
        // The 9 written before is still there, so a refused confirmation writes no keys.
        EXPECT_EQ(key(1), QStringList { "9" });
    }
}

TEST_F(Mensagem7, PortGoesToTheClassificationScreenThatOpenedIt)
{
    // Without p_AposPesagem the port goes to F_ClassificacaoFinal. The second box sets
    // p_AposPesagem and sends it to F_ClassificacaoFinalPesagem instead.
    TF_Mensagem7 final;
    final.ComboBox1->show();
    run(final, [](TF_Mensagem7& b) { b.ComboBox1->setCurrentText(QStringLiteral("COM2")); });
    EXPECT_EQ(F_ClassificacaoFinal->porta, QStringLiteral("COM2"));
    EXPECT_EQ(F_ClassificacaoFinalPesagem->porta, QStringLiteral("TSPRN"));

    TF_Mensagem7 pesagem;
    pesagem.p_AposPesagem = true;
    pesagem.ComboBox1->show();
    run(pesagem, [](TF_Mensagem7& b) { b.ComboBox1->setCurrentText(QStringLiteral("LPT3")); });
    EXPECT_EQ(F_ClassificacaoFinalPesagem->porta, QStringLiteral("LPT3"));
    EXPECT_EQ(F_ClassificacaoFinal->porta, QStringLiteral("COM2"));
    // Neither box sets p_manutencao, so key 1 stays empty.
    EXPECT_TRUE(key(1).isEmpty()); // keys only in maintenance mode
}

TEST_F(Mensagem7, SequenceGoesToTheIdentificationScreen)
{
    TF_Mensagem7 m;
    m.edtSeq->show();
    run(m, [](TF_Mensagem7& b) { b.edtSeq->setValue(1234); });
    EXPECT_EQ(F_IdentificacaoAnimal->vSeqInformada, 1234.0);
    EXPECT_EQ(F_ClassificacaoFinal->porta, QStringLiteral("TSPRN")); // the port list was not shown
}

TEST_F(Mensagem7, AScreenThatIsGoneIsSkipped)
{
    // Deleting the screens makes their QPointers null, so the box must pass over those
    // destinations.
    delete F_ClassificacaoFinal.data();
    delete F_IdentificacaoAnimal.data();
    ASSERT_TRUE(F_ClassificacaoFinal.isNull());
    TF_Mensagem7 m;
    m.ComboBox1->show();
    m.edtSeq->show();
    // The box still confirms with mrOk even though both screens it would write to are gone.
    EXPECT_EQ(run(m, [](TF_Mensagem7& b) { b.edtSeq->setValue(7); }), ui::mrOk);
    EXPECT_TRUE(m.vConfirmado);
    EXPECT_EQ(F_ClassificacaoFinalPesagem->porta, QStringLiteral("TSPRN"));
}

TEST_F(Mensagem7, CancelWritesNothing)
{
    TF_Mensagem7 m;
    m.p_manutencao = true;
    m.ComboBox1->show();
    m.btnCancelar->show();
    answerDialogs([](QDialog* d) {
        auto* b = static_cast<TF_Mensagem7*>(d);
        b->show();
        // With Cancelar shown, OK sits at x 234. Without Cancelar it sits at 296, as the showing
        // test checks.
        EXPECT_EQ(b->SpeedButton1->x(), 234);
        QTest::mouseClick(b->btnCancelar, Qt::LeftButton);
        return d->result();
    });
    EXPECT_EQ(ui::Prompter::exec(m), ui::mrCancel);
    EXPECT_FALSE(m.vConfirmado);
    EXPECT_EQ(F_ManutencaoBrincosDetalhe->porta, QStringLiteral("TSPRN"));
    EXPECT_TRUE(key(1).isEmpty());
}

TEST_F(Mensagem7, ShowingSoundsTheErrorAndPlacesTheControls)
{
    TF_Mensagem7 m;
    m.ComboBox1->show();
    // A message of the kind the stations show, with its trailing space.
    m.Panel1->setText(QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
    run(m, [](TF_Mensagem7& b) {
        EXPECT_EQ(b.SpeedButton1->x(), 296);
        EXPECT_EQ(b.ComboBox1->pos(), QPoint(535, 40));
        EXPECT_FALSE(b.pnlParametros->isVisible());
        EXPECT_EQ(b.objectName(), QStringLiteral("F_Mensagem7"));
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Mensagem"));
    });
    EXPECT_EQ(sounds, QStringList { "beep" }); // no sound file on this workstation
}

} // namespace
