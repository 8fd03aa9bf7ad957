#pragma once
// The chilling-chamber maps that count by the record's result (R08's older
// versions, A4 portrait): a line and a date; a page per chamber with its
// closing time, its count and its lots, its carcasses listed (by lot, or in
// two columns under "Carcaças Conforme" and "Carcaças não Conforme"); then
// the summary per chamber and classification with the legend. Each version
// is a row of its differences from version 4 (ResultMapVersion); the rows
// of every chamber are read once and each page takes its own.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/chamber_map/ChamberSplit.h"

#include <functional>

class QCheckBox;
class QRadioButton;

namespace pistagem::reports {

// How a chamber's lines are grouped: one list under its headings; under
// their conformity (TIPO); by lot with its "TOTAL:"; by lot and, inside it,
// by the typification the carcass went to ("Destino:").
enum class Agrupamento { Lista, Tipo, Lote, LoteDestino };

struct ResultMapVersion {
    QString objectName;
    QString caption;
    FixedSql mestre;
    FixedSql detalhe;
    FixedSql resumo;
    FixedSql legenda;
    QString closingFormat = QStringLiteral("dd/mm/yyyy h:nn:ss ");
    QString totalCaption = QStringLiteral("Número de Carcaças na Câmara:");
    int lotColumns = 11;
    Agrupamento agrupamento = Agrupamento::Lista;
    QList<Column> linhas;
    // The line's cell painted red with white text, and when.
    QString alertField;
    std::function<bool(report::PrintContext&)> alert;
    QList<Column> colunasResumo;
    // "Exibir Legenda Por Câmara": the legend also under each chamber.
    bool legendaPorCamara = false;
    bool codigo = true; // "R08" in the header
    bool emissaoSempre = false; // else by the company's flag
    // The chamber's header with its count and its lots, else only the
    // chamber and its closing time.
    bool contagemDaCamara = true;
    int colunas = 2; // of the grouped lines
    bool mostraLegenda = true; // the legend under the summary
    // "Procedência" (key 3) and "Câmara" (key 1), each with its multiple
    // selection dialog.
    bool filtroOrigem = false;
    // "Quebra": "por Lote" (these lines and summary) or "por Lote e Destino"
    // (the lines grouped by lot and typification, their summary with the
    // typification, the chambers one after another).
    bool quebra = false;
    FixedSql detalheDestino = "";
    FixedSql resumoDestino = "";
    QList<Column> linhasDestino {};
    QList<Column> colunasResumoDestino {};
};

// The lines' columns: "Lote", "Seq.", "Clas." (unless left out), the
// animal's number under its caption (none without one) and, when
// captioned, the status.
QList<Column> resultLines(const QString& numero, const QString& status, bool classificacao = true);
// The summary's columns: "Câmara", "Classificação", "Conforme Para" (when
// asked), "Total", the disqualified under their caption, "Habilitadas p/
// Exportação"; each count summed in the "Total" row.
QList<Column> resultSummaryColumns(bool conformePara, const QString& desclassificadas);
// When a line's cell is red: its carcass goes to the rendering plant; its
// result is 'NE' or 'NR'; it is not conforming.
std::function<bool(report::PrintContext&)> renderingAlert();
std::function<bool(report::PrintContext&)> resultAlert();
std::function<bool(report::PrintContext&)> notConformingAlert();
// The untraced-lot version's: its status disqualifies ('NE', a traced
// lot's 'NR', a condemned carcass).
std::function<bool(report::PrintContext&)> untracedAlert();
// Its summary: "Câmara", "Total", "Não Rastreados", "Não Exportável",
// "Rastreados".
QList<Column> untracedSummaryColumns();

class ResultMapForm : public ReportForm {
    Q_OBJECT
public:
    ResultMapForm(QWidget* owner, ResultMapVersion version);

protected:
    void writeKeys() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void chamberCount(report::Band& header);
    // The lines and summary of the chosen "Quebra".
    bool porDestino() const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    QCheckBox* chkExibirLegendaPorCamara = nullptr;
    MemoFilter* edtDestinos = nullptr; // with the origin filter only
    MemoFilter* edtCamara = nullptr;
    int filtrarProcedencia = 0;
    QString listaProcedenciaFiltro = QStringLiteral("<Todas>");
    QRadioButton* rbPorLoteDestino = nullptr;

    ResultMapVersion version_;
    ReportQuery Q_Relatorio;
    ReportQuery Q_Classificado;
    ReportQuery Q_Resumo;
    ReportQuery Q_Legenda;
    ReportQuery FDQuery2; // the lines by lot and typification
    ReportQuery FDQuery3; // their summary
    std::shared_ptr<report::Report> linhas_[2];
    std::shared_ptr<report::Report> resumos_[2];
    chamber_map::ChamberSplit porCamara_;
};

} // namespace pistagem::reports
