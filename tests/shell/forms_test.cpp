#include "testkit/ShellFixture.h"

#include "common/U_VANTO7.h"
#include "platform/db/DbError.h"
#include "shell/FormEntry.h"

#include <QTimer>

using namespace pistagem;
using pistagem::ui::Prompt;
using pistagem::ui::Prompter;

// Forms of this test program only; the module never holds them.
class TF_TesteAbertura : public QWidget {
public:
    explicit TF_TesteAbertura(QWidget* owner)
        : QWidget(owner)
    {
        setObjectName(QStringLiteral("F_TesteAbertura"));
    }
    static inline int created = 0;
    void formCreate() { ++created; }
};
PISTAGEM_DECLARE_FORM(TesteAbertura);
PISTAGEM_FORM_ENTRY(TesteAbertura)

class TF_TesteFalha : public QWidget {
public:
    explicit TF_TesteFalha(QWidget* owner)
        : QWidget(owner)
    {
        setObjectName(QStringLiteral("F_TesteFalha"));
    }
    void formCreate()
    {
        // The variable already names the new form while its creation code runs.
        seen = F_TesteFalha_seen();
        throw Error(QStringLiteral("falha na criação"));
    }
    static QWidget* F_TesteFalha_seen();
    static inline QWidget* seen = nullptr;
};
PISTAGEM_DECLARE_FORM(TesteFalha);
PISTAGEM_FORM_ENTRY(TesteFalha)
QWidget* TF_TesteFalha::F_TesteFalha_seen()
{
    return F_TesteFalha.data();
}

namespace {

const QString kClockMessage = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Opens the modal test form with the local clock set `skewSeconds` away
// from the server's. The server's clock only moves forward in whole
// seconds; the call is repeated when it ticked meanwhile.
struct ModalRun {
    bool ranModally = false;
    bool warned = false;
    bool freed = false;
};

ModalRun openModalWithSkew(qint64 skewSeconds)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        Prompter::clearHistory();
        const QDateTime before = common::RetornaDataHoraServidor();
        Clock::setNow(before.addSecs(skewSeconds));
        QPointer<QWidget> shown;
        Prompter::setAnswerer([&](const Prompt& p) {
            if (p.window)
                shown = p.window;
            return int(ui::mrOk);
        });
        Ex_F_TesteAbertura(nullptr, true);
        const QDateTime after = common::RetornaDataHoraServidor();
        if (after != before)
            continue;
        ModalRun r;
        for (const Prompt& p : Prompter::history()) {
            if (p.dialog == QLatin1String("F_TesteAbertura"))
                r.ranModally = true;
            if (p.dialog == QLatin1String("MessageBox") && p.text == kClockMessage && p.kind == ui::MessageKind::Warning
                && p.buttons == ui::Buttons { ui::mrOk })
                r.warned = true;
        }
        r.freed = shown.isNull() && F_TesteAbertura.isNull();
        return r;
    }
    ADD_FAILURE() << "the server clock kept ticking";
    return {};
}

} // namespace

TEST_F(ShellTest, ClockCheckAllowsExactlyAnEighthOfADay)
{
    connect();
    struct Case {
        qint64 skew; // local minus server, seconds
        bool opens;
    };
    const Case cases[]
        = { { 0, true }, { -10800, true }, { 10800, true }, { -10801, false }, { 10801, false }, { -86400, false } };
    for (const Case& c : cases) {
        const ModalRun r = openModalWithSkew(c.skew);
        EXPECT_EQ(r.ranModally, c.opens) << c.skew;
        EXPECT_EQ(r.warned, !c.opens) << c.skew;
        EXPECT_TRUE(r.freed) << c.skew; // modal forms are freed either way
    }
}

TEST_F(ShellTest, NonModalFormsStayAliveAndTheVariableFollowsTheNewest)
{
    connect();
    Clock::setOffsetSeconds(-5 * 86400); // not checked for non-modal forms
    Ex_F_TesteAbertura(nullptr, false);
    QPointer<TF_TesteAbertura> first = F_TesteAbertura;
    Ex_F_TesteAbertura(nullptr, false);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(F_TesteAbertura.isNull());
    EXPECT_NE(first.data(), F_TesteAbertura.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(F_TesteAbertura->isVisible());
    EXPECT_TRUE(F_TesteAbertura->isWindow());
    EXPECT_EQ(F_TesteAbertura->parentWidget(), shell::applicationWindow());
    EXPECT_EQ(shell::applicationWindow()->findChildren<TF_TesteAbertura*>().size(), 2);
    EXPECT_TRUE(Prompter::history().isEmpty());
    // The module's exit takes the forms with it.
    LibExit();
    EXPECT_TRUE(first.isNull());
}

TEST_F(ShellTest, FormEntryBeforeDBSyncXEFailsWithTheConnectionsError)
{
    // Nothing of the machine's own PostgreSQL may answer this.
    const QByteArray oldHost = qgetenv("PGHOST");
    qputenv("PGHOST", "/nonexistent-pistagem-socket");
    for (bool modal : { false, true }) {
        try {
            Ex_F_TesteAbertura(nullptr, modal);
            ADD_FAILURE() << "expected the connection's error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), "08001");
            EXPECT_TRUE(e.message().contains("nonexistent-pistagem-socket")) << e.message().toStdString();
        }
        EXPECT_TRUE(F_TesteAbertura.isNull());
        EXPECT_TRUE(shell::applicationWindow()->findChildren<TF_TesteAbertura*>().isEmpty());
    }
    if (oldHost.isNull())
        qunsetenv("PGHOST");
    else
        qputenv("PGHOST", oldHost);
    EXPECT_TRUE(Prompter::history().isEmpty());
}

TEST_F(ShellTest, FailingCreationCodeClearsTheVariable)
{
    connect();
    TF_TesteFalha::seen = nullptr;
    try {
        Ex_F_TesteFalha(nullptr, false);
        FAIL() << "expected the creation error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "falha na criação");
    }
    EXPECT_NE(TF_TesteFalha::seen, nullptr);
    EXPECT_TRUE(F_TesteFalha.isNull());
    EXPECT_TRUE(shell::applicationWindow()->findChildren<TF_TesteFalha*>().isEmpty());
}

TEST_F(ShellTest, CreationCodeRunsOncePerEntryCall)
{
    connect();
    TF_TesteAbertura::created = 0;
    Prompter::setAnswerer([](const Prompt&) { return int(ui::mrOk); });
    Ex_F_TesteAbertura(nullptr, true);
    Ex_F_TesteAbertura(nullptr, false);
    EXPECT_EQ(TF_TesteAbertura::created, 2);
}

// Without an answerer a plain window runs modally until it is closed.
TEST_F(ShellTest, ModalWindowRunsUntilClosed)
{
    connect();
    // Close the form once its modal run has it on screen, however long the
    // opener's clock check takes on a loaded machine.
    bool shownModal = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (F_TesteAbertura && F_TesteAbertura->isVisible()) {
            shownModal = F_TesteAbertura->isModal();
            F_TesteAbertura->close();
        }
    });
    closer.start();
    Ex_F_TesteAbertura(nullptr, true);
    closer.stop();
    EXPECT_TRUE(shownModal);
    EXPECT_TRUE(F_TesteAbertura.isNull());
}
