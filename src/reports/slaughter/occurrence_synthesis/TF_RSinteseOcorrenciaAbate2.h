#pragma once
// The first occurrence synthesis with "Quebrar por Procedência": a page per
// destination on request, each with its counts and reasons.
#include "reports/slaughter/occurrence_synthesis/OccurrenceSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RSinteseOcorrenciaAbate2 : public OccurrenceSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RSinteseOcorrenciaAbate2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RSinteseOcorrenciaAbate2);

} // namespace pistagem::reports
