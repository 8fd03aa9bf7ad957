/*
 * Gives the shared synthesis form the newest version: every flag left false, so all lots are read,
 * pH is left out, and there is no break.
 */
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbateV6.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RSinteseOcorrenciaAbateV6)

TF_RSinteseOcorrenciaAbateV6::TF_RSinteseOcorrenciaAbateV6(QWidget* owner)
    : OccurrenceSynthesisForm(owner, { .objectName = QStringLiteral("F_RSinteseOcorrenciaAbateV6") })
{
}

} // namespace pistagem::reports
