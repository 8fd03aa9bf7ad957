#pragma once
// "R107 - Análise de Ocorrências Abate por Classificação e Qualidade", A4
// portrait: a line's slaughter day, the quality occurrences counted in half
// carcasses (2 for the whole carcass, 1 for a half) per lot, occurrence type
// and place, with a total per type and per lot, the day's "TOTAL" and the
// day's summary per type and place ("RESUMO DAS OCORRÊNCIAS"). The panel is
// R105's with the occurrence's type and place.
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/traced_stock/ClassificationPanel.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RAnaliseOcorrenciaAbateClassificacaoQualidade : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RAnaliseOcorrenciaAbateClassificacaoQualidade(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    traced_stock::ClassificationPanel filtros;

    ReportQuery Q_Relatorio;
    ReportQuery Q_ResumoGeral;
};

PISTAGEM_DECLARE_FORM(RAnaliseOcorrenciaAbateClassificacaoQualidade);

} // namespace pistagem::reports
