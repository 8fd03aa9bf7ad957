/*
 * Builds and shows the station message boxes: aviso and grande fill a TF_Mensagem7 on the stack
 * and hand it to exibe, which runs it modally and, when asked, lets the shared single-shot Timer2
 * press its OK.
 */
#include "stations/kit/MensagemEstacao.h"

#include "framework/TCF_Global_Form7.h"
#include "framework/TF_Mensagem7.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pistagem::stations::kit {

MensagemEstacao::MensagemEstacao(framework::TCF_Global_Form7* tela)
    : QObject(tela)
    , tela_(tela)
{
    Timer2 = new QTimer(tela);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2800);
    Timer2->setSingleShot(true);
}

int MensagemEstacao::exibe(framework::TF_Mensagem7& m, bool autoFecha)
{
    QMetaObject::Connection c;
    if (autoFecha) {
        // The lambda clicks only a box still showing, since the operator may have closed it first;
        // the connection is undone after the run, so a later timeout never reaches this box.
        c = connect(Timer2, &QTimer::timeout, &m, [&m] {
            if (m.isVisible())
                m.SpeedButton1->click();
        });
        Timer2->start();
    } else
        Timer2->stop();
    framework::TCF_Global_Form7::BoxOpen aberta(tela_);
    const int r = ui::Prompter::exec(m);
    Timer2->stop();
    disconnect(c);
    return r;
}

void MensagemEstacao::aviso(const QString& t, int fonte, bool autoFecha)
{
    framework::TF_Mensagem7 m(tela_);
    m.Panel1->setText(t);
    if (fonte > 0) {
        QFont f = m.Panel1->font();
        f.setPointSize(fonte);
        m.Panel1->setFont(f);
    }
    exibe(m, autoFecha);
}

void MensagemEstacao::grande(const QString& t, int fonte, bool autoFecha)
{
    framework::TF_Mensagem7 m(tela_);
    m.Panel1->setText(QString());
    m.lblMensagem->setText(t);
    m.lblMensagem->setVisible(true);
    m.lblMensagem->setFixedHeight(104);
    QFont f = m.lblMensagem->font();
    f.setPointSize(fonte);
    m.lblMensagem->setFont(f);
    try {
        exibe(m, autoFecha);
    } catch (const std::exception&) {
    }
}

} // namespace pistagem::stations::kit
