#pragma once
// "R13 - Mapeamento de Quartos Desossados": every quarter deboned on one
// production line, grouped by order date and production order, each traced
// to its carcass (chamber, lot, sequence, band, animal) or, received from
// another plant, to its traced item; totals per order, date and overall and
// a legend of pieces and weights per habilitation and quarter type. Each
// version is a row of its differences (DeboningMapVersion).
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

class QCheckBox;
class QPlainTextEdit;

namespace pistagem::reports {
class SituationFilter;
}

namespace pistagem::reports::deboning_map {

class DeboningFilters;

// A totals row of the deboning maps: the caption, the pieces counted ("Peças")
// and the weight summed, its elements named by the suffix.
TotalsRow piecesTotals(const QString& suffix, const QString& caption, const QString& resetGroup);

// A legend of pieces and weights per quarter type: its leading columns,
// then "Traseiro", "Dianteiro", "Ponta de Agulha" and "Total Geral", each a
// caption over its "Peças" and "Pesos (kg)" cells (over its "Peças" cell
// alone, widened, when the weights are left out).
struct QuarterLegend {
    QString name {};
    QString title {};
    QList<Column> leading {};
    // the four types' fields, in the captions' order (the maps' legend's by default)
    QStringList pieces { QStringLiteral("QUANTIDADE_TRASEIRO"), QStringLiteral("QUANTIDADE_DIANTEIRO"),
        QStringLiteral("QUANTIDADE_PA"), QStringLiteral("QUANTIDADE_CLASSIFICACAO") };
    QStringList weights { QStringLiteral("PESO_TRASEIRO"), QStringLiteral("PESO_DIANTEIRO"), QStringLiteral("PESO_PA"),
        QStringLiteral("PESO_CLASSIFICACAO") };
    double piecesWidth = 12.4;
    double weightWidth = 16.4;
    QString weightMask = masks::weight3;
    QList<double> piecesOnly {}; // not empty: no weights, each pieces cell this wide
};
std::shared_ptr<report::Report> quarterLegend(const QuarterLegend& legend, report::MemoryRows& rows);

struct DeboningMapVersion {
    bool observacao = true; // "Observação", printed after the legend
    bool ordenacao = true; // "Ordenação": by sequence or by deboning time
    bool statusInteiro = false; // a row's "Conforme Para" never split over two pages
};

class DeboningMapForm : public ReportForm {
    Q_OBJECT
public:
    DeboningMapForm(const DeboningMapVersion& versao, QWidget* owner);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void AjustaColunasPesoHorario(report::Report& report);

    DeboningFilters* filtros_ = nullptr;
    QCheckBox* ckbExibePeso = nullptr;
    QCheckBox* ckbExibeHorario = nullptr;
    QCheckBox* CkB_ExibirLegenda = nullptr;
    QCheckBox* chkExebirCamara = nullptr;
    QPlainTextEdit* edtObservacao = nullptr;
    SituationFilter* rgOrdenacao = nullptr;

    // The chosen family's quarter type, read again at each request (0: every
    // type, or a family not found).
    int referencia_pistagem = 0;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    ColumnTable colunas_;
    DeboningMapVersion versao_;
    bool abandoned_ = false;
};

} // namespace pistagem::reports::deboning_map
