/*
 * Registers the per-species slaughter schedule form. It reuses the shared older schedule with the
 * PerSpecies layout, the same maker label as R02 and emission printing decided by a flag, and it
 * gives no report code.
 */
#include "reports/slaughter/schedule/TF_REscalaAbateEspecies.h"

namespace pistagem::reports::schedule {

PISTAGEM_FORM_ENTRY(REscalaAbateEspecies)

TF_REscalaAbateEspecies::TF_REscalaAbateEspecies(QWidget* owner)
    : OlderScheduleForm({ .caption = QStringLiteral("Escala Abate "),
                            .layout = OlderLayout::PerSpecies,
                            .maker = QStringLiteral("MELQUIOR - Software"),
                            .emissionByFlag = true },
        owner)
{
    setObjectName(QStringLiteral("F_REscalaAbateEspecies"));
}

} // namespace pistagem::reports::schedule
