#pragma once
// "Monitoramento Diário de Animais Rastreados": a bare report form with the
// base buttons only; "&Visualiza" and "&Imprime" do nothing.
#include "framework/TCF_Print_Form7.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RelMonitoramentoDiarioPistagem : public framework::TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_RelMonitoramentoDiarioPistagem(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RelMonitoramentoDiarioPistagem);

} // namespace pistagem::reports
