#pragma once
// A small report on the frame, for the frame's own tests and benchmark:
// the slaughter lots of a day, filtered by company, line, destinations (a
// text memo, key 3), lot numbers (a numeric memo, key 4), one destination
// code and the situation; header and footer from frame(), columns from a
// ColumnTable with a total.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <functional>

namespace sample {

class TF_RTesteMoldura : public pistagem::reports::ReportForm {
public:
    explicit TF_RTesteMoldura(QWidget* owner = nullptr);

    pistagem::reports::CompanyLookup* empresa = nullptr;
    pistagem::reports::LineLookup* linha = nullptr;
    pistagem::reports::DateFilter* data = nullptr;
    pistagem::reports::MemoFilter* destinos = nullptr;
    pistagem::reports::MemoFilter* lotes = nullptr;
    pistagem::reports::CodeFilter* destino = nullptr;
    pistagem::reports::SituationFilter* situacao = nullptr;

    pistagem::reports::ReportQuery Q_Relatorio;
    pistagem::reports::ColumnTable colunas;

    // Test seams: runs inside the request, after the data is read.
    std::function<void()> afterOpen;
    QDateTime printTime = QDateTime(QDate(2026, 1, 31), QTime(10, 30));

protected:
    void completeSql() override;
    void openData() override;
    void buildReport(pistagem::report::Report& report) override;
    pistagem::report::GenerateOptions generateOptions() override;
};

} // namespace sample
