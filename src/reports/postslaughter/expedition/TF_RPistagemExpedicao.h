#pragma once
// "R209 - Pistagem Expedição": what the orders of one company billed in a
// period shipped, per order (invoices, dates, customer, vehicle), per
// inspection number and product, a row per slaughter date, validity,
// production date and traceability code of the boxes, with volumes, net
// and gross weights and totals per product, inspection number, order and
// overall.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RPistagemExpedicao : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemExpedicao(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    // The period's checks, in their order; each failure tells the user,
    // focuses its date and abandons silently.
    void ValidaPeriodo();
    QVariantMap filtros() const;
    static QString numeroOuTodos(const CodeFilter* filtro);

    CompanyLookup* cmbEmpresa = nullptr;
    DateFilter* edtDataInicial = nullptr;
    DateFilter* edtDataFinal = nullptr;
    CodeFilter* edtRomaneio = nullptr;
    CodeFilter* edtPedido = nullptr;
    QCheckBox* ckbGeraUmaNovaPagina = nullptr;

    ReportQuery Q_Relatorio;
};

PISTAGEM_DECLARE_FORM(RPistagemExpedicao);

} // namespace pistagem::reports
