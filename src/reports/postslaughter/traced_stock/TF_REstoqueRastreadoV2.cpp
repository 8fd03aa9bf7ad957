/*
 * Registers version 2 of the traced stock form: grouped by lot destination, including destinations
 * without a traceability class (4). It prints no report code, and version2 switches the filters to
 * a destination combo.
 */
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreadoV2.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(REstoqueRastreadoV2)

TF_REstoqueRastreadoV2::TF_REstoqueRastreadoV2(QWidget* owner)
    : TracedStockForm(owner,
        { .caption = QStringLiteral("Estoque Rastreado"),
            .code = QString(),
            .maker = QStringLiteral("Vanto - Sistemas Corporativo"),
            .modoGrupo = 4,
            .modoTipo = 0,
            .porMeia = false,
            .version2 = true })
{
    setObjectName(QStringLiteral("F_REstoqueRastreadoV2"));
}

} // namespace pistagem::reports
