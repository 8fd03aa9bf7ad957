#pragma once
// "R04 - Desclassificações DIF": for a line and a slaughter day (and the
// lots of R07's memo), the carcasses, or halves for a company that counts
// by half, with reasons recorded at the final inspection, with the
// habilitation given there; each lot kept on one page with its count of
// rows, then the overall count, the legends of habilitations (origins) and
// of reason codes, the typed observation and the sign-off lines when asked.
// Totals and legends count rows: each listed half counts 1.
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesForm.h"
#include "shell/FormEntry.h"

class QCheckBox;
class QPlainTextEdit;

namespace pistagem::reports {

class TF_RDesclassificacoesDIFV6 : public DisqualifiedCarcassesForm {
    Q_OBJECT
public:
    explicit TF_RDesclassificacoesDIFV6(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildGroups(report::Report& report, double headerBottom) override;

private:
    QCheckBox* chkExibirAssinaturas = nullptr;
    QPlainTextEdit* mmObservacao = nullptr;

    ReportQuery Q_LegendaHabilitacao;
    ReportQuery Q_LegendaMotivo;
};

PISTAGEM_DECLARE_FORM(RDesclassificacoesDIFV6);

} // namespace pistagem::reports
