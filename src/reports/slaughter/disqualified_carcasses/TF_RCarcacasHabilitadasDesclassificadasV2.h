#pragma once
// "Carcaças Rastreadas Desclassificadas", second version: one list of the
// condemned and not conforming records of the traced lots of a line and a
// slaughter day, with the count of their reasons in the summary. The
// emission date always prints. Its data and groups are its own.
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RCarcacasHabilitadasDesclassificadasV2 : public DisqualifiedCarcassesForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasHabilitadasDesclassificadasV2(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildGroups(report::Report& report, double headerBottom) override;

private:
    // The reasons of the listed records: CODIGO (the reason), QUANTIDADE.
    report::MemoryRows motivos;
};

PISTAGEM_DECLARE_FORM(RCarcacasHabilitadasDesclassificadasV2);

} // namespace pistagem::reports
