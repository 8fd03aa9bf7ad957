/*
 * Builds a fixed-size notice dialog: a pale panel with a large, bold, centred message and three
 * buttons, each of which ends the dialog with its own result. ExibeAviso fills in the message,
 * leaves only OK visible and runs the dialog modally over the application window. showEvent
 * centres the dialog once and plays the error sound when DisparaSomErro is set.
 */
#include "framework/TF_Aviso.h"

#include "framework/CentraNaTela.h"
#include "framework/TocaSomErro.h"
#include "platform/ui/Prompter.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistagem::framework {

TF_Aviso::TF_Aviso(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Aviso"));
    setWindowTitle(QStringLiteral("Aviso"));
    // The customised title bar shows only the title, without close or system-menu buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(605, 222);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Panel1->setPalette(pal);

    lblAviso = new QLabel(Panel1);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setWordWrap(true);
    QFont f = lblAviso->font();
    f.setBold(true);
    f.setPointSize(14);
    lblAviso->setFont(f);

    auto make = [this](const char* name, const QString& caption, int valor) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(120, 40);
        // Each button captures its own result value.
        connect(b, &QPushButton::clicked, this, [this, valor] { responde(valor); });
        return b;
    };
    btnSim = make("btnSim", QStringLiteral("&Sim"), ui::mrYes);
    btnOk = make("btnOk", QStringLiteral("&OK"), ui::mrOk);
    btnNao = make("btnNao", QStringLiteral("&Não"), ui::mrNo);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnNao);
    buttons->addStretch(1);
    auto* inner = new QVBoxLayout(Panel1);
    inner->addWidget(lblAviso, 1);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);
}

void TF_Aviso::responde(int valor)
{
    // resposta keeps the answer, and done makes it the return value of exec. Escape rejects the
    // dialog without any button and leaves resposta at 0.
    resposta = valor;
    done(valor);
}

void TF_Aviso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred only on the first programmatic show.
    centraNaTelaUmaVez(*this, centred_);
    if (DisparaSomErro) {
        TocaSomErro();
        // the notice is drawn before the sound ends
        QApplication::processEvents();
    }
}

void ExibeAviso(const QString& Texto, int TamanhoFonte, bool DisparaSomErro)
{
    // The QPointer becomes null if the dialog is destroyed while it is up, for example together
    // with its parent, so the code below does not touch a deleted object.
    QPointer<TF_Aviso> aviso = new TF_Aviso(shell::applicationWindow());
    QFont f = aviso->lblAviso->font();
    // A size of 0 or less keeps the 14-point default set in the constructor.
    if (TamanhoFonte > 0)
        f.setPointSize(TamanhoFonte);
    aviso->lblAviso->setFont(f);
    aviso->lblAviso->setText(Texto.trimmed());
    aviso->DisparaSomErro = DisparaSomErro;
    aviso->btnSim->hide();
    aviso->btnNao->hide();
    aviso->btnOk->show();
    ui::Prompter::exec(*aviso);
    if (aviso)
        aviso->deleteLater(); // released once its events are handled
}

} // namespace pistagem::framework
