#pragma once
// "Mapeamento Desossa", the minimal version: the line and one slaughter date,
// no legend and no code.
#include "reports/postslaughter/deboning_map/EarlyDeboningMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_map {

class TF_RMapeamentoDesossaV2 : public EarlyDeboningMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoDesossaV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoDesossaV2);

} // namespace pistagem::reports::deboning_map
