/*
 * Registers the seventh daily monitoring form with the same caption, title and flags as the sixth.
 * It adds destinationLegend and leaves arrivalMask at the base's default instead of overriding it.
 */
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV7.h"

namespace pistagem::reports::daily_monitoring {

PISTAGEM_FORM_ENTRY(RMonitoramentoDiarioPistagemV7)

TF_RMonitoramentoDiarioPistagemV7::TF_RMonitoramentoDiarioPistagemV7(QWidget* owner)
    : DailyMonitoringForm(
        { .caption = QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"),
            .title = QStringLiteral("Monitoramento Diário de Animais - Ocorrências Etapa Curral"),
            .defaultPorFaixa = true,
            .rowsPerGta = false,
            .middleAlways = true,
            .plate = false,
            .ncColumn = true,
            .destinationLegend = true },
        owner)
{
    setObjectName(QStringLiteral("F_RMonitoramentoDiarioPistagemV7"));
}

} // namespace pistagem::reports::daily_monitoring
