/*
 * Configures the shared shipped-quarters form with the V6 report statement, the common legend
 * statement, observation off, quebraPorPedido false and the hindquarters caption "Traseiro
 * Serrote".
 */
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV6.h"

#include "reports/postslaughter/shipped_quarters/ShippedQuartersSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoExpedicaoQuatosV6)

TF_RMapeamentoExpedicaoQuatosV6::TF_RMapeamentoExpedicaoQuatosV6(QWidget* owner)
    : ShippedQuartersForm({ .objectName = QStringLiteral("F_RMapeamentoExpedicaoQuatosV6"),
                              .relatorio = shipped_quarters::sql::kRelatorioV6,
                              .legenda = shipped_quarters::sql::kLegenda,
                              .observacao = false,
                              .quebraPorPedido = false,
                              .traseiro = QStringLiteral("Traseiro Serrote") },
        owner)
{
}

} // namespace pistagem::reports
