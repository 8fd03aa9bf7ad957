/*
 * Registers the sixth daily monitoring form on the newer base with the corral-stage caption and
 * title. It turns defaultPorFaixa, middleAlways and ncColumn on and rowsPerGta and plate off. It
 * also overrides arrivalMask, which the seventh version leaves at the base's value.
 */
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV6.h"

namespace pistagem::reports::daily_monitoring {

PISTAGEM_FORM_ENTRY(RMonitoramentoDiarioPistagemV6)

TF_RMonitoramentoDiarioPistagemV6::TF_RMonitoramentoDiarioPistagemV6(QWidget* owner)
    : DailyMonitoringForm(
        { .caption = QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"),
            .title = QStringLiteral("Monitoramento Diário de Animais - Ocorrências Etapa Curral"),
            .defaultPorFaixa = true,
            .rowsPerGta = false,
            .middleAlways = true,
            .arrivalMask = QStringLiteral("dd/mm/yyyy"),
            .plate = false,
            .ncColumn = true },
        owner)
{
    setObjectName(QStringLiteral("F_RMonitoramentoDiarioPistagemV6"));
}

} // namespace pistagem::reports::daily_monitoring
