/*
 * Registers the first daily monitoring form on the older base, passing an empty options set, and
 * sets its object name.
 */
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagem.h"

namespace pistagem::reports::daily_monitoring {

PISTAGEM_FORM_ENTRY(RMonitoramentoDiarioPistagem)

TF_RMonitoramentoDiarioPistagem::TF_RMonitoramentoDiarioPistagem(QWidget* owner)
    : DailyMonitoringOldForm({}, owner)
{
    setObjectName(QStringLiteral("F_RMonitoramentoDiarioPistagem"));
}

} // namespace pistagem::reports::daily_monitoring
