#pragma once
// The first versions of the analytic slaughter report ("Pistagem Abate
// Analítico"): one row per animal of the line and day, lot by lot, with the
// record's result as its situation. Each version is a row of differences:
// its situation rule, its columns, its lot header and footer, its summary.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"

namespace pistagem::reports {

struct AnalyticVersion {
    QString objectName {};
    // true: conforming when the result is 'EX'; false: not conforming when
    // it is 'NE'. One rule for the rows chosen, the column, the totals, the
    // legend and the summary.
    bool regraEx = false;
    bool completos = false; // leave out records without age, breed or weighing
    QList<Column> columns {};
    QStringList alertFields {}; // printed in red on a non-conforming row
    bool destinoNoLote = false; // the lot header shows its destination
    bool legenda = true; // "Motivo Desclassificação" at each lot's end
    bool resumoPorProcedencia = true; // else the three overall counts
    EmissionDate emission = EmissionDate::ByLineCompany;
};

class AnalyticOldForm : public ReportForm {
    Q_OBJECT
public:
    AnalyticOldForm(QWidget* owner, AnalyticVersion version);

    // A column of the versions' tables, its text centred.
    static Column centered(const char* caption, const char* field, double width = 0);

protected:
    void completeSql() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void openLegend(report::PrintContext& ctx);

    AnalyticVersion version_;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    SituationFilter* rgSituacao = nullptr;

    ReportQuery Q_Relatorio;
    report::MemoryRows cdsLegenda;
    report::MemoryRows cdsResumo;
};

} // namespace pistagem::reports
