#pragma once
// "R08 - Mapeamento de Câmaras de Resfriamento", version 6: the lines two
// side by side; the summary takes the chosen chamber codes in its
// placeholder, as one bound array. A half B without an address of its own
// hangs in half A's chamber, as in the newest version (its own rule left it
// out, and the chamber's count with it).
#include "reports/postslaughter/chamber_map/ChamberMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoV6 : public ChamberMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoV6);

} // namespace pistagem::reports
