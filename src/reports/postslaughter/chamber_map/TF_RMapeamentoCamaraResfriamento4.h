#pragma once
// "Mapeamento de Câmaras de Resfriamento V4": the chambers of a line and a
// day counted by the record's result, each carcass with its traceability
// class and the destinations it conforms to (red when it goes to the
// rendering plant). A record 'EX' whose typification is condemned counts
// with the disqualified in the summary.
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamento4 : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamento4(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamento4);

} // namespace pistagem::reports
