#pragma once
// "Mapeamento Expedição Quartos", the minimal version: the quarters shipped
// from one line's slaughter of one date, by shipping date, order, invoice
// and product; no family group, legend or code, the emission date always.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersLayout.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuatosV2 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuatosV2(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    shipped_quarters::ShippedQuartersData dados; // Q_Relatorio only
    shipped_quarters::ShippedQuartersLayout layout_;
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuatosV2);

} // namespace pistagem::reports
