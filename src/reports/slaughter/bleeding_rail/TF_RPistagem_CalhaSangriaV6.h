#pragma once
// "R03 - Monitoramento - Calha de Sangria": every animal of one line and
// day as it passed the bleeding rail, lot by lot (a page each), with its
// habilitation and the reasons recorded for it there; each lot closes with
// its conforming counts and the legends of its habilitations and reasons,
// the report with the overall counts and, on request, the sign-off lines.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RPistagem_CalhaSangriaV6 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagem_CalhaSangriaV6(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    void completeSql() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // Columns of the lot's heading and detail, left edge and width in mm
    // from the left margin, as the breed column's option lays them.
    static QList<QPair<double, double>> columnPlaces(bool breed);
    // The legends of the lot of the current row: keys 5, 6 and 99 from the
    // lot's rows, then both legends read.
    void openLegends(report::PrintContext& ctx);
    void placeColumns(report::Report& report, bool breed);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    LotLookup* DBLookupComboBoxLote = nullptr;
    MemoFilter* edtDestinos = nullptr;
    QCheckBox* chkExibeRaca = nullptr;
    QCheckBox* chkExibirAssinatura = nullptr;
    SituationFilter* rgSituacao = nullptr;

    int filtrarProcedencia = 0;
    QString listaProcedenciaFiltro;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    ReportQuery Q_LegendaMotivos;
};

PISTAGEM_DECLARE_FORM(RPistagem_CalhaSangriaV6);

} // namespace pistagem::reports
