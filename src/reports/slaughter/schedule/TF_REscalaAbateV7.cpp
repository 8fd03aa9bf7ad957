/*
 * Registers R26, the newer shared schedule with only its caption and code set, so every other
 * ScheduleForm option keeps its default.
 */
#include "reports/slaughter/schedule/TF_REscalaAbateV7.h"

namespace pistagem::reports::schedule {

PISTAGEM_FORM_ENTRY(REscalaAbateV7)

TF_REscalaAbateV7::TF_REscalaAbateV7(QWidget* owner)
    : ScheduleForm({ .caption = QStringLiteral("R26 - Escala Abate"), .code = QStringLiteral("R26") }, owner)
{
    setObjectName(QStringLiteral("F_REscalaAbateV7"));
}

} // namespace pistagem::reports::schedule
