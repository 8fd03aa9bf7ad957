#pragma once
// "R15 - Pistagem - Síntese de Produção (Miúdos)": the boxes the slaughter
// lines produced, summed per production order (a page each), production
// date, habilitation and destination country, with, above each production
// date, the order's slaughter input: the animals slaughtered on its
// programming date, by species or by what became of each half.
#include "platform/report/FilteredRows.h"
#include "reports/common/ColumnTable.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisForm.h"
#include "shell/FormEntry.h"

#include <QMap>
#include <memory>

namespace pistagem::reports {

class TF_RPistagemSinteseAbateV6 : public production_synthesis::ProductionSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseAbateV6(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // The input list of an order on a production date.
    report::MemoryRows& entradas(const QVariant& op, const QVariant& dataProducao);

    QCheckBox* ChkBxAssintaturas = nullptr;
    QCheckBox* ChkBxImprimirPesoCarcacas = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_RelEntradas;
    std::unique_ptr<report::FilteredRows> entradasPorOrdem_;
    // per order and production date (node-based: a sub-report keeps its rows)
    QMap<QString, report::MemoryRows> entradas_;
    std::shared_ptr<report::Report> entradasReport_;
    ColumnTable colunas_;
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseAbateV6);

} // namespace pistagem::reports
