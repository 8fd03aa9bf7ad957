#pragma once
// "R10 - Registro de pH em Meias Carcaças", newest version: every half
// carcass whose pH was measured when a chilling chamber was opened, a page
// per chamber with its totals and accepted ranges, then the day's totals,
// legend and disqualification reasons.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/slaughter/ph_map/PhMapData.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapaRegistroPHV11 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV11(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // The lot search: refused without a slaughter date.
    void btnLoteClick();

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    SituationFilter* rgSituacao = nullptr;
    MemoFilter* edtDestinos = nullptr;
    MemoFilter* edtCamara = nullptr;
    MemoFilter* edtLote = nullptr;

    qint16 filtrarCamara = 0;
    qint16 filtrarLote = 0;
    qint16 filtrarProcedencia = 0;
    QString listaCamaraFiltro;
    QString listaLoteFiltro;
    QString listaProcedenciaFiltro;

    ph_map::PhMapData dados;
    bool found_ = false;
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHV11);

} // namespace pistagem::reports
