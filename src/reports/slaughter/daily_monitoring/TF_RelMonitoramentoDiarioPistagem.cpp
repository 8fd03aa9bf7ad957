/*
 * Registers a print form that adds nothing to its base beyond its object name and the window title
 * shown for it.
 */
#include "reports/slaughter/daily_monitoring/TF_RelMonitoramentoDiarioPistagem.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RelMonitoramentoDiarioPistagem)

TF_RelMonitoramentoDiarioPistagem::TF_RelMonitoramentoDiarioPistagem(QWidget* owner)
    : TCF_Print_Form7(owner)
{
    setObjectName(QStringLiteral("F_RelMonitoramentoDiarioPistagem"));
    setWindowTitle(QStringLiteral("Monitoramento Diário de Animais Rastreados"));
}

} // namespace pistagem::reports
