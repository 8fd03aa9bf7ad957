#pragma once
// "Relatório de Calha de Sangria" (R03, the third form): every animal of a
// line and day with its situation by the record's result (printed red when
// "Não Conforme") and its age, sex and breed checks by the document
// reasons recorded for it; each lot closes with its reasons legend, the
// report with a "Resumo Geral" per lot destination of the animals listed.
#include "platform/report/RowSource.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemCalhaSangria : public bleeding_rail::CalhaSangriaFamilyForm {
    Q_OBJECT
public:
    explicit TF_RPistagemCalhaSangria(QWidget* owner = nullptr);

protected:
    QVariantMap filterValues() const override;
    QList<FilterEcho> echoes() const override;
    void openData() override;
    void buildBody(report::Report& report, double headerBottom) override;
    void buildSummary(report::Band& summary, double width) override;

private:
    report::MemoryRows resumo_;
};

PISTAGEM_DECLARE_FORM(RPistagemCalhaSangria);

} // namespace pistagem::reports
