#pragma once
// "Resumo Exportáveis Pós-Abate", first version: whole carcasses under the lot's destination, the animals disqualified
// per reason, every export destination (zeros too), and the carcasses with more than one disqualification with their
// legend.
#include "reports/postslaughter/exportable_summary/ExportableSummaryForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RResumoExportaveisPosAbate : public exportable_summary::ExportableSummaryForm {
    Q_OBJECT
public:
    explicit TF_RResumoExportaveisPosAbate(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RResumoExportaveisPosAbate);

} // namespace pistagem::reports
