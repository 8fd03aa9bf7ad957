#pragma once
// "Pistagem da Desossa": the deboned pieces of the chosen production orders,
// per product, each traced to its producer, rural property, municipality
// and state, its carcass's slaughter date, sequence, half, day number and pH;
// after each product its orders' boxes ("Pistagem Camara": box, chamber,
// storage address and pallet, in two columns). Landscape; no report code;
// the emission moment always prints.
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

#include <memory>

class QCheckBox;
class QDateEdit;

namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::reports {
class CodeFilter;
class LineLookup;
}

namespace pistagem::reports::deboning_map {

class TF_RPistagemDesossa : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemDesossa(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override { return !abandoned_; }
    void buildReport(report::Report& report) override;

private:
    // The request's checks in their order; false after the message.
    bool checkFilters();
    // The boxes of the orders a product's rows came from.
    void boxesOf(report::PrintContext& context);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    CodeFilter* edtProducao = nullptr;
    QCheckBox* ckDataProducao = nullptr;
    QDateEdit* edtDataProdInicial = nullptr;
    QDateEdit* edtDataProdFinal = nullptr;
    QCheckBox* ckDataAbate = nullptr;
    QDateEdit* edtDataAbate = nullptr;
    QCheckBox* ckNumeroCaixa = nullptr;
    ui::TNumEdit* edtNumeroCaixa = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Caixas;
    report::MemoryRows caixasDoProduto_;
    ColumnTable colunas_;
    bool abandoned_ = false;
};

PISTAGEM_DECLARE_FORM(RPistagemDesossa);

} // namespace pistagem::reports::deboning_map
