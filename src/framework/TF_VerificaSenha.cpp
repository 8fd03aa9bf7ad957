/*
 * Login dialog that checks a user name and password by opening a separate connection with them.
 * The constructor builds the fields and wires OK, Cancel and the user box. FormShow centres the
 * dialog, fills in the database user and resets Conectou. B_OkClick normalizes the name and asks
 * provaCredenciais; it then either accepts or reports the failure and reselects the password. done
 * empties the password on every close, and FormKeyDown sends Escape to cancel and Enter to OK or
 * to the password box.
 */
#include "framework/TF_VerificaSenha.h"

#include "common/U_VANTO7.h"
#include "platform/base/Locale.h"
#include "platform/db/Connection.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardIcon.h"
#include "shell/TGlobal_Library.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <libpq-fe.h>
#include <memory>

namespace pistagem::framework {

TF_VerificaSenha::TF_VerificaSenha(QWidget* owner)
    : TCF_Global_Form7(owner)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(QStringLiteral("Login"));

    B_Ok = addToolButton(QStringLiteral("B_Ok"), QStringLiteral("&OK"), QStringLiteral("OK"));
    B_Cancelar = addToolButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancela"), QStringLiteral("Cancela"));
    connect(B_Ok, &QToolButton::clicked, this, [this] { ui::guarded(this, [this] { B_OkClick(); }); });
    connect(B_Cancelar, &QToolButton::clicked, this, [this] { B_CancelarClick(); });

    auto* top = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    top->addWidget(Image1);
    top->addWidget(Label1, 1);
    formLayout()->addLayout(top);

    auto* form = new QFormLayout;
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Usuário"), Usuario);
    form->addRow(QStringLiteral("Senha"), Senha);
    formLayout()->addLayout(form);

    // upper-case entry, as the suite writes its users
    connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = ModuleLocale::get().toUpper(t);
        // Setting the text moves the cursor to the end, so its position is saved and put back. The
        // comparison skips the rewrite when the typed text is already upper case.
        if (up != t) {
            const int pos = Usuario->cursorPosition();
            Usuario->setText(up);
            Usuario->setCursorPosition(pos);
        }
    });
    // UsuarioExit upper-cases the whole text again when editing finishes.
    connect(Usuario, &QLineEdit::editingFinished, this, &TF_VerificaSenha::UsuarioExit);
    resize(360, 190);
}

void TF_VerificaSenha::FormShow(QObject*)
{
    // Centres the dialog over a visible owner by moving it by the offset between the owner frame's
    // centre and its own rect's centre. A hidden or missing owner leaves the position alone.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        move(owner->frameGeometry().center() - rect().center());
    Usuario->setText(ModuleLocale::get().toUpper(common::RetornaUsuarioBanco()));
    // When a user name is already known, focus goes straight to the password.
    if (!Usuario->text().isEmpty())
        Senha->setFocus();
    // Reset on each show, so a caller reading Conectou after a cancel never sees an earlier
    // success.
    Conectou = false;
}

void TF_VerificaSenha::UsuarioExit()
{
    Usuario->setText(ModuleLocale::get().toUpper(Usuario->text()));
}

bool TF_VerificaSenha::provaCredenciais(const QString& database, const QString& usuario, const QString& senha)
{
    // An empty password would let libpq fall back to a password file or
    // the environment: that proves nothing about what was typed.
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return false;
    // A connection of its own: the main connection is not used for the try.
    auto conexao = std::make_unique<db::Connection>();
    conexao->setObjectName(QStringLiteral("SQLConnection"));
    conexao->setDatabase(database);
    conexao->setUserName(usuario.trimmed().toLower());
    conexao->setPassword(senha);
    bool provado = false;
    try {
        conexao->open();
        // An open connection alone is not enough. Unless PQconnectionUsedPassword on the libpq
        // handle returns exactly 1, the result is false.
        provado = conexao->isOpen() && PQconnectionUsedPassword(conexao->handle()) == 1;
    } catch (...) {
        provado = false;
    }
    // Closed on both the success and the failure path before returning; the unique_ptr then frees
    // the object.
    conexao->close();
    return provado;
}

void TF_VerificaSenha::B_OkClick()
{
    // Normalizes the name first, so that after accept callers read the upper-case form from
    // Usuario.
    UsuarioExit();
    Conectou = provaCredenciais(shell::mainConnection().database(), Usuario->text(), Senha->text());
    if (Conectou) {
        accept();
        return;
    }
    // On refusal the dialog stays open, with the password selected so that retyping replaces it.
    ui::Prompter::error(this, QStringLiteral("Senha e usuário não combinam !"));
    Senha->setFocus();
    Senha->selectAll();
}

void TF_VerificaSenha::B_CancelarClick()
{
    reject();
}

void TF_VerificaSenha::done(int r)
{
    // Clearing before the base done empties the password for accept, reject and any other close
    // that goes through done.
    Senha->clear();
    TCF_Global_Form7::done(r);
}

void TF_VerificaSenha::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) {
        // Setting key to 0 consumes the key, so the base form does not act on it as well.
        key = 0;
        B_CancelarClick();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    // Enter submits only when both boxes hold non-blank text. Otherwise, Enter in the user box
    // with an empty password moves to the password box, and any other case does nothing.
    if (!Usuario->text().trimmed().isEmpty() && !Senha->text().trimmed().isEmpty())
        ui::guarded(this, [this] { B_OkClick(); });
    else if (sender == Usuario && Senha->text().isEmpty())
        Senha->setFocus();
}

void TF_VerificaSenha::FormKeyPress(QObject*, QChar&)
{
    // Enter is this dialog's own (FormKeyDown); no moving on to the next field
}

} // namespace pistagem::framework
