#pragma once
// "R14 - Mapeamento Expedição Quartos", V6: always by order (the order edit always open), no observation, its
// hindquarters "Traseiro Serrote".
#include "reports/postslaughter/shipped_quarters/ShippedQuartersForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuatosV6 : public shipped_quarters::ShippedQuartersForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuatosV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuatosV6);

} // namespace pistagem::reports
