#pragma once
// "Conferência Documentação" (R24): the documentation checks of the
// receptions of a line's orders slaughtered on a date; a refused check
// prints its reason on a second line under "Status".
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::companions {

// Detail heights of an accepted check (one line) and of a refused one (its
// reason on a second line), in mm: 0.1302 and 0.2604 inch.
inline constexpr double kLinhaConferencia = 0.1302 * 25.4;
inline constexpr double kLinhaConferenciaRecusada = 0.2604 * 25.4;

class TF_RConferenciaDocumentacao : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RConferenciaDocumentacao(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    CompanyLookup* DBLookupComboBoxEmpresa = nullptr;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    ReportQuery Q_Relatorio;
};

PISTAGEM_DECLARE_FORM(RConferenciaDocumentacao);

} // namespace pistagem::reports::companions
