#pragma once
// "Ocorrências Pré-Abate e Monitoramento Diário de Animais": the first version, with the day's reasons as its legend.
#include "reports/slaughter/daily_monitoring/DailyMonitoringOldForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::daily_monitoring {

class TF_RMonitoramentoDiarioPistagem : public DailyMonitoringOldForm {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioPistagem(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMonitoramentoDiarioPistagem);

} // namespace pistagem::reports::daily_monitoring
