#pragma once
// The forms of the carcasses disqualified by pH (R11), A4 portrait, titled
// "Carcaças Desclassificadas - pH". Each version is this form with its own
// statement and the differences of its layout: its columns, its groups
// (lot, chamber), its count captions, its legend and its footer.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportForm.h"

namespace pistagem::reports {

struct PhDisqualifiedVersion {
    QString code {}; // the report code box ("R11"); empty: none
    QList<Column> columns;
    // "Lote:", "Pecuarista:", "Propriedade Rural:" and the headings over
    // each lot; without it the headings are in the page header
    bool lotGroup = true;
    bool lotNewPage = false;
    bool chamberGroup = false; // a count per chamber inside the lot
    QString chamberCount {}; // captions of the counts
    QString lotCount {};
    QString totalCount {};
    QString legendCode {}; // the legend's code column; empty: no legend
    QString maker = QStringLiteral("MELQUIOR Software");
    QString pageCaption = QStringLiteral("Pag.:");
    QString emissionMask = QStringLiteral("dd/mm/yyyy");
};

class PhDisqualifiedForm : public ReportForm {
    Q_OBJECT
public:
    PhDisqualifiedForm(QWidget* owner, FixedSql relatorio, FixedSql legenda, PhDisqualifiedVersion version);

protected:
    // The family's filters and statements, for its versions' own steps.
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;

    // Values bound besides the line and the date.
    virtual QVariantMap extraParams() const { return {}; }
    // Before the legend is read (the current version fills its key).
    virtual void beforeLegend() { }
    // The header lines that echo the filters.
    virtual QList<FilterEcho> echoes();

    void openData() override;
    void buildReport(report::Report& report) override;

    PhDisqualifiedVersion version_;
};

} // namespace pistagem::reports
