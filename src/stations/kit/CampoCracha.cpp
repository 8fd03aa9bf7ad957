/*
 * Drives a station's badge field. ConfiguraCampoCracha sets its colour, size, read-only state and
 * focus from the workstation settings (periferico_) and the Manual box. trocaManual and
 * alternaManual run it again after the box changes, first asking for a login when solicitaSenha is
 * 1. teclaDigitada starts the timer outside manual typing. When the timer fires outside manual and
 * serial modes, the field is wiped, so a keyboard-wedge read has to finish before then. Every mode
 * test reads the settings given by defineParametros.
 */
#include "stations/kit/CampoCracha.h"

#include "framework/TCF_Global_Form7.h"
#include "framework/TF_VerificaSenha.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/MensagemEstacao.h"
#include "stations/kit/Nulavel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

namespace pistagem::stations::kit {

namespace {
// Changes the background and text colours and the point size on copies of the field's palette and
// font, then sets those copies back on the field.
void pinta(QLineEdit* e, const QColor& fundo, const QColor& letra, int pontos)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, fundo);
    p.setColor(QPalette::Text, letra);
    e->setPalette(p);
    QFont f = e->font();
    f.setPointSize(pontos);
    e->setFont(f);
}
} // namespace

CampoCracha::CampoCracha(framework::TCF_Global_Form7* tela, QLineEdit* campo, QCheckBox* manual,
    QAbstractButton* configurar, MensagemEstacao& mensagens, std::function<db::Connection&()> conexao, int msLeitor)
    : QObject(tela)
    , tela_(tela)
    , campo_(campo)
    , manual_(manual)
    , configurar_(configurar)
    , mensagens_(mensagens)
    , conexao_(std::move(conexao))
{
    // Parented to the screen, with the keyboard-wedge reader's interval.
    TimerLeitorUSB = new QTimer(tela);
    TimerLeitorUSB->setObjectName(QStringLiteral("TimerLeitorUSB"));
    TimerLeitorUSB->setInterval(msLeitor);
    connect(TimerLeitorUSB, &QTimer::timeout, tela, [this] { ui::guarded(tela_, [this] { TimerLeitorUSBTimer(); }); });
}

// Resets the defaults first (Manual enabled, Configurar disabled, LeitorUsb false, grey face,
// black 35-point text, no minimum height), so each branch changes only what its mode needs. The
// branches are tested in order: no serial port (unless Manual is ticked), then Manual, then a
// reader other than "S", then the serial reader.
void CampoCracha::ConfiguraCampoCracha()
{
    manual_->setEnabled(true);
    configurar_->setEnabled(false);
    LeitorUsb = false;
    const QColor face = tela_->palette().color(QPalette::Button);
    pinta(campo_, face, Qt::black, 35);
    campo_->setMinimumHeight(0);
    if (semPortaSerial() && !manual_->isChecked()) {
        pinta(campo_, face, Qt::red, 20);
        campo_->setMinimumHeight(62);
        campo_->setText(QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual."));
        campo_->setReadOnly(false);
    } else if (manual_->isChecked()) {
        pinta(campo_, Qt::white, Qt::black, 35);
        campo_->setReadOnly(false);
        campo_->clear();
    } else if (!leitorSerial()) {
        campo_->setReadOnly(false);
        campo_->clear();
        campo_->setFocus();
        // Only this branch sets LeitorUsb, so it is true only for a keyboard-wedge reader outside
        // manual typing.
        LeitorUsb = true;
    } else {
        campo_->clear();
        campo_->setReadOnly(true);
        campo_->setFocus();
        configurar_->setEnabled(true);
    }
}

// False when the user has no employee row, or when the column is anything but 1.
bool CampoCracha::PermiteDigitacaoManual(const QString& usuario)
{
    db::Query q(&conexao_());
    q.setSql(QStringLiteral(
        "SELECT /*PRG #7415*/ PERMITE_DIGIT_MANUAL_CRACHA FROM VANTO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    q.param(QStringLiteral("USUARIO")).setValue(usuario);
    q.open();
    return !q.isEmpty() && igual(q.value(QStringLiteral("PERMITE_DIGIT_MANUAL_CRACHA")), 1);
}

void CampoCracha::trocaManual()
{
    if (manual_->isEnabled()) {
        // Only ticking asks for a login, and only when solicitaSenha is 1; unticking goes straight
        // to reconfiguring.
        if (manual_->isChecked() && solicitaSenha == 1) {
            framework::TF_VerificaSenha login(tela_);
            {
                // The inner block limits BoxOpen to the dialog's run, so it ends before the
                // permission is read.
                framework::TCF_Global_Form7::BoxOpen aberta(tela_);
                ui::Prompter::exec(login);
            }
            if (login.Conectou) {
                // The typed username is trimmed and upper-cased before it is compared with
                // USERNAME.
                if (PermiteDigitacaoManual(login.Usuario->text().trimmed().toUpper()))
                    ConfiguraCampoCracha();
                else {
                    // Unticked before the message and the reconfiguration, so the field goes back
                    // to the reader's mode.
                    manual_->setChecked(false);
                    mensagens_.grande(QStringLiteral("\rUsuário sem permissão para digitação manual de Crachá! "
                                                     "\rVerifique as permissões no cadastro de funcionário!"),
                        18, true);
                    ConfiguraCampoCracha();
                }
            } else {
                manual_->setChecked(false);
                ConfiguraCampoCracha();
            }
        } else
            ConfiguraCampoCracha();
    }
    // Runs whether or not Manual was enabled.
    if (campo_->isEnabled())
        campo_->setFocus();
}

void CampoCracha::alternaManual()
{
    if (!manual_->isEnabled())
        return;
    manual_->setChecked(!manual_->isChecked());
    trocaManual();
}

void CampoCracha::teclaDigitada()
{
    // Because a running timer is not restarted, the interval counts from the read's first
    // character, not its last.
    if (!manual_->isChecked() && !TimerLeitorUSB->isActive())
        TimerLeitorUSB->start();
}

void CampoCracha::TimerLeitorUSBTimer()
{
    // Stopped first, so each start fires once; manual typing and a serial reader's read-only field
    // are never wiped.
    TimerLeitorUSB->stop();
    if (manual_->isChecked() || leitorSerial())
        return;
    // Typing too slow for a reader is someone typing a badge: wiped.
    campo_->clear();
}

bool CampoCracha::bloqueiaColagem(int key, Qt::KeyboardModifiers mods)
{
    // Every other key, and Ctrl+V for any other reader or with Manual ticked, passes through
    // (false).
    if (!(key == Qt::Key_V && (mods & Qt::ControlModifier) && periferico_.TipoLeitor == QLatin1String("L")
            && !manual_->isChecked()))
        return false;
    // The key is dropped even when the clipboard was already empty.
    if (!QApplication::clipboard()->text().isEmpty())
        QApplication::clipboard()->clear();
    return true;
}

bool CampoCracha::enterLe() const
{
    // Any TerminalSemPortaSerial other than 0 needs Manual ticked.
    return periferico_.TerminalSemPortaSerial == 0 || manual_->isChecked();
}

} // namespace pistagem::stations::kit
