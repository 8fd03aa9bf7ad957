#pragma once
// "Estoque Rastreado", version 2: the destination chosen in a combo (every destination with records), no code, kinds or
// sequestration choice; the stock lists keep what is in stock.
#include "reports/postslaughter/traced_stock/TracedStockForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_REstoqueRastreadoV2 : public traced_stock::TracedStockForm {
    Q_OBJECT
public:
    explicit TF_REstoqueRastreadoV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REstoqueRastreadoV2);

} // namespace pistagem::reports
