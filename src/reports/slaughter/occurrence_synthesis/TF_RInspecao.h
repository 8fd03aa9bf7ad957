#pragma once
// "Inspecão DIF" (R22): the carcasses of one line and day that entered the
// final-inspection department, with their reason, destination, mutilation
// and bruise grades and quarters and weights, and a summary of the entries
// by reason and by destination side by side.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportHelpers.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RInspecao : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RInspecao(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    bool valid_ = false; // a date and a line were chosen
    ReportQuery Q_Inspecao;
    report::MemoryRows cdsResumoMotivo;
    report::MemoryRows cdsResumoDestino;
};

PISTAGEM_DECLARE_FORM(RInspecao);

} // namespace pistagem::reports
