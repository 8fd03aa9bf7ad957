#pragma once
// "Mapeamento Expedição Quartos", the first full version: a slaughter-date
// interval (or a shipping list), family, habilitation and shipping list, and
// the products as shipped or as invoiced, each with its own statements.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersLayout.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuatos : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuatos(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateRangeFilter* cbFiltrarDataAbate = nullptr;
    CodeFilter* edtFamilia = nullptr;
    CodeFilter* edtHabilitacao = nullptr;
    CodeFilter* edRomaneio = nullptr;
    SituationFilter* cxExibirProduto = nullptr;

    int referencia_pistagem = 0;
    // As shipped (Q_Relatorio, Q_Legenda) and as invoiced (Q_RelatorioNF,
    // Q_LegendaNF); the request reads one of them.
    shipped_quarters::ShippedQuartersData dados;
    shipped_quarters::ShippedQuartersData dadosNF;
    shipped_quarters::ShippedQuartersData* lidos_ = &dados;
    bool abandoned_ = false;
    bool found_ = false;
    shipped_quarters::ShippedQuartersLayout layout_;
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuatos);

} // namespace pistagem::reports
