#pragma once
// "R106 - Estoque Abate por Classificação e Qualidade", A4 portrait: a
// line's slaughter day per slaughter classification (each on its page):
// the animals, per quality and per occurrence type (each animal once, the
// places of the type under it), then the stock lists of the classification.
// Its print dialog offers no file or archive.
#include "platform/report/FilteredRows.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/traced_stock/ClassificationPanel.h"
#include "reports/postslaughter/traced_stock/StockLists.h"
#include "shell/FormEntry.h"

#include <memory>

namespace pistagem::reports {

class TF_REstoqueAbateClassificacaoQualidade : public ReportForm {
    Q_OBJECT
public:
    explicit TF_REstoqueAbateClassificacaoQualidade(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    traced_stock::ClassificationPanel filtros;

    ReportQuery Q_Relatorio;
    ReportQuery Q_LocalOcorrencia;
    std::unique_ptr<report::FilteredRows> locais_; // per classification and type
    traced_stock::StockLists listas_;
};

PISTAGEM_DECLARE_FORM(REstoqueAbateClassificacaoQualidade);

} // namespace pistagem::reports
