#pragma once
// "R08 - Mapeamento de Câmaras de Resfriamento", version 7: the lines two
// side by side, the lots in 20 columns, the closing time as the field
// prints it, two legends (no "Conforme Para" legend), the habilitation
// legend of every kind of destination, the summary in the chambers' text
// order.
#include "reports/postslaughter/chamber_map/ChamberMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoV7 : public ChamberMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV7(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoV7);

} // namespace pistagem::reports
