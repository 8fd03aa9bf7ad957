/*
 * Collects the server, user, password and company in a modal form and turns them into the
 * NAME=VALUE settings text that the module is synced with. The caller reads settingsText() after
 * exec() accepts. When the module rejects the text, the caller calls setError() and runs the
 * dialog again. Every field keeps its value between rounds except the password.
 */
#include "ConnectDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pistagem::host {
namespace {
// One setting per line: a value cannot carry a line break into the text.
QString oneLine(const QString& s)
{
    // For example, a pasted password made of "ab", a line break and "USER NAME=x" becomes "abUSER
    // NAME=x", which stays the value of PASSWORD.
    QString v = s;
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    return v;
}
} // namespace

ConnectDialog::ConnectDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectDialog"));
    setWindowTitle(QStringLiteral("Conectar ao banco de dados"));
    server_ = new QLineEdit(this);
    server_->setObjectName(QStringLiteral("edtServidor"));
    server_->setPlaceholderText(QStringLiteral("[host[:porta]/]banco"));
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("edtUsuario"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edtSenha"));
    password_->setEchoMode(QLineEdit::Password);
    // Company starts as "1", so an untouched box still yields a DEFAULT COMPANY line.
    company_ = new QLineEdit(QStringLiteral("1"), this);
    company_->setObjectName(QStringLiteral("edtEmpresa"));
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("lblErro"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #a00000"));
    error_->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Servidor:"), server_);
    form->addRow(QStringLiteral("Usuário:"), user_);
    form->addRow(QStringLiteral("Senha:"), password_);
    form->addRow(QStringLiteral("Empresa:"), company_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK closes the dialog without checking any field; the module's answer to the settings is the
    // only check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(error_);
    layout->addWidget(buttons);
}

QByteArray ConnectDialog::settingsText() const
{
    // Lines come in a fixed order, each ended by CR LF; with server "srv/base" the first line is
    // "SERVER NAME=srv/base".
    const QString text = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
                             .arg(oneLine(server_->text()), oneLine(user_->text()), oneLine(password_->text()),
                                 oneLine(company_->text()));
    // Encoded in the local 8-bit encoding, the same one settingValue() decodes with fromLocal8Bit.
    return text.toLocal8Bit();
}

// An empty message hides the label, but the password is cleared and focused either way, so each
// retry needs it typed again.
void ConnectDialog::setError(const QString& message)
{
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    password_->clear();
    password_->setFocus();
}

} // namespace pistagem::host
