/*
 * Adds a second port list for the hide label under the identification label's list, reusing the
 * base dialog's helper and OK.
 */
#include "framework/TF_ImpressoraCouro.h"

#include <QLabel>

namespace pistagem::framework {

TF_ImpressoraCouro::TF_ImpressoraCouro(QWidget* owner)
    : TF_Impressora(owner)
{
    setObjectName(QStringLiteral("F_ImpressoraCouro"));
    Panel1->setText(QStringLiteral(" Etiqueta Identificação"));
    // adicionaLista also puts this pair before OK, so it lands below the first list.
    cbPortaImpressaoEtqCouro
        = adicionaLista("cbPortaImpressaoEtqCouro", QStringLiteral("Etiqueta Couro"), &lblEtiquetaCouro);
    lblEtiquetaCouro->setObjectName(QStringLiteral("lblEtiquetaCouro"));
    resize(320, 260);
}

} // namespace pistagem::framework
