#pragma once
// "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral": as the version after it without the destinations'
// legend, the arrival printed as a date.
#include "reports/slaughter/daily_monitoring/DailyMonitoringForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::daily_monitoring {

class TF_RMonitoramentoDiarioPistagemV6 : public DailyMonitoringForm {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioPistagemV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMonitoramentoDiarioPistagemV6);

} // namespace pistagem::reports::daily_monitoring
