#pragma once
// The first occurrence synthesis: only lots whose destination has a
// traceability class, pH counted as any reason, a record with a reason sent
// to the domestic trade in the exportable summary.
#include "reports/slaughter/occurrence_synthesis/OccurrenceSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RSinteseOcorrenciaAbate : public OccurrenceSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RSinteseOcorrenciaAbate(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RSinteseOcorrenciaAbate);

} // namespace pistagem::reports
