/*
 * Builds the version-2 "Resumo Exportáveis Pós Maturação" form (R12). It is the shared exportable
 * summary form, given its own object name, captions and maker, run on the kPosMaturacao2
 * statement. Groups are off and duplicates are on.
 */
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosMaturacao2.h"

#include "reports/postslaughter/exportable_summary/ExportableSummarySql.h"

namespace pistagem::reports {

// The form's registration entry, the counterpart of the header's PISTAGEM_DECLARE_FORM.
PISTAGEM_FORM_ENTRY(RResumoExportaveisPosMaturacao2)

TF_RResumoExportaveisPosMaturacao2::TF_RResumoExportaveisPosMaturacao2(QWidget* owner)
    : ExportableSummaryForm({ .objectName = QStringLiteral("F_RResumoExportaveisPosMaturacao2"),
                                .caption = QStringLiteral("Resumo Exportáveis Pós Maturação"),
                                .title = QStringLiteral("Resumo Pós Maturação"),
                                .code = QStringLiteral("R12"),
                                .maker = QStringLiteral("MELQUIOR - Software"),
                                .groups = false,
                                .duplicates = true },
        exportable_summary::sql::kPosMaturacao2, owner)
{
}

} // namespace pistagem::reports
