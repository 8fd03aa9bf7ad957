#pragma once
// "R100 - Comunicação de  Abate": the purchase orders of a line to be
// slaughtered on a date, two lines each (the owner, then the property,
// each with its city), with the ordered males, females and their total.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::companions {

class TF_RComunicacaoEscalaAbate : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RComunicacaoEscalaAbate(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    ReportQuery Q_Relatorio;
};

PISTAGEM_DECLARE_FORM(RComunicacaoEscalaAbate);

} // namespace pistagem::reports::companions
