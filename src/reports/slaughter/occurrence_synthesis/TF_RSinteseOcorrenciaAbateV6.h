#pragma once
// The newest occurrence synthesis: every lot of the company's day, pH left
// out of the disqualifications, a record's changed habilitation sending its
// half carcasses to the domestic trade.
#include "reports/slaughter/occurrence_synthesis/OccurrenceSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RSinteseOcorrenciaAbateV6 : public OccurrenceSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RSinteseOcorrenciaAbateV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RSinteseOcorrenciaAbateV6);

} // namespace pistagem::reports
