#pragma once
// "R213 - Relatório Controle Pré Embarque": the checklist printed before an
// export shipment of fresh meat leaves. For each product of the orders
// billed on one day for one destination, a page listing the records
// analysed along the chain (slaughter schedule, bleeding rail, slaughter
// synthesis, pH check, deboning synthesis, expedition check, production
// stock), once for each order of the product, with two columns left to be
// filled in by hand.
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/expedition/PreShipmentFilters.h"
#include "shell/FormEntry.h"

#include <map>

namespace pistagem::reports {

class TF_RControlePreEmbarqueV2 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RControlePreEmbarqueV2(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void EditPedidoPropertiesChange();

    expedition::PreShipmentFilters filtros_;
    ReportQuery Q_InsereOP;
    ReportQuery Q_InsereRegistroAbate;
    ReportQuery Q_Relatorio;
    ReportQuery Q_Registros;
    // The analysed records of each product of the request.
    std::map<qint64, report::MemoryRows> registros_;
    report::MemoryRows semRegistros_;
    // The record type printed last in the current block, and the one
    // printing.
    QString oldTipo;
    QString newTipo;
};

PISTAGEM_DECLARE_FORM(RControlePreEmbarqueV2);

} // namespace pistagem::reports
