#pragma once
// "Relatório de Abate por Tipificação": the pH map's filters and half
// carcasses (plus an age filter) as one list without chambers: a line per
// weighed half with its age, sex, weights and finish, then the totals per
// status, the reasons counted and three signatures.
#include "reports/slaughter/ph_map/PhMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapaRegistroPHV10 : public PhMapForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV10(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override { return true; }
    void buildReport(report::Report& report) override;

private:
    MemoFilter* edtIdade = nullptr;
    qint16 filtrarIdade = 0;
    QString listaIdadeFiltro;

    ReportQuery Q_Relatorio;
    report::MemoryRows totais_; // STATUS, QUANTIDADE of the lines listed
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHV10);

} // namespace pistagem::reports
