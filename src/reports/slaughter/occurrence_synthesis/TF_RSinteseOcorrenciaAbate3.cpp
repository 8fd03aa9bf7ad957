/*
 * Gives the shared synthesis form the per-chamber settings: only lots whose destination has a
 * traceability class, and pH not counted as a reason.
 */
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate3.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RSinteseOcorrenciaAbate3)

TF_RSinteseOcorrenciaAbate3::TF_RSinteseOcorrenciaAbate3(QWidget* owner)
    : OccurrenceSynthesisForm(
        owner, { .objectName = QStringLiteral("F_RSinteseOcorrenciaAbate3"), .classificados = true, .porCamara = true })
{
}

} // namespace pistagem::reports
