/*
 * Sets up the first R09 summary as the shared exportable-summary form, run with the kPosAbate
 * statement. Its version turns the duplicates list and legend on and the groups off. openData
 * therefore also writes key 1 and opens the legend, and the report ends with both side tables and
 * has no group bands.
 */
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosAbate.h"

#include "reports/postslaughter/exportable_summary/ExportableSummarySql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RResumoExportaveisPosAbate)

TF_RResumoExportaveisPosAbate::TF_RResumoExportaveisPosAbate(QWidget* owner)
    : ExportableSummaryForm({ .objectName = QStringLiteral("F_RResumoExportaveisPosAbate"),
                                .caption = QStringLiteral("Resumo Exportáveis Pós-Abate"),
                                .title = QStringLiteral("Resumo Pós - Abate"),
                                .code = QStringLiteral("R09"),
                                .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
                                .groups = false,
                                .duplicates = true },
        exportable_summary::sql::kPosAbate, owner)
{
}

} // namespace pistagem::reports
