/*
 * Registers the newest traced stock form. It keeps every TracedStockVersion default except the
 * caption: final habilitation, kinds per half and chambers per half.
 */
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreadoV6.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(REstoqueRastreadoV6)

TF_REstoqueRastreadoV6::TF_REstoqueRastreadoV6(QWidget* owner)
    : TracedStockForm(owner, { .caption = QStringLiteral("R06 - Estoque Rastreado") })
{
    setObjectName(QStringLiteral("F_REstoqueRastreadoV6"));
}

} // namespace pistagem::reports
