#pragma once
// "R5 - Pistagem Abate Analítico": every animal of one line and day (every
// half carcass where the company counts by half), lot by lot (a page each),
// with its situation, its document's age and sex checks, its habilitation
// and its reasons; each lot closes with its conforming counts and the
// legends of its habilitations and reasons, the report with the overall
// summary per habilitation and, on request, per age band.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RPistagemAbateAnaliticoV6 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemAbateAnaliticoV6(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    void completeSql() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // Keys 5 and 6 from the lot's rows, then both legends read.
    void openLegends(report::PrintContext& ctx);
    // The summaries per habilitation and per age band, counted from the rows
    // the report lists.
    void countSummaries();
    QString habilitationText();

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    LotLookup* cmdLole = nullptr;
    MemoFilter* edtDestinos = nullptr;
    SituationFilter* rgSituacao = nullptr;
    QCheckBox* cb_idade = nullptr;

    int filtrarDestino = 0;
    QString pHabilitacao;

    ReportQuery Q_Relatorio;
    ReportQuery qLegendaHabilitacao;
    ReportQuery Q_Legenda;
    ReportQuery Q_Habilitacao;
    report::MemoryRows cdsResumo;
    report::MemoryRows cdsResumoIdade;
};

PISTAGEM_DECLARE_FORM(RPistagemAbateAnaliticoV6);

} // namespace pistagem::reports
