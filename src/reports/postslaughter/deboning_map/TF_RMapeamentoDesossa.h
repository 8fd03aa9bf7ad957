#pragma once
// "Mapeamento Desossa", first version: a piece tied to its carcass through its
// stock lot's box number, own pieces under side B's final origin first.
#include "reports/postslaughter/deboning_map/EarlyDeboningMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_map {

class TF_RMapeamentoDesossa : public EarlyDeboningMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoDesossa(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoDesossa);

} // namespace pistagem::reports::deboning_map
