#pragma once
// The badge field of a classification station ("Crachá Identificador",
// `EditCracha`) with its "<F2> Manual" box, and how the workstation reads
// a badge into it:
//
// - no serial port (TerminalSemPortaSerial = 1) and Manual unticked: the
//   field shows a red notice and only manual typing reads;
// - Manual ticked: white and writable, for typing by hand;
// - a keyboard-wedge reader (TipoLeitor other than "S"): grey, writable,
//   focused; a read must end with Enter within the reader's interval of
//   its first character, or the timer (`TimerLeitorUSB`) wipes it;
// - a serial reader ("S"): grey, read-only, focused; "Configurar" enabled.
//
// Ticking Manual may ask for a login (`TF_VerificaSenha`) whose employee
// row allows typing badges; a refusal unticks it with the station's
// message.
#include "common/TParametrizacaoPeriferico.h"

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QTimer;

namespace pistagem::db {
class Connection;
}
namespace pistagem::framework {
class TCF_Global_Form7;
}

namespace pistagem::stations::kit {

class MensagemEstacao;

class CampoCracha : public QObject {
    Q_OBJECT
public:
    // `msLeitor`: the keyboard-wedge reader's interval.
    CampoCracha(framework::TCF_Global_Form7* tela, QLineEdit* campo, QCheckBox* manual, QAbstractButton* configurar,
        MensagemEstacao& mensagens, std::function<db::Connection&()> conexao, int msLeitor);

    // The workstation's settings (read by the station at its creation).
    void defineParametros(const common::TParametrizacaoPeriferico& p) { periferico_ = p; }
    const common::TParametrizacaoPeriferico& parametros() const { return periferico_; }
    // 1: ticking Manual asks for a login allowed to type badges.
    int solicitaSenha = 1;

    // Sets the field up for the reading mode.
    void ConfiguraCampoCracha();
    // Manual ticked or unticked by the operator: the login when asked for,
    // then the field set up again; the field takes the focus.
    void trocaManual();
    // Toggles Manual (F2, command "XF2") when it is enabled.
    void alternaManual();
    // A key typed in the field: starts the reader's timer outside manual
    // typing (a running timer is not restarted).
    void teclaDigitada();
    // Ctrl+V in the field while the reader is "L" and Manual unticked: the
    // clipboard is emptied and true is returned (the key is dropped).
    bool bloqueiaColagem(int key, Qt::KeyboardModifiers mods);
    // Enter may read: the workstation has a serial port or Manual is ticked.
    bool enterLe() const;
    bool semPortaSerial() const { return periferico_.TerminalSemPortaSerial == 1; }
    bool leitorSerial() const { return periferico_.TipoLeitor == QLatin1String("S"); }
    // The badge comes from a keyboard-wedge reader.
    bool LeitorUsb = false;

    QTimer* TimerLeitorUSB;

private:
    bool PermiteDigitacaoManual(const QString& usuario);
    void TimerLeitorUSBTimer();

    framework::TCF_Global_Form7* tela_;
    QLineEdit* campo_;
    QCheckBox* manual_;
    QAbstractButton* configurar_;
    MensagemEstacao& mensagens_;
    std::function<db::Connection&()> conexao_;
    common::TParametrizacaoPeriferico periferico_;
};

} // namespace pistagem::stations::kit
