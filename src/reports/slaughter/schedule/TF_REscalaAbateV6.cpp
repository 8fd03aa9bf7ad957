/*
 * Registers the R02 form on the newer shared schedule and switches off its production columns, its
 * empty-day message and its GTA property heading. Every other option keeps the ScheduleForm
 * default.
 */
#include "reports/slaughter/schedule/TF_REscalaAbateV6.h"

namespace pistagem::reports::schedule {

PISTAGEM_FORM_ENTRY(REscalaAbateV6)

TF_REscalaAbateV6::TF_REscalaAbateV6(QWidget* owner)
    : ScheduleForm({ .caption = QStringLiteral("R02 - Escala Abate "),
                       .code = QStringLiteral("R02"),
                       .productionColumns = false,
                       .emptyMessage = false,
                       .gtaPropertyHeading = false },
        owner)
{
    setObjectName(QStringLiteral("F_REscalaAbateV6"));
}

} // namespace pistagem::reports::schedule
