#pragma once
// "R09 - Resumo Exportáveis Pós-Abate", newest version: the animals of the day, the carcasses per habilitation and per
// export destination released, in three groups; halves of a company that counts by half 0.5 each.
#include "reports/postslaughter/exportable_summary/ExportableSummaryForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RResumoExportaveisPosAbateV6 : public exportable_summary::ExportableSummaryForm {
    Q_OBJECT
public:
    explicit TF_RResumoExportaveisPosAbateV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RResumoExportaveisPosAbateV6);

} // namespace pistagem::reports
