#pragma once
// "Conferência Estoque Rastreado" (R16), A4 portrait: the bone-in pieces of
// a line's slaughter day per habilitation (each on its page), chamber and
// product, produced, in stock, deboned and sold, in pieces and kg, for the
// records whose carcass was fully quartered (four pieces; more with
// "Incluir PA"). The habilitation is the record's lot's destination; each
// piece takes the one state of the traced stock's quarters.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RConferenciaEstoqueRastreado : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RConferenciaEstoqueRastreado(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    CodeFilter* edtHabilitacao = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Incluir PA"

    ReportQuery Q_Relatorio;
};

PISTAGEM_DECLARE_FORM(RConferenciaEstoqueRastreado);

} // namespace pistagem::reports
