#pragma once
// "Mapeamento de Câmaras de Resfriamento", the unnumbered version: as
// version 5 with the traceability class, on chilling chambers only.
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamento : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamento(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamento);

} // namespace pistagem::reports
