#pragma once
// "R14 - Mapeamento Expedição Quartos", newest version: every quarter
// shipped in a box from the plant's line, traced to its order, invoice,
// customer, chamber, slaughter lot, sequence, band and animal, with totals
// per product, invoice, shipping date and family and a legend of pieces and
// weights per habilitation. Four boxes re-lay the columns to fill the page.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersLayout.h"
#include "shell/FormEntry.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuartosV8 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuartosV8(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void HabilitaDataCarregamento(bool enabled);
    void ckbQuebrarPorPedidoClick();
    void NumEditSIFExit();
    void AjustaColunas();
    void AjustaLegenda();
    qint64 codigoSif() const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    CodeFilter* edtFamilia = nullptr;
    DateRangeFilter* cbFiltrarDataAbate = nullptr;
    QCheckBox* cbFiltrarDataCarregamento = nullptr;
    QDateTimeEdit* cxDtCarregamentoInicial = nullptr;
    QDateTimeEdit* cxDtCarregamentoFinal = nullptr;
    CodeFilter* edtHabilitacao = nullptr;
    CodeFilter* edRomaneio = nullptr;
    CodeFilter* edtPedido = nullptr;
    QLineEdit* EdtSIF = nullptr;
    QLabel* lblSifFiltrado = nullptr;
    QPlainTextEdit* edtObservacao = nullptr;
    SituationFilter* RdGOrdenacao = nullptr;
    QCheckBox* ckbExibirCamara = nullptr;
    QCheckBox* ckbComformePara = nullptr;
    QCheckBox* ckbHorarioExpedicao = nullptr;
    QCheckBox* ckbPesoExpedicao = nullptr;
    QCheckBox* CkB_ExibirLegenda = nullptr;
    QCheckBox* ckbQuebrarPorPedido = nullptr;

    // The chosen family's reference, read at each request (0: every
    // quarter family, or a family that stands for no quarter).
    int referencia_pistagem = 0;

    shipped_quarters::ShippedQuartersData dados;
    bool abandoned_ = false;
    bool found_ = false;
    shipped_quarters::ShippedQuartersLayout layout_;
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuartosV8);

} // namespace pistagem::reports
