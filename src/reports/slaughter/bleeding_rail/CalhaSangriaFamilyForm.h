#pragma once
// The per-animal lists of one line and day in the bleeding-rail report's
// shape: the earlier R03 forms, R21 (spinal cords), the corral readings and
// R23 (dentition-age chronology); R214 (weighed carcasses) shares the
// filters and frame. A new page per lot with its owner and property, the
// rows under boxed column heads, the lot's conforming counts and its
// reasons legend, and the overall counts. Each form is a row of its
// differences (CalhaSangriaVersion) plus, where it has them, its own
// filters, counts and summaries.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <memory>

namespace pistagem::report {
class FilteredRows;
}

namespace pistagem::reports::bleeding_rail {

// The destinations memo of a form.
enum class DestinationMemo {
    None,
    Procedencia, // "Procedência": single search, no F3, no label update
    Habilitacao, // "Habilitação": multiple selection, F3, the label beside it
};

// Which legend each lot footer prints (read once per request for the rows
// the list shows).
enum class LotLegend { None, Calha, Curral };

struct CalhaSangriaVersion {
    QString formName; // objectName
    QString caption;
    QString title;
    QString code;
    bool lot = true; // "Lote"
    DestinationMemo destinations = DestinationMemo::Procedencia;
    bool situation = true;
    // The situation's conditions ("Conforme", "Não Conforme") in /*AND*/.
    FixedSql conforme = "";
    FixedSql naoConforme = "";
    QList<Column> columns {}; // the detail, under boxed heads
    bool destinationInLotHeader = true; // "Procedência:" with the lot's destination
    LotLegend legend = LotLegend::Calha;
    QString maker = QStringLiteral("MELQUIOR - Software");
    QString pageCaption = QStringLiteral("Página:");
    bool emissionByFlag = false;
    bool logo = true;
};

// "Habilitação": the destination codes of key 3, a multiple-selection
// search (F3) that writes each chosen code into the key at once, and the
// label beside the memo ("<Todos>" at first).
MemoFilter* habilitationMemo(FilterPanel& panel);

class CalhaSangriaFamilyForm : public ReportForm {
    Q_OBJECT
public:
    CalhaSangriaFamilyForm(const CalhaSangriaVersion& version, FixedSql relatorio, QWidget* owner);
    ~CalhaSangriaFamilyForm() override;

protected:
    const CalhaSangriaVersion& version() const { return version_; }
    ReportQuery& relatorio() { return Q_Relatorio; }
    LineLookup* line() const { return DBLookupComboBoxLinha; }
    DateFilter* date() const { return cxDateEditDataAbate; }
    SituationFilter* situation() const { return rgSituacao; }

    // The values the main statement takes from the filters (line, date and,
    // where the form has them, lot and destinations flag); a form adds its
    // own.
    virtual QVariantMap filterValues() const;
    // The header lines that echo the filters.
    virtual QList<FilterEcho> echoes() const;

    void writeKeys() override;
    void completeSql() override;
    void openData() override;
    void buildReport(report::Report& report) override;

    // Under the frame's header: the lot group, its heads, rows and footer,
    // and the summary. R214 lays out its own.
    virtual void buildBody(report::Report& report, double headerBottom);
    // The page header's own part below the echoes (R23's check box); returns
    // where it ends.
    virtual double buildHeader(report::Report&, double headerBottom) { return headerBottom; }
    // The lot footer's counts; returns where the legends start.
    virtual double buildLotTotals(report::Band& footer);
    // The summary: "Conforme", "Não Conforme", "Total" and what the form adds.
    virtual void buildSummary(report::Band& summary, double width);
    // An overall count of the rows (every row carries it; 0 without rows).
    static void overallCount(report::Band& band, const QString& caption, const QString& field, double left, double y,
        double captionWidth = 25);

    // One lot footer's legend rows, of the legend read for the request.
    report::FilteredRows* legendRows() { return legendRows_.get(); }
    // The lot footer's legend (Motivo Desclassificação / Total), keyed by lot.
    std::shared_ptr<report::Report> lotLegend();

private:
    CalhaSangriaVersion version_;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    LotLookup* DBLookupComboBoxLote = nullptr;
    MemoFilter* edtDestinos = nullptr;
    SituationFilter* rgSituacao = nullptr;

    int filtrarProcedencia = 0;
    QString listaProcedenciaFiltro;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    std::unique_ptr<report::FilteredRows> legendRows_;
};

} // namespace pistagem::reports::bleeding_rail
