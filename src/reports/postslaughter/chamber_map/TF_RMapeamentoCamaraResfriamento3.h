#pragma once
// "Mapeamento de Câmaras de Resfriamento", version 3: the lines in two
// columns under their conformity, a carcass not conforming showing its
// result in red; the legend also under each chamber when asked.
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamento3 : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamento3(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamento3);

} // namespace pistagem::reports
