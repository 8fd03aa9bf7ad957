#pragma once
// "Síntese de Ocorrência de Abate" (R17): the slaughter day of the chosen
// line's company lot by lot (animals by sex, destination, the disqualified
// animals with their reasons, the animals released), a total per
// destination and overall, the half carcasses exportable and not, and the
// legend of the disqualifying reasons. The family base holds the newest
// version; each older one is a row of differences.
#include "platform/report/FilteredRows.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"

#include <memory>

class QCheckBox;

namespace pistagem::reports {

struct OccurrenceSynthesisVersion {
    QString objectName {};
    bool comPh = false; // pH counts as a disqualifying reason
    bool classificados = false; // only lots whose destination has a traceability class
    bool porMotivo = false; // exportable: any record-level reason goes to the domestic trade
    // "Quebrar por Procedência": a page per destination on request, each
    // closing with its totals and legend; the summary holds the exportable
    // half carcasses only
    bool quebra = false;
    // one row per chamber and lot: the animals stored there, disqualified
    // before and during slaughter, traced and not
    bool porCamara = false;
};

class OccurrenceSynthesisForm : public ReportForm {
    Q_OBJECT
public:
    OccurrenceSynthesisForm(QWidget* owner, OccurrenceSynthesisVersion version);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void buildBreak(report::Report& report);
    void buildChambers(report::Report& report, double top);

    OccurrenceSynthesisVersion version_;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    QCheckBox* cbQuebraProcedencia = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    ReportQuery Q_Lotes;
    ReportQuery Q_Desclassificados;
    ReportQuery Q_Exportaveis;
    ReportQuery Q_Legenda;
    ReportQuery Q_LegendaQuebra; // the break's legend, read per destination
    ReportQuery Q_Camaras; // the per-chamber version's rows
    // Each lot's disqualified animals, a "-" row for a lot without any.
    report::MemoryRows cdsDesclassificados;
    QVariantMap filtros_; // the request's values, for the break's legend
    bool quebrando_ = false;
    std::unique_ptr<report::FilteredRows> porLote_;
};

} // namespace pistagem::reports
