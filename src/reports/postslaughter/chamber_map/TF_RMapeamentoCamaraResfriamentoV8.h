#pragma once
// "R08 - Mapeamento de Câmaras de Resfriamento", newest version: what hangs
// in each chilling chamber after a slaughter day of one line, a page per
// chamber, then a summary per chamber and habilitation with its legends.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/chamber_map/ChamberMapData.h"
#include "reports/postslaughter/chamber_map/ChamberMapLayout.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoV8 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV8(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // Read with the emission flag at each request, so that the caption
    // follows the chosen line's company.
    int considerar_carcaca_A_AB() const { return UtilizaDesclassificacaoBanda; }
    // The lot search: refused without a slaughter date.
    void btnLoteClick();

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    MemoFilter* edtDestinos = nullptr;
    MemoFilter* edtLote = nullptr;
    MemoFilter* edtCamara = nullptr;
    QCheckBox* chkExibirConformePara = nullptr;
    QCheckBox* chkExibirAssinatura = nullptr;

    int filtrarProcedencia = 0;
    int filtrarLote = 0;
    QString listaProcedenciaFiltro;
    QString listaLoteFiltro;

    chamber_map::ChamberMapData dados;
    bool found_ = false;
    chamber_map::ChamberMapLayout layout_;
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoV8);

} // namespace pistagem::reports
