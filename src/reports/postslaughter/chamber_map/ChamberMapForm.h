#pragma once
// The chilling-chamber map's forms with the half-carcass bands (R08): the
// line, the date, the habilitation, lot and chamber memos and the two
// options; a page per chamber, then the summary with its legends. Each
// version is a row of its differences from the newest (ChamberMapVersion).
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/chamber_map/ChamberMapData.h"
#include "reports/postslaughter/chamber_map/ChamberMapLayout.h"

class QCheckBox;

namespace pistagem::reports {

struct ChamberMapVersion {
    QString objectName;
    chamber_map::DataVersion data = chamber_map::DataVersion::newest();
    chamber_map::LayoutVersion layout {};
    // The chamber total's caption follows the company's band parameter;
    // else it always counts halves.
    bool captionByBand = true;
};

class ChamberMapForm : public ReportForm {
    Q_OBJECT
public:
    ChamberMapForm(QWidget* owner, const ChamberMapVersion& version);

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

    ChamberMapVersion version_;
    chamber_map::ChamberMapData dados;
    bool found_ = false;
    chamber_map::ChamberMapLayout layout_;
};

} // namespace pistagem::reports
