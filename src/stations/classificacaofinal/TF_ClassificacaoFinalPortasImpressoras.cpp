/*
 * Shows a dialog in which the operator sets the printer ports on a PainelPortas panel before a
 * label prints. The dialog prints nothing itself. Imprime and F9 close it with mrOk, Sair closes
 * it with mrNo, and the ports chosen stay readable in the public pnlPortas.
 */
#include "stations/classificacaofinal/TF_ClassificacaoFinalPortasImpressoras.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "stations/classificacaofinal/PainelPortas.h"

#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

TF_ClassificacaoFinalPortasImpressoras::TF_ClassificacaoFinalPortasImpressoras(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_ClassificacaoFinalPortasImpressoras"));
    setWindowTitle(QStringLiteral("Classificação Final Portas Impressoras"));
    btnImprime
        = addToolButton(QStringLiteral("btnImprime"), QStringLiteral("<F9> &Imprime"), QStringLiteral("Imprime"));
    // Only the result code is set here, and the printing is left to whoever opened the dialog.
    connect(btnImprime, &QToolButton::clicked, this, [this] { done(ui::mrOk); });
    // "Sair" answers No: nothing prints.
    ui::setOnClick(B_Sair, [this](QObject*) { done(ui::mrNo); });
    pnlPortas = new PainelPortas(this);
    formLayout()->addWidget(pnlPortas);
    resize(420, 150);
}

void TF_ClassificacaoFinalPortasImpressoras::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // F9 matches the "<F9> &Imprime" caption, and zeroing the key tells whoever dispatched it that
    // the key was handled.
    if (key == Qt::Key_F9) {
        key = 0;
        btnImprime->click();
        return;
    }
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
}

} // namespace pistagem::stations::classificacaofinal
