#pragma once
// "Resumo Exportáveis Pós Maturação" (R12), version 2: the count sheet after the chilling chambers, released per export
// destination by its pH and maturation flags, then the carcasses with more than one disqualification with their legend.
#include "reports/postslaughter/exportable_summary/ExportableSummaryForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RResumoExportaveisPosMaturacao2 : public exportable_summary::ExportableSummaryForm {
    Q_OBJECT
public:
    explicit TF_RResumoExportaveisPosMaturacao2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RResumoExportaveisPosMaturacao2);

} // namespace pistagem::reports
