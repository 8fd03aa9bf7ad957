#pragma once
// "Pistagem Sintese da Desossa", the first version: a report per
// production process with the order of each output line, the input list's
// and the report's sums; the emission date always printed.
#include "reports/postslaughter/deboning_synthesis/ProcessSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_synthesis {

class TF_RPistagemSinteseDesossa : public ProcessSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseDesossa(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseDesossa);

} // namespace pistagem::reports::deboning_synthesis
