#pragma once
// "Mapeamento de Câmaras de Resfriamento V2": version 4 on the records of
// the day (not of their lot's day) of the chosen origins ("Procedência")
// and chambers, the summary in the chambers' storage order.
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamento2 : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamento2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamento2);

} // namespace pistagem::reports
