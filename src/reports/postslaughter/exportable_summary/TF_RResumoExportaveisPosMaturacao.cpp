/*
 * Sets up the R12 summary after maturation on the kPosMaturacao statement, with the same flags as
 * the first R09: no groups, plus the duplicates list with its legend. openData therefore writes
 * key 1 before the legend opens, and the report ends with both tables under its own captions.
 */
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosMaturacao.h"

#include "reports/postslaughter/exportable_summary/ExportableSummarySql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RResumoExportaveisPosMaturacao)

TF_RResumoExportaveisPosMaturacao::TF_RResumoExportaveisPosMaturacao(QWidget* owner)
    : ExportableSummaryForm({ .objectName = QStringLiteral("F_RResumoExportaveisPosMaturacao"),
                                .caption = QStringLiteral("Resumo Exportáveis Pós Maturação"),
                                .title = QStringLiteral("Resumo Pós Maturação"),
                                .code = QStringLiteral("R12"),
                                .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
                                .groups = false,
                                .duplicates = true },
        exportable_summary::sql::kPosMaturacao, owner)
{
}

} // namespace pistagem::reports
