/*
 * Builds the one-list port dialog: a fixed list of port names, a helper that adds a captioned list
 * above the OK button, and OK closing with mrOk.
 */
#include "framework/TF_Impressora.h"

#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistagem::framework {

QStringList TF_Impressora::portas()
{
    // The same list serves both printer dialogs; there is no free typing, so the chosen port is
    // always one of these eight.
    return { QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3") };
}

QComboBox* TF_Impressora::adicionaLista(const char* name, const QString& caption, QLabel** label)
{
    auto* l = new QLabel(caption, this);
    QFont f = l->font();
    f.setPointSize(16);
    f.setBold(true);
    l->setFont(f);
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(portas()); // a choice from the list only
    QFont cf = c->font();
    cf.setPointSize(14);
    c->setFont(cf);
    // Each insert goes before the last widget, which is OK; with only OK in the layout the label
    // lands at index 0 and the list at 1, so the order is label, list, OK.
    formLayout()->insertWidget(formLayout()->count() - 1, l);
    formLayout()->insertWidget(formLayout()->count() - 1, c);
    if (label)
        *label = l;
    return c;
}

TF_Impressora::TF_Impressora(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_Impressora"));
    setWindowTitle(QStringLiteral("Configurações de Impressão"));
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setMinimumHeight(36);
    formLayout()->addWidget(btnOk);
    // The dialog only closes with mrOk here; what was chosen is read from cbPortaImpressao by the
    // caller.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    cbPortaImpressao = adicionaLista("cbPortaImpressao", QStringLiteral("Porta"), &Panel1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    resize(320, 180);
}

void TF_Impressora::FormShow(QObject*)
{
    // Clears any result left from an earlier run of the same dialog before it is shown again.
    setResult(ui::mrNone);
    cbPortaImpressao->setFocus();
}

} // namespace pistagem::framework
