#pragma once
// "R08 - Mapeamento de Câmaras de Resfriamento" with the slaughter weight:
// the lines two side by side with a "Peso" column and each lot's weight
// under its "TOTAL:". A half weighs its own weighing (A the first weight, B
// the second), a whole carcass both, so a lot's total is its carcasses'
// weight once; a record never weighed is listed with a blank weight. The
// chamber total always counts halves.
#include "reports/postslaughter/chamber_map/ChamberMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoPesoAbate : public ChamberMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoPesoAbate(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoPesoAbate);

} // namespace pistagem::reports
