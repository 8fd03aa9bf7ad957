#pragma once
// "Carcaças Rastreadas Desclassificadas", first version: for a line and a
// slaughter day, the condemned records disqualified at DIF and the records
// disqualified at the bleeding rail, each group with the count of its
// reasons, lot by lot; the summary sets them beside the traced animals
// slaughtered. Its data and groups are its own.
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesForm.h"
#include "shell/FormEntry.h"

#include <QHash>

namespace pistagem::reports {

class TF_RCarcacasHabilitadasDesclassificadas : public DisqualifiedCarcassesForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasHabilitadasDesclassificadas(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildGroups(report::Report& report, double headerBottom) override;

private:
    // The reasons of one group (1: DIF, 2: bleeding rail): CODIGO, MOTIVO,
    // QUANTIDADE.
    report::MemoryRows& motivosDoGrupo(const QVariant& grupo);

    ReportQuery Q_Motivos;
    ReportQuery Q_Totais;
    int desclassificadosDif = 0;
    int desclassificadosCalha = 0;
    QHash<int, report::MemoryRows> motivos_;
    report::MemoryRows semMotivos_;
};

PISTAGEM_DECLARE_FORM(RCarcacasHabilitadasDesclassificadas);

} // namespace pistagem::reports
