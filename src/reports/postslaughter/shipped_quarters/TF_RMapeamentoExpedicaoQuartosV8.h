#pragma once
// "R14 - Mapeamento Expedição Quartos", newest version: the run-time columns, the order break and the observation.
#include "reports/postslaughter/shipped_quarters/ShippedQuartersForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuartosV8 : public shipped_quarters::ShippedQuartersForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuartosV8(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuartosV8);

} // namespace pistagem::reports
