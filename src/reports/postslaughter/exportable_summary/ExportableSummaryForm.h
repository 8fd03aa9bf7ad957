#pragma once
// The exportable summaries of a slaughter day (R09 after slaughter, R12
// after maturation): one line and one date, a count sheet of rows
// DESCRICAO and TOTAL, and, in all but R09 V6, the carcasses with more than
// one disqualification beside the legend of their reasons. Each form is
// this base with its statement and a row of differences.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

namespace pistagem::reports::exportable_summary {

struct ExportableSummaryVersion {
    QString objectName {};
    QString caption {};
    QString title {};
    QString code {};
    QString maker {};
    bool groups = false; // the three groups of R09 V6
    bool duplicates = false; // the duplicates list and its legend at the end
};

class ExportableSummaryForm : public ReportForm {
    Q_OBJECT
public:
    ExportableSummaryForm(const ExportableSummaryVersion& version, FixedSql statement, QWidget* owner);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void buildGroups(report::Report& report);
    void buildDuplicates(report::Report& report);

    ExportableSummaryVersion version_;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    ReportQuery Q_Relatorio;
    ReportQuery Q_Duplicidade;
    ReportQuery Q_Legenda;
};

} // namespace pistagem::reports::exportable_summary
