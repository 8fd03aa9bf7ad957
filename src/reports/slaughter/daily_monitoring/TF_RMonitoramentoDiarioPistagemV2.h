#pragma once
// "Ocorrências Pré-Abate e Monitoramento Diário de Animais": the second version: the order's documents as "Total
// SISBOV", "NC" without sanitary slaughter, "Qtde" and "Motivo" apart, no legend, the emission date always printed.
#include "reports/slaughter/daily_monitoring/DailyMonitoringOldForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::daily_monitoring {

class TF_RMonitoramentoDiarioPistagemV2 : public DailyMonitoringOldForm {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioPistagemV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMonitoramentoDiarioPistagemV2);

} // namespace pistagem::reports::daily_monitoring
