/*
 * Gives the shared synthesis form the first version's three settings plus quebra, which offers a
 * page per destination with its own totals and legend.
 */
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate2.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RSinteseOcorrenciaAbate2)

TF_RSinteseOcorrenciaAbate2::TF_RSinteseOcorrenciaAbate2(QWidget* owner)
    : OccurrenceSynthesisForm(owner,
        { .objectName = QStringLiteral("F_RSinteseOcorrenciaAbate2"),
            .comPh = true,
            .classificados = true,
            .porMotivo = true,
            .quebra = true })
{
}

} // namespace pistagem::reports
