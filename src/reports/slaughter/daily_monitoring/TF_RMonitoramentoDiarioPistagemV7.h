#pragma once
// "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral": the lot's documents as one text, the identity on
// its middle row, the reasons of each lot ("NC"), no plate, and the lots each outgoing destination may take
// ("Classificação Específica"). The arrival is the latest in time (not the greatest text, which puts 28/02 after
// 01/03).
#include "reports/slaughter/daily_monitoring/DailyMonitoringForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::daily_monitoring {

class TF_RMonitoramentoDiarioPistagemV7 : public DailyMonitoringForm {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioPistagemV7(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMonitoramentoDiarioPistagemV7);

} // namespace pistagem::reports::daily_monitoring
