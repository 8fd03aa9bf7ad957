#pragma once
// "Carcaças Desclassificadas - pH", second version: the first version's
// halves in one list, each with its lot, the order's owner and the city of
// the property ("Procedência"); the emission date always prints.
#include "reports/slaughter/ph_disqualified/PhDisqualifiedForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RCarcacasDesclassificadasPHV2 : public PhDisqualifiedForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasDesclassificadasPHV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RCarcacasDesclassificadasPHV2);

} // namespace pistagem::reports
