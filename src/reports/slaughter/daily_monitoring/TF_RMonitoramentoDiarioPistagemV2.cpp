/*
 * Registers the second daily monitoring form on the older base with an explicit options set
 * instead of the first version's empty one: a gtaLength of 200, orderDocuments and splitNc on,
 * byPriority, sanitaryInNc, legend and emissionByFlag off, and a maker text. Only the object name
 * is set afterwards.
 */
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV2.h"

namespace pistagem::reports::daily_monitoring {

PISTAGEM_FORM_ENTRY(RMonitoramentoDiarioPistagemV2)

TF_RMonitoramentoDiarioPistagemV2::TF_RMonitoramentoDiarioPistagemV2(QWidget* owner)
    : DailyMonitoringOldForm({ .gtaLength = 200,
                                 .byPriority = false,
                                 .orderDocuments = true,
                                 .sanitaryInNc = false,
                                 .splitNc = true,
                                 .legend = false,
                                 .emissionByFlag = false,
                                 .maker = QStringLiteral("Vanto - Sistemas Corporativos") },
        owner)
{
    setObjectName(QStringLiteral("F_RMonitoramentoDiarioPistagemV2"));
}

} // namespace pistagem::reports::daily_monitoring
