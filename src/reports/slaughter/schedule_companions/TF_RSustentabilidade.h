#pragma once
// "R208 - Relatório Sustentabilidade": per owner, property and slaughter
// day of a date range, the carcasses weighed as cows, heifers, steers and
// bulls, by the species' sex and description.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::companions {

class TF_RSustentabilidade : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RSustentabilidade(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    CompanyLookup* DBLookupComboBoxEmpresa = nullptr;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbateInicial = nullptr;
    DateFilter* cxDateEditDataAbateFinal = nullptr;
    ReportQuery Q_Relatorio;
};

PISTAGEM_DECLARE_FORM(RSustentabilidade);

} // namespace pistagem::reports::companions
