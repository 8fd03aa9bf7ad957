#pragma once
// "R01 - Monitoramento de Recebimento de Animais - Etapa Curral": newest version: a row per transit document with "Toda
// Numeração" (the default), the lot's documents as one text on its middle row with "Por Faixa", arrival time and truck
// plate.
#include "reports/slaughter/daily_monitoring/DailyMonitoringForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::daily_monitoring {

class TF_RMonitoramentoDiarioPistagemV8 : public DailyMonitoringForm {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioPistagemV8(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMonitoramentoDiarioPistagemV8);

} // namespace pistagem::reports::daily_monitoring
