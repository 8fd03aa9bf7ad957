#pragma once
// "Carcaças Rastreadas Desclassificadas", second version: one list of the
// condemned and not conforming records of the traced lots of a line and a
// slaughter day, with the count of their reasons in the summary. The
// emission date always prints.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RCarcacasHabilitadasDesclassificadasV2 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasHabilitadasDesclassificadasV2(QWidget* owner = nullptr);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    ReportQuery Q_Relatorio;
    // The reasons of the listed records: CODIGO (the reason), QUANTIDADE.
    report::MemoryRows motivos;

protected:
    void openData() override;
    void buildReport(report::Report& report) override;
};

PISTAGEM_DECLARE_FORM(RCarcacasHabilitadasDesclassificadasV2);

} // namespace pistagem::reports
