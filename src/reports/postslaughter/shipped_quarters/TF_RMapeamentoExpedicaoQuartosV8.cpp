/*
 * Builds the newest shipped-quarters form on ShippedQuartersForm, leaving every setting but the
 * name and statements at its default. It reads kRelatorio, which takes :QUEBRA_PEDIDO,
 * :PESO_FINAL_EXPEDICAO and :ORDEM, and kLegenda, which also sums the allocated weights.
 */
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"

#include "reports/postslaughter/shipped_quarters/ShippedQuartersSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoExpedicaoQuartosV8)

TF_RMapeamentoExpedicaoQuartosV8::TF_RMapeamentoExpedicaoQuartosV8(QWidget* owner)
    : ShippedQuartersForm({ .objectName = QStringLiteral("F_RMapeamentoExpedicaoQuartosV8"),
                              .relatorio = shipped_quarters::sql::kRelatorio,
                              .legenda = shipped_quarters::sql::kLegenda },
        owner)
{
}

} // namespace pistagem::reports
