/*
 * Registers the eighth daily monitoring form, giving only the reception-stage caption and title.
 * Every other option keeps the base's default values.
 */
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV8.h"

namespace pistagem::reports::daily_monitoring {

PISTAGEM_FORM_ENTRY(RMonitoramentoDiarioPistagemV8)

TF_RMonitoramentoDiarioPistagemV8::TF_RMonitoramentoDiarioPistagemV8(QWidget* owner)
    : DailyMonitoringForm({ .caption = QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral"),
                              .title = QStringLiteral("Monitoramento de Recebimento de Animais - Etapa Curral") },
        owner)
{
    setObjectName(QStringLiteral("F_RMonitoramentoDiarioPistagemV8"));
}

} // namespace pistagem::reports::daily_monitoring
