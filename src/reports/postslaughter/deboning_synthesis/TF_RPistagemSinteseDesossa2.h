#pragma once
// "Pistagem Sintese da Desossa V2": a report per production process on the
// line, production dates and orders alone (a blank memo: every order
// programmed within the dates), a page per habilitation with the ministry's
// description of each product and its average box and piece weights, the
// inputs with their classification result; the emission date always.
#include "reports/postslaughter/deboning_synthesis/ProcessSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_synthesis {

class TF_RPistagemSinteseDesossa2 : public ProcessSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseDesossa2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseDesossa2);

} // namespace pistagem::reports::deboning_synthesis
