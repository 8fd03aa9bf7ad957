// The station screen base, on a small station of the test's own: two
// boxes, each opened by its key, and a button whose handler fails.
#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/TelaEstacao.h"
#include "testkit/TelaEstacao.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pistagem::stations::kit;
namespace ui = pistagem::ui;

namespace {

constexpr int F2 = 113, F5 = 116, F12 = 123;

class Balanca : public TelaEstacao {
public:
    Balanca()
        : TelaEstacao(nullptr, QStringLiteral("F_Balanca"), QStringLiteral("Balança"))
    {
        edtA = nomeado(new QLineEdit(painelCampos()), "edtA");
        edtB = nomeado(new QLineEdit(painelCampos()), "edtB");
        btnConfirma = nomeado(new QPushButton(QStringLiteral("Confirma"), painelCampos()), "btnConfirma");
        declaraLinhas({
            { F2, "pnlAtalhoA", QStringLiteral("F2"), QStringLiteral("A"), edtA },
            { F5, "pnlAtalhoB", QStringLiteral("F5"), QStringLiteral("B"), edtB },
            { F12, "pnlAtalhoConfirma", QStringLiteral("F12"), {}, btnConfirma },
        });
        registraCampo(edtA);
        registraCampo(edtB);
        aoClicar(btnConfirma, [] { throw pistagem::Error(QStringLiteral("sem banco")); });
        reiniciaCampos({ edtB });
    }
    int estado() const override { return estado_; }
    QStringList lidos;

protected:
    void ativaAtalho(int e) override
    {
        estado_ = e;
        reiniciaCampos({ edtB });
        QLineEdit* campo = e == F2 ? edtA : e == F5 ? edtB : nullptr;
        if (campo) {
            campo->setEnabled(true);
            campo->setFocus();
        }
        pintaIndicadores(e);
    }
    void leitura(const QString& t) override
    {
        lidos << t;
        reiniciaCampos({ edtB });
    }
    void teclaCampo(QWidget*, int key) override
    {
        if (const int e = estadoDaTecla(key))
            ativaAtalho(e);
    }
    // B stays enabled between keys (as a badge box does), and entering it
    // is choosing it: the reset must not count as entering it
    void entraCampo(QWidget* campo) override
    {
        if (campo == edtB)
            estado_ = F5;
    }

private:
    QLineEdit *edtA, *edtB;
    QPushButton* btnConfirma;
    int estado_ = 0;
};

class TelaEstacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Prompter::clearHistory();
        ui::Prompter::setAnswerer([](const ui::Prompt&) { return int(ui::mrOk); });
        b.show();
        b.activateWindow();
        tela.usa(&b);
        QApplication::processEvents();
    }
    void TearDown() override { ui::Prompter::setAnswerer({}); }
    Balanca b;
    testkit::TelaEstacao tela;
};

TEST_F(TelaEstacaoTest, AKeyGivesItsOwnStateWhicheverBoxHoldsTheFocus)
{
    const struct {
        Qt::Key abre, tecla;
        int estado;
        const char* foco;
    } casos[] = {
        { Qt::Key_F2, Qt::Key_F5, F5, "edtB" },
        { Qt::Key_F5, Qt::Key_F2, F2, "edtA" },
        { Qt::Key_F2, Qt::Key_F12, F12, "" },
        { Qt::Key_F5, Qt::Key_F12, F12, "" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        tela.semFoco();
        tela.tecla(c.abre);
        tela.tecla(c.tecla);
        EXPECT_EQ(b.estado(), c.estado);
        EXPECT_EQ(tela.foco(), c.foco);
        EXPECT_TRUE(tela.aceso(c.estado == F2 ? "pnlAtalhoA" : c.estado == F5 ? "pnlAtalhoB" : "pnlAtalhoConfirma"));
    }
}

TEST_F(TelaEstacaoTest, WedgeReadAfterAResetReachesTheStation)
{
    tela.tecla(Qt::Key_F2);
    ASSERT_EQ(tela.foco(), "edtA");
    tela.wedge("F5"); // in the open box the reader types into it
    EXPECT_TRUE(b.lidos.isEmpty());
    tela.tecla(Qt::Key_F12); // the fields are reset: the form has the focus
    EXPECT_EQ(tela.foco(), "");
    tela.wedge("100101");
    tela.wedge("S 0001");
    EXPECT_EQ(b.lidos, (QStringList { "100101", "S 0001" }));
    EXPECT_FALSE(tela.habilitado("edtA"));
}

TEST_F(TelaEstacaoTest, ManualBarcodeBoxIsARead)
{
    ui::Prompter::setAnswerer([](const ui::Prompt& p) {
        if (auto* e = p.widget ? p.widget->findChild<QLineEdit*>(QStringLiteral("Edit")) : nullptr)
            e->setText(QStringLiteral("bc123"));
        return int(QDialog::Accepted);
    });
    tela.semFoco();
    tela.tecla(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(b.lidos, QStringList { "BC123" });
}

TEST_F(TelaEstacaoTest, AFailingButtonShowsAnErrorBoxAndTheScreenGoesOn)
{
    tela.clica("btnConfirma");
    ASSERT_EQ(ui::Prompter::history().size(), 1);
    EXPECT_EQ(ui::Prompter::history().first().text, "sem banco");
    tela.tecla(Qt::Key_F5);
    EXPECT_EQ(b.estado(), F5);
}

// The repaint a check asks for paints the window and delivers nothing else:
// a key already queued, a timer due and a queued call (the way a reader's
// packet arrives) wait until the check has returned to the event loop.
TEST_F(TelaEstacaoTest, RepaintInsideACheckRunsNoKeyTimerNorQueuedCall)
{
    struct Pinturas : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } pinturas;
    tela.semFoco();
    const int antes = b.estado();
    ASSERT_NE(antes, F2);
    bool tempo = false, chamada = false;
    QCoreApplication::postEvent(&b, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
    QTimer::singleShot(0, &b, [&] { tempo = true; });
    QMetaObject::invokeMethod(
        &b, [&] { chamada = true; }, Qt::QueuedConnection);
    qApp->installEventFilter(&pinturas);
    repinta(b.findChild<QLineEdit*>(QStringLiteral("edtA")));
    qApp->removeEventFilter(&pinturas);
    EXPECT_GT(pinturas.n, 0);
    EXPECT_EQ(b.estado(), antes);
    EXPECT_FALSE(tempo);
    EXPECT_FALSE(chamada);

    // back in the event loop, all of them run
    ASSERT_TRUE(QTest::qWaitFor([&] { return tempo && chamada; }));
    EXPECT_EQ(b.estado(), F2);
}

} // namespace
