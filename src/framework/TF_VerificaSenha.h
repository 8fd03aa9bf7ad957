#pragma once
// "Login": asks for a database user and password and proves them by
// opening a connection of its own with them. Callers run it through the
// prompter, read Conectou and, when it is true, the text of Usuario.
//
// Letter case: the user box shows upper case, as the suite's users are
// written, and the name is sent in lower case, the form PostgreSQL gives
// unquoted role names (so "OPERADOR" and "operador" both reach the role
// operador). The password is sent exactly as typed: PostgreSQL passwords
// are case-sensitive, and forcing either case would leave some valid
// passwords impossible to type.
//
// The proving connection lives only while it is tried: it is closed as soon
// as the answer is known. The password is never logged or kept: the box is
// emptied when the dialog closes, and a login that the server let in
// without asking for a password proves nothing and is refused.
#include "framework/TCF_Global_Form7.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace pistagem::framework {

class TF_VerificaSenha : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* owner = nullptr);

    bool Conectou = false;

    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* Usuario;
    QLineEdit* Senha;
    QToolButton* B_Ok;
    QToolButton* B_Cancelar;

    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void B_OkClick();
    void B_CancelarClick();

    // Tries the credentials on the main connection's database; true when
    // the server checked the password and let the user in. The connection
    // is closed before it returns.
    static bool provaCredenciais(const QString& database, const QString& usuario, const QString& senha);

    void done(int r) override;

private:
    void UsuarioExit();
};

} // namespace pistagem::framework
