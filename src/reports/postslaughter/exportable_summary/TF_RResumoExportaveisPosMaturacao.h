#pragma once
// "Resumo Exportáveis Pós Maturação" (R12), first version: one row per export destination with the matured pH window of
// two items, and the domestic trade's carcasses last.
#include "reports/postslaughter/exportable_summary/ExportableSummaryForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RResumoExportaveisPosMaturacao : public exportable_summary::ExportableSummaryForm {
    Q_OBJECT
public:
    explicit TF_RResumoExportaveisPosMaturacao(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RResumoExportaveisPosMaturacao);

} // namespace pistagem::reports
