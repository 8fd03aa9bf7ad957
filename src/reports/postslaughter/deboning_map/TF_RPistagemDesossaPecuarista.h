#pragma once
// "Pistagem da Desossa" by producer: the pieces deboned from one slaughter
// day's carcasses, per producer, rural property and product, each with its
// slaughter date, sequence, half, transit document (G.T.A.), ear tag, pH and
// weight; totals per product and overall. No report code; the emission
// moment always prints; pages numbered "page of pages".
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

class QDateEdit;

namespace pistagem::reports {
class CodeFilter;
class LineLookup;
}

namespace pistagem::reports::deboning_map {

class TF_RPistagemDesossaPecuarista : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemDesossaPecuarista(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override { return !abandoned_; }
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    CodeFilter* edtProducao = nullptr;
    CodeFilter* edtPecuarista = nullptr;
    QDateEdit* edtDataAbateInicial = nullptr;

    ReportQuery Q_Relatorio;
    ColumnTable colunas_;
    bool abandoned_ = false;
};

PISTAGEM_DECLARE_FORM(RPistagemDesossaPecuarista);

} // namespace pistagem::reports::deboning_map
