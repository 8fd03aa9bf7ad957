#pragma once
// "R105 - Relatório Pistagem por Classificação Abate - Analítico", A4
// landscape: a line's slaughter day, every weighed animal lot by lot (each
// lot on its page) with its classification, quality, species, age, weight
// and quality occurrences, each lot closed by its heads and weight per
// classification and per quality and its occurrence counts (2 for the whole
// carcass, 1 for a half), and the same three for the day under "TOTAL
// GERAL". The summaries are read once per request for every lot and the day.
#include "platform/report/FilteredRows.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/traced_stock/ClassificationPanel.h"
#include "shell/FormEntry.h"

#include <memory>

namespace pistagem::reports {

class TF_RPistagemClassificacaoAbate : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemClassificacaoAbate(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    traced_stock::ClassificationPanel filtros;

    ReportQuery Q_Relatorio;
    ReportQuery Q_ResumoClassificacao;
    ReportQuery Q_ResumoQualidade;
    ReportQuery Q_ResumoOcorrencia;
    // each summary's rows of one lot (0: the day)
    std::unique_ptr<report::FilteredRows> classificacoes_, qualidades_, ocorrencias_;
};

PISTAGEM_DECLARE_FORM(RPistagemClassificacaoAbate);

} // namespace pistagem::reports
