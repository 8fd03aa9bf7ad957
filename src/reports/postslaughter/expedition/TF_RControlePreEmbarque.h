#pragma once
// "Relatório Controle Pré-Embarque", the first version of the pre-shipment
// control: for each product shipped on a day, every record type listed with
// the codes, production dates, boxes and weights of the product's boxes,
// the product's codes joined in one memo and the fixed revision mask.
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/expedition/PreShipmentFilters.h"
#include "shell/FormEntry.h"

#include <map>

namespace pistagem::reports {

class TF_RControlePreEmbarque : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RControlePreEmbarque(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    expedition::PreShipmentFilters filtros_;
    ReportQuery Q_Relatorio;
    ReportQuery Q_BuscaCodigoPistagem;
    // Each product's codes joined by "/".
    std::map<qint64, QString> codigos_;
    // The product and type of the row printed last: a type's description
    // shows on its first row only.
    QString ultimoTipo_;
};

PISTAGEM_DECLARE_FORM(RControlePreEmbarque);

} // namespace pistagem::reports
