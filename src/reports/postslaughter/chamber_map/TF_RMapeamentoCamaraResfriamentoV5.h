#pragma once
// "Mapeamento de Câmaras de Resfriamento", version 5: the lines in two
// columns under "Carcaças Conforme" and "Carcaças não Conforme", with the
// habilitation's sigla and the result as status (red for 'NE' and 'NR');
// the chamber counts its half carcasses.
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoV5 : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV5(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoV5);

} // namespace pistagem::reports
