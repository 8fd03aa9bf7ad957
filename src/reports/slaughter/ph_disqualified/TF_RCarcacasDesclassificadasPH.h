#pragma once
// "Carcaças Desclassificadas - pH", first version: the half carcasses
// disqualified by pH and not conforming, lot by lot under the lot's
// traceability class, with every class in the legend.
#include "reports/slaughter/ph_disqualified/PhDisqualifiedForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

// The first version's columns ("CL." and "Motivo" in place of the
// habilitation and the pH), shared by the second.
QList<Column> primeirasColunas(bool comLote);

class TF_RCarcacasDesclassificadasPH : public PhDisqualifiedForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasDesclassificadasPH(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RCarcacasDesclassificadasPH);

} // namespace pistagem::reports
