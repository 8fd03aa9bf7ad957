/*
 * Registers the R02 slaughter schedule form. All of its behaviour comes from the shared older
 * schedule, set here to the first layout, a maker label and emission printing decided by a flag.
 */
#include "reports/slaughter/schedule/TF_REscalaAbate.h"

namespace pistagem::reports::schedule {

PISTAGEM_FORM_ENTRY(REscalaAbate)

TF_REscalaAbate::TF_REscalaAbate(QWidget* owner)
    : OlderScheduleForm({ .caption = QStringLiteral("R02 - Escala Abate "),
                            .layout = OlderLayout::First,
                            .maker = QStringLiteral("MELQUIOR - Software"),
                            .emissionByFlag = true },
        owner)
{
    setObjectName(QStringLiteral("F_REscalaAbate"));
}

} // namespace pistagem::reports::schedule
