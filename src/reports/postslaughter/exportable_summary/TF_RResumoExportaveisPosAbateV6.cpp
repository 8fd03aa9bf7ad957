/*
 * Sets up the newest R09 summary over the kPosAbateV6 statement, whose rows carry GRUPO 1 to 3.
 * Its version turns groups on and duplicates off. Only the main query is registered and opened,
 * and the report prints the three group bands with no closing tables.
 */
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosAbateV6.h"

#include "reports/postslaughter/exportable_summary/ExportableSummarySql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RResumoExportaveisPosAbateV6)

TF_RResumoExportaveisPosAbateV6::TF_RResumoExportaveisPosAbateV6(QWidget* owner)
    : ExportableSummaryForm({ .objectName = QStringLiteral("F_RResumoExportaveisPosAbateV6"),
                                .caption = QStringLiteral("R09 - Resumo Exportáveis Pós-Abate"),
                                .title = QStringLiteral("Resumo Exportáveis Pós - Abate"),
                                .code = QStringLiteral("R09"),
                                .maker = QStringLiteral("MELQUIOR Software"),
                                .groups = true,
                                .duplicates = false },
        exportable_summary::sql::kPosAbateV6, owner)
{
}

} // namespace pistagem::reports
