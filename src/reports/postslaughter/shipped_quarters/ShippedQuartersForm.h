#pragma once
// "R14 - Mapeamento Expedição Quartos": every quarter shipped in a box from
// the plant's line, traced to its order, invoice, customer, chamber,
// slaughter lot, sequence, band and animal, with totals per product,
// invoice, shipping date and family and a legend of pieces and weights per
// habilitation. The newest version re-lays its columns from four boxes to
// fill the page; the older ones are rows of what they lack.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersLayout.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pistagem::reports::shipped_quarters {

// What a version of the map has against the newest one.
struct Versao {
    QString objectName;
    FixedSql relatorio;
    FixedSql legenda;
    bool observacao = true; // "Observação"
    bool quebraPorPedido = true; // the "Quebrar por Pedido" box (without it: always by order)
    bool ordenar = true; // "Ordenar"
    // The four column boxes, their run-time layout and the weights; without
    // them, V7's fixed columns and counts only.
    bool colunas = true;
    QString traseiro = QStringLiteral("Traseiro"); // the legend's hindquarter group
};

class ShippedQuartersForm : public ReportForm {
    Q_OBJECT
public:
    ShippedQuartersForm(const Versao& versao, QWidget* owner);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void HabilitaDataCarregamento(bool enabled);
    void ckbQuebrarPorPedidoClick();
    void NumEditSIFExit();
    bool quebraPedido() const; // by order: the box ticked, or a version without the box
    void AjustaColunas();
    void AjustaLegenda();
    // The origin inspection number asked for: 0 all, none (an empty text) no row.
    std::optional<qint64> codigoSif() const;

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

    Versao versao_;
    ShippedQuartersData dados;
    bool abandoned_ = false;
    bool found_ = false;
    ShippedQuartersLayout layout_;
};

} // namespace pistagem::reports::shipped_quarters
