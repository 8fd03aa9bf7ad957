// "Login": the typed user and password proved by a connection of the
// dialog's own, closed as soon as the answer is known.
#include "DialogFixture.h"
#include "WidgetShow.h"
#include "framework/TF_VerificaSenha.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::framework;

namespace {

class VerificaSenha : public DialogTest {
protected:
    // Connections the module opened (the administrator's own checks come
    // and go under another application name).
    int connectionsOf(const QString& user) const
    {
        // Counts the module's sessions for `user` in the test database. They are matched by
        // application name so the administrator's own query is not counted.
        return db
            .adminValue(QStringLiteral(
                "SELECT count(*) FROM pg_stat_activity WHERE usename = '%1' AND datname = current_database() "
                "AND application_name = 'pistagem'")
                            .arg(user))
            .toInt();
    }
    // Opens the dialog, types user and password, presses OK (or Enter).
    bool login(const QString& user, const QString& password, bool enter = false)
    {
        TF_VerificaSenha dlg;
        answerDialogs([&](QDialog* d) {
            auto* v = static_cast<TF_VerificaSenha*>(d);
            v->show();
            v->Usuario->setFocus();
            // Clears the session user the dialog fills in, as the first test shows with
            // PISTAGEM_APP.
            v->Usuario->clear();
            QTest::keyClicks(v->Usuario, user);
            v->Senha->setFocus();
            QTest::keyClicks(v->Senha, password);
            // Read after typing. The tests expect upper case even when lower case was typed.
            typedUser = v->Usuario->text();
            if (enter)
                QTest::keyClick(v->Senha, Qt::Key_Return);
            else
                QTest::mouseClick(v->B_Ok, Qt::LeftButton);
            // Read before the hide below.
            openAfter = v->isVisible();
            // the proving connection is gone while the dialog still lives
            // (a backend leaves the server's list a moment after its client)
            // whether it went in time is what the test checks below
            (void)QTest::qWaitFor([&] { return connectionsOf(QStringLiteral("pistagem_other")) == 0; }, 2000);
            connectionsWhileOpen = connectionsOf(QStringLiteral("pistagem_other"));
            leftInBox = v->Senha->text();
            v->hide();
            return v->result();
        });
        ui::Prompter::exec(dlg);
        // Read after exec returns, when the dialog has already closed.
        shownUser = dlg.Usuario->text();
        passwordAfterClose = dlg.Senha->text();
        return dlg.Conectou;
    }
    QString typedUser, shownUser, leftInBox, passwordAfterClose;
    bool openAfter = false;
    int connectionsWhileOpen = -1;
};

TEST_F(VerificaSenha, ShowsTheSessionUserAndFocusesThePassword)
{
    TF_VerificaSenha dlg;
    answerDialogs([](QDialog* d) {
        auto* v = static_cast<TF_VerificaSenha*>(d);
        // Set to true before showing, to prove that showing resets it to false.
        v->Conectou = true;
        EXPECT_TRUE(testkitShow(v));
        EXPECT_EQ(v->Usuario->text(), QStringLiteral("PISTAGEM_APP"));
        EXPECT_TRUE(v->Senha->hasFocus());
        EXPECT_FALSE(v->Conectou);
        // Escape rejects the dialog, so exec returns Rejected.
        QTest::keyClick(v->Senha, Qt::Key_Escape);
        return d->result();
    });
    EXPECT_EQ(ui::Prompter::exec(dlg), QDialog::Rejected);
    EXPECT_FALSE(dlg.Conectou);
}

TEST_F(VerificaSenha, ValidLoginWhateverTheCaseOfTheUserAndTheConnectionIsClosed)
{
    EXPECT_TRUE(login(QStringLiteral("pistagem_other"), QStringLiteral("Other-Secret")));
    // Typed in lower case, the user is shown in upper case, and the login still succeeds.
    EXPECT_EQ(typedUser, QStringLiteral("PISTAGEM_OTHER"));
    EXPECT_EQ(shownUser, QStringLiteral("PISTAGEM_OTHER"));
    EXPECT_FALSE(openAfter);
    EXPECT_TRUE(passwordAfterClose.isEmpty());
    EXPECT_EQ(connectionsWhileOpen, 0);
    EXPECT_TRUE(messages.isEmpty());
    // The same login made by pressing Enter in the password box.
    EXPECT_TRUE(login(QStringLiteral("PISTAGEM_OTHER"), QStringLiteral("Other-Secret"), true));
}

TEST_F(VerificaSenha, WrongCredentialsKeepTheDialogOpenWithOneMessage)
{
    struct Case {
        const char* user;
        const char* password;
    } cases[] = {
        { "pistagem_other", "other-secret" }, // passwords keep their case
        { "pistagem_other", "OTHER-SECRET" },
        { "ninguem", "Other-Secret" },
        { "postgres", "qualquer" }, // let in without a password: nothing proved
        { "pistagem_other", "" },
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(login(QString::fromLatin1(c.user), QString::fromLatin1(c.password))) << c.user << c.password;
        EXPECT_TRUE(openAfter);
        EXPECT_EQ(messages, QStringList { QStringLiteral("Senha e usuário não combinam !") });
        EXPECT_EQ(connectionsWhileOpen, 0);
        (void)QTest::qWaitFor([&] { return connectionsOf(QStringLiteral("postgres")) == 0; }, 2000);
        EXPECT_EQ(connectionsOf(QStringLiteral("postgres")), 0);
    }
    // After the last refused attempt, the password box is empty once the dialog has closed.
    EXPECT_TRUE(passwordAfterClose.isEmpty());
}

TEST_F(VerificaSenha, EnterMovesToThePasswordUntilBothAreFilled)
{
    TF_VerificaSenha dlg;
    answerDialogs([](QDialog* d) {
        auto* v = static_cast<TF_VerificaSenha*>(d);
        EXPECT_TRUE(testkitShow(v));
        v->Usuario->setFocus();
        v->Usuario->clear();
        QTest::keyClicks(v->Usuario, QStringLiteral("pistagem_other"));
        // Enter with the password still empty moves focus to the password box and does not close
        // the dialog.
        QTest::keyClick(v->Usuario, Qt::Key_Return);
        EXPECT_TRUE(v->Senha->hasFocus());
        EXPECT_TRUE(v->isVisible());
        QTest::keyClicks(v->Senha, QStringLiteral("Other-Secret"));
        QTest::keyClick(v->Senha, Qt::Key_Return);
        return d->result();
    });
    EXPECT_EQ(ui::Prompter::exec(dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.Conectou);
}

} // namespace
