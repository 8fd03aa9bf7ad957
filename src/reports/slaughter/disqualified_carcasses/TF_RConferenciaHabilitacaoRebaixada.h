#pragma once
// "Conferência de Habilitação Rebaixada", landscape: for a line, a
// slaughter day and R07's lot memo, every logged change of the findings of
// each animal (operation, reason, point, band, date, user, manual or
// automatic, old and new habilitation), lot by lot, with the animal's own
// columns (identification and dentition-age times, who printed its label and
// its second copy, with which habilitation and when) on its first entry
// only. No totals.
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RConferenciaHabilitacaoRebaixada : public DisqualifiedCarcassesForm {
    Q_OBJECT
public:
    explicit TF_RConferenciaHabilitacaoRebaixada(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildGroups(report::Report& report, double headerBottom) override;
};

PISTAGEM_DECLARE_FORM(RConferenciaHabilitacaoRebaixada);

} // namespace pistagem::reports
