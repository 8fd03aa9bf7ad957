#pragma once
// "R07 - Carcaças Rastreadas Desclassificadas", newest version: the
// family's data and groups, with the code box and the lot filter.
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RCarcacasHabilitadasDesclassificadasV6 : public DisqualifiedCarcassesForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasHabilitadasDesclassificadasV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RCarcacasHabilitadasDesclassificadasV6);

} // namespace pistagem::reports
