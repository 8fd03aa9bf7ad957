/*
 * Gives the shared synthesis form the first version's settings: pH counted as a reason, only
 * classified lots, and any record reason sent to the domestic trade.
 */
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RSinteseOcorrenciaAbate)

TF_RSinteseOcorrenciaAbate::TF_RSinteseOcorrenciaAbate(QWidget* owner)
    : OccurrenceSynthesisForm(owner,
        { .objectName = QStringLiteral("F_RSinteseOcorrenciaAbate"),
            .comPh = true,
            .classificados = true,
            .porMotivo = true })
{
}

} // namespace pistagem::reports
