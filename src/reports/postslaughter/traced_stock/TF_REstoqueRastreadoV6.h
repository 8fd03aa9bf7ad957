#pragma once
// "R06 - Estoque Rastreado", the newest version: each half judged by its own typification and pH, under the record's
// final habilitation.
#include "reports/postslaughter/traced_stock/TracedStockForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_REstoqueRastreadoV6 : public traced_stock::TracedStockForm {
    Q_OBJECT
public:
    explicit TF_REstoqueRastreadoV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REstoqueRastreadoV6);

} // namespace pistagem::reports
