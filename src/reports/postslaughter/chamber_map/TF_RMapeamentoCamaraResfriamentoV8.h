#pragma once
// "R08 - Mapeamento de Câmaras de Resfriamento", newest version: what hangs
// in each chilling chamber after a slaughter day of one line, a page per
// chamber, then a summary per chamber and habilitation with its legends.
#include "reports/postslaughter/chamber_map/ChamberMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoV8 : public ChamberMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV8(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoV8);

} // namespace pistagem::reports
