#pragma once
// "R14 - Mapeamento Expedição Quartos", V7: fixed columns with the slaughter date, the age band and the quality, no
// weight, no ordering, always by order.
#include "reports/postslaughter/shipped_quarters/ShippedQuartersForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuartosV7 : public shipped_quarters::ShippedQuartersForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuartosV7(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuartosV7);

} // namespace pistagem::reports
