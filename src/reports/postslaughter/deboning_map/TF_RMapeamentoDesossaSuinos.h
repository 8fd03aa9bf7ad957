#pragma once
// "Mapeamento Desossa - Suínos": the second version for pork, without SISBOV
// and with weights to two decimals.
#include "reports/postslaughter/deboning_map/EarlyDeboningMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_map {

class TF_RMapeamentoDesossaSuinos : public EarlyDeboningMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoDesossaSuinos(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoDesossaSuinos);

} // namespace pistagem::reports::deboning_map
