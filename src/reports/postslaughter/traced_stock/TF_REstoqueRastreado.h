#pragma once
// "Estoque Rastreado", first version: the whole record judged, under its lot's destination; "Vanto - Sistemas
// Corporativo" in the footer.
#include "reports/postslaughter/traced_stock/TracedStockForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_REstoqueRastreado : public traced_stock::TracedStockForm {
    Q_OBJECT
public:
    explicit TF_REstoqueRastreado(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REstoqueRastreado);

} // namespace pistagem::reports
