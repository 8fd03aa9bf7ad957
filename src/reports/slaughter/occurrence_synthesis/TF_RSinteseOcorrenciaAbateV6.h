#pragma once
// "Síntese de Ocorrência de Abate" (R17): the slaughter day of the chosen
// line's company lot by lot (animals by sex, destination, the disqualified
// animals with their reasons, the animals released), a total per
// destination and overall, the half carcasses exportable and not, and the
// legend of the disqualifying reasons.
#include "platform/report/FilteredRows.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

#include <memory>

namespace pistagem::reports {

class TF_RSinteseOcorrenciaAbateV6 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RSinteseOcorrenciaAbateV6(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    ReportQuery Q_Lotes;
    ReportQuery Q_Desclassificados;
    ReportQuery Q_Exportaveis;
    ReportQuery Q_Legenda;
    // Each lot's disqualified animals, a "-" row for a lot without any.
    report::MemoryRows cdsDesclassificados;
    std::unique_ptr<report::FilteredRows> porLote_;
};

PISTAGEM_DECLARE_FORM(RSinteseOcorrenciaAbateV6);

} // namespace pistagem::reports
