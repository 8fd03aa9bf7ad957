#pragma once
// "R21 - Relatório de Medulas Aptas e Inaptas": the first bleeding-rail
// list of the animals whose age band's spinal cord is fit ("Apta"), unfit
// ("Inapta") or either ("Todas": a band without a class is left out), with
// the counts of each in the summary. An empty list warns and shows nothing.
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangria.h"

namespace pistagem::reports {

class TF_RPistagem_CalhaSangriaClassificacao : public TF_RPistagem_CalhaSangria {
    Q_OBJECT
public:
    explicit TF_RPistagem_CalhaSangriaClassificacao(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    QVariantMap filterValues() const override;
    QList<FilterEcho> echoes() const override;
    void completeSql() override;
    bool checkData() override;
    void buildSummary(report::Band& summary, double width) override;

private:
    SituationFilter* rgClassificacaoMedula = nullptr;
};

PISTAGEM_DECLARE_FORM(RPistagem_CalhaSangriaClassificacao);

} // namespace pistagem::reports
