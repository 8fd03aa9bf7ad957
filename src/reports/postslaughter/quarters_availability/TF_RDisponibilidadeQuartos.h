#pragma once
// "R120 - Disponibilidade de Quartos para Desossa / Expedição": the quarters
// of one line's slaughter day still on hand in each chilling chamber at the
// end of a base date, a page per chamber with a line per half and its
// pieces (or their box numbers), then a summary per chamber, half and
// habilitation with the legend of habilitations.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/quarters_availability/QuartersAvailabilityData.h"
#include "shell/FormEntry.h"

class QCheckBox;
class QGroupBox;

namespace pistagem::reports {

class TF_RDisponibilidadeQuartos : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RDisponibilidadeQuartos(QWidget* owner = nullptr);

    void B_VisualizaClick(QObject* sender) override;

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // "Filtrar Tipo Peça" enables the three pieces and unticks them.
    void cbFiltroTipoPecaClick();
    // The chosen pieces (1, 2, 3) and the header's text of them.
    QStringList tiposPeca() const;
    QString textoTipoPeca() const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    DateFilter* edtDataBase = nullptr;
    MemoFilter* edtDestinos = nullptr;
    MemoFilter* edtCamara = nullptr;
    QCheckBox* chkImprimirNumeroEtiqueta = nullptr;
    QCheckBox* cbFiltroTipoPeca = nullptr;
    QGroupBox* gbFiltroTipoPeca = nullptr;
    QCheckBox* cbTraseiro = nullptr;
    QCheckBox* cbPontaAgulha = nullptr;
    QCheckBox* cbDianteiro = nullptr;

    int filtrarProcedencia = 0;
    int filtrarTipoPeca = 0;
    QString listaProcedenciaFiltro;

    quarters_availability::QuartersAvailabilityData dados;
    ColumnTable linhas_;
    std::shared_ptr<report::Report> detalhe_;
};

PISTAGEM_DECLARE_FORM(RDisponibilidadeQuartos);

} // namespace pistagem::reports
