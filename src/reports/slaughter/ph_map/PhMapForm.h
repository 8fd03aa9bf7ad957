#pragma once
// The half-carcass pH maps (R10): a page per chilling chamber opened on the
// line and date, the half carcasses of each opening, the chamber's totals,
// and the reasons of the day. Every version is this form with the filter
// panel they share (line, date, situation, habilitations, chambers, lots)
// and a row of the differences of its statements and layout.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/slaughter/ph_map/PhMapData.h"
#include "reports/slaughter/ph_map/PhMapLayout.h"

namespace pistagem::reports {

struct PhMapVersion {
    ph_map::Statements statements { .relatorio = "", .relatorioItem = "" };
    ph_map::Layout layout {};
    // Said when no opening holds a half that passes the filters; empty: an
    // empty report is shown.
    QString emptyMessage = QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data!");
    bool chamberF3 = false; // F3 in the chamber memo opens its search
};

class PhMapForm : public ReportForm {
    Q_OBJECT
public:
    PhMapForm(QWidget* owner, PhMapVersion version);

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;
    // What a version's statements bind besides the shared filters.
    virtual QVariantMap extraParams() const { return {}; }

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

    PhMapVersion version_;
    ph_map::PhMapData dados;
    bool found_ = false;

private:
    // The lot search: refused without a slaughter date.
    void btnLoteClick();
};

} // namespace pistagem::reports
