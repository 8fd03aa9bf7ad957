#pragma once
// "R150 - Pistagem - Sintese de Produção (Condenação)": the condemnation
// movements of the orders (a page each), per production date, habilitation
// and destination country, each movement once with its pieces, kilograms and
// reason, and a total per destination. The production synthesis's panel
// without its print boxes ("Agrupa Entradas por Habilitação" there without
// effect: there is no input list), signatures always printed.
#include "reports/common/ColumnTable.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemSinteseCondenacao : public production_synthesis::ProductionSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseCondenacao(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    ReportQuery Q_Relatorio;
    ColumnTable colunas_;
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseCondenacao);

} // namespace pistagem::reports
