#pragma once
// "Relatório de Pistagem - Abate": the slaughter register of one company
// and date, a lot a page: each animal's slaughter sequence, ear tag or
// identification document, conformity and reason, and under the lot the
// documents of its transit documents that no slaughtered animal used.
#include "platform/report/FilteredRows.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

#include <memory>

namespace pistagem::reports::companions {

class TF_RRegistroAbate : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RRegistroAbate(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    CompanyLookup* DBLookupComboBoxEmpresa = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    ReportQuery Q_Relatorio;
    ReportQuery Q_Resumo;
    std::unique_ptr<report::FilteredRows> resumoDoLote_; // Q_Resumo's rows of the lot printing
};

PISTAGEM_DECLARE_FORM(RRegistroAbate);

} // namespace pistagem::reports::companions
