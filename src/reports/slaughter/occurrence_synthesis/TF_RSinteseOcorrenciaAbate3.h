#pragma once
// The occurrence synthesis per chamber: each chamber's lots with their
// animals by sex, disqualified before and during slaughter (with the
// carcass numbers), traced and not.
#include "reports/slaughter/occurrence_synthesis/OccurrenceSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RSinteseOcorrenciaAbate3 : public OccurrenceSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RSinteseOcorrenciaAbate3(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RSinteseOcorrenciaAbate3);

} // namespace pistagem::reports
