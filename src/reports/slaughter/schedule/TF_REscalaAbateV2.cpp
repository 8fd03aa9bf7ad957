/*
 * Registers version 2 of the older slaughter schedule. It uses the Second layout, a code set
 * explicitly empty and a different maker label, and sets emissionByFlag to false so emission
 * printing is not left to the flag.
 */
#include "reports/slaughter/schedule/TF_REscalaAbateV2.h"

namespace pistagem::reports::schedule {

PISTAGEM_FORM_ENTRY(REscalaAbateV2)

TF_REscalaAbateV2::TF_REscalaAbateV2(QWidget* owner)
    : OlderScheduleForm({ .caption = QStringLiteral("Escala Abate "),
                            .layout = OlderLayout::Second,
                            .code = QString(),
                            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
                            .emissionByFlag = false },
        owner)
{
    setObjectName(QStringLiteral("F_REscalaAbateV2"));
}

} // namespace pistagem::reports::schedule
