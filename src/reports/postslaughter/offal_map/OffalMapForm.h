#pragma once
// The offal maps (R15, "Mapeamento de Miúdos"): one slaughter line and one
// day, the boxes of offal put into stock per product, "Total", the day's
// condemnations of the line per product and reason ("Resumo de
// Condenação") and, in all but version 2, the legend of the habilitations.
// Each form is this base with its statements and a row of differences.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

namespace pistagem::reports::offal_map {

enum class DestinationSearch {
    None, // no destination filter
    Single, // a code at a time, added to the memo and to key 1 at once
    Several, // several at once; the memo has its "<Todas>" label
};

// The column between "Conservação" and "Destino".
enum class ExtraColumn { LabelRegistration, Classification, None };

struct OffalMapVersion {
    QString objectName {};
    DestinationSearch destinations = DestinationSearch::Single;
    ExtraColumn extra = ExtraColumn::LabelRegistration;
    QString weightMask = masks::weight;
    bool legend = true;
    bool condemnationPerMovement = false; // a condemnation line per movement
    bool emissionByFlag = true;
};

class OffalMapForm : public ReportForm {
    Q_OBJECT
public:
    OffalMapForm(const OffalMapVersion& version, FixedSql relatorio, FixedSql legenda, QWidget* owner);

protected:
    void writeKeys() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    // The newest map's search: one code, offered only when not yet chosen.
    void searchOne();

    OffalMapVersion version_;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    MemoFilter* edtDestinos = nullptr;
    int filtrarDestino = 0;
    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    ReportQuery Q_LegendaClas;
    ColumnTable colunas_;
};

} // namespace pistagem::reports::offal_map
