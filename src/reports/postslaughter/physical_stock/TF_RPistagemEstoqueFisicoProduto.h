#pragma once
// "R200 - Pistagem - Estoque Físico Produto": the labelled boxes in stock,
// now or at a base date, A4 landscape, per product line, destination
// country and product, one row per pistagem code, dates, SIF, habilitation
// and chamber (or slaughter sequence) with boxes, pieces and kilograms; the
// "Analítico" option lists each row's boxes under it, the addressed ones
// apart when asked.
//
// The form has no show defaults: every filter starts at its design value
// (company 0, every company the user may see). It reads no company
// parameters: the footer always prints the emission date.
//
// Decisions kept here:
// - a code typed in a field and not found keeps the field's text and stops
//   every request with the field's warning until it is mended;
// - days in stock count from the server's today, also at a base date (the
//   stock as it was, aged as it is now): "Dias Estoque" reads the same for
//   a box whatever the base date;
// - the label field takes a box number (digits) only, compared as text;
// - the label search offers the boxes in stock.
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

#include <QDateTime>
#include <memory>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QPlainTextEdit;

namespace pistagem::report {
class FilteredRows;
}
namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::reports {

class SituationFilter;

namespace physical_stock {
class StockCodeField;
}

class TF_RPistagemEstoqueFisicoProduto : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemEstoqueFisicoProduto(QWidget* owner = nullptr);
    ~TF_RPistagemEstoqueFisicoProduto() override;

    // No show defaults: the design values stand.
    void FormShow(QObject* sender) override;
    void B_VisualizaClick(QObject* sender) override;

    // The report options (rgOpcaoRelatorio).
    enum Opcao { Analitico = 0, Sintetico = 1, SinteticoSeqAbate = 2 };

protected:
    void writeKeys() override;
    void completeSql() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    using Field = physical_stock::StockCodeField;
    Field* field(const QString& suffix, const QString& caption, const QString& initialText, FixedSql picker,
        FixedSql lookup, bool text = false);
    QVariantMap fieldValues() const;
    bool checks();
    bool dateMissing(const QDateTime& d) const;
    int opcao() const;
    void loadDefaultWarehouse();
    void layoutChamberColumn(report::Report& r);

    Field* edtEmpresa = nullptr;
    Field* edtAlmoxarifado = nullptr;
    Field* edtLinhaProduto = nullptr;
    Field* edtCamara = nullptr;
    Field* edtContrato = nullptr;
    Field* edtConservacao = nullptr;
    Field* edtProduto = nullptr;
    QCheckBox* ckbMixProduto = nullptr;
    Field* edtMixProduto = nullptr;
    ui::TNumEdit* edtDiasEstoqueIni = nullptr;
    ui::TNumEdit* edtDiasEstoqueFim = nullptr;
    QCheckBox* ckbTendal = nullptr;
    QCheckBox* ckbDesossa = nullptr;
    QCheckBox* ckbMiudos = nullptr;
    QCheckBox* ckbSubProduto = nullptr;
    QPlainTextEdit* edtSIF = nullptr;
    Field* edtPallet = nullptr;
    Field* edtEtiqueta = nullptr;
    Field* edtDestino = nullptr;
    Field* edtOrdemVenda = nullptr;
    Field* edtOrdemProducao = nullptr;
    QCheckBox* ckbDataProducao = nullptr;
    QDateEdit* edtDataProducaoIni = nullptr;
    QDateEdit* edtDataProducaoFim = nullptr;
    QCheckBox* ckbDataAbate = nullptr;
    QDateEdit* edtDataAbateIni = nullptr;
    QDateEdit* edtDataAbateFim = nullptr;
    QCheckBox* ckbDataBase = nullptr;
    QDateTimeEdit* edtDataBase = nullptr;
    SituationFilter* rgOpcaoRelatorio = nullptr;
    QCheckBox* ckbListarSomenteCaixasDisponivel = nullptr;
    QCheckBox* ckbAgruparEnderecadas = nullptr;
    QCheckBox* ckbListarCaixaProducaoBloqueda = nullptr;
    SituationFilter* cxRGListarSIF = nullptr;
    QList<Field*> fields_;

    // the request's flags and header texts
    int vUtilizaFiltroSIF = 0;
    int vUtilizaFiltroMixProduto = 0;
    int vUtilizaFiltroDataBase = 0;
    int vUtilizaFiltroDataAbate = 0;
    int vUtilizaFiltroDataProducao = 0;
    QString cabecalhoSIF;
    QString cabecalhoMixProduto;

    ColumnTable colunas_;
    ReportQuery Q_Pistagem;
    ReportQuery Q_PistagemAna;
    // the boxes of the analytic option: the first list (every box of a row,
    // or those in no chamber when the addressed ones go apart) and the
    // addressed boxes, each shown per row by its CHAVE
    report::MemoryRows caixas_;
    report::MemoryRows enderecadas_;
    std::unique_ptr<report::FilteredRows> listaCaixas_;
    std::unique_ptr<report::FilteredRows> listaEnderecadas_;
};

PISTAGEM_DECLARE_FORM(RPistagemEstoqueFisicoProduto);

} // namespace pistagem::reports
