/*
 * Registers the first traced stock form, which groups each record under its lot's destination
 * (modoGrupo 3), judges kinds by the whole record (2) and places both halves in the record's
 * chamber.
 */
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreado.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(REstoqueRastreado)

TF_REstoqueRastreado::TF_REstoqueRastreado(QWidget* owner)
    : TracedStockForm(owner,
        { .caption = QStringLiteral("Estoque Rastreado"),
            .maker = QStringLiteral("Vanto - Sistemas Corporativo"),
            .modoGrupo = 3,
            .modoTipo = 2,
            .porMeia = false })
{
    setObjectName(QStringLiteral("F_REstoqueRastreado"));
}

} // namespace pistagem::reports
