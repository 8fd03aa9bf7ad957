#pragma once
// "Mapeamento de Câmaras de Resfriamento", the untraced-lot version: the
// chambers opened that day, their carcasses in three columns under their
// conformity (an untraced lot's 'NR' conforms), the status red when it
// disqualifies; the summary counts the traced exportable, the not
// exportable (a condemned 'EX' too) and the untraced.
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoV2 : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoV2);

} // namespace pistagem::reports
