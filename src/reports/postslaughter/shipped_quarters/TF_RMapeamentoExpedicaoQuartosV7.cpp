/*
 * Builds the V7 shipped-quarters form on ShippedQuartersForm with the kRelatorioV7 and kLegendaV7
 * statements. These always keep each order's own number and invoice, order quarters by slaughter
 * sequence and count legend pieces without weights. The form turns off the observation, the
 * order-break switch, the ordering choice and the column boxes.
 */
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV7.h"

#include "reports/postslaughter/shipped_quarters/ShippedQuartersSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoExpedicaoQuartosV7)

TF_RMapeamentoExpedicaoQuartosV7::TF_RMapeamentoExpedicaoQuartosV7(QWidget* owner)
    : ShippedQuartersForm({ .objectName = QStringLiteral("F_RMapeamentoExpedicaoQuartosV7"),
                              .relatorio = shipped_quarters::sql::kRelatorioV7,
                              .legenda = shipped_quarters::sql::kLegendaV7,
                              .observacao = false,
                              .quebraPorPedido = false,
                              .ordenar = false,
                              .colunas = false },
        owner)
{
}

} // namespace pistagem::reports
