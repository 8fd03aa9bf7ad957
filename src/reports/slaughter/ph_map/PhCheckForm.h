#pragma once
// The pH check maps ("Mapa Registro de pH"), A4 portrait: a page per
// chilling-chamber opening of the line and date, its half carcasses in
// three column sets with their status, the status totals, the company's
// pH-check observation and, in some forms, the accepted pH ranges. Each
// form is this one with the row of its differences: how the status is
// judged, its columns, whether the totals count carcasses, its header and
// footer.
#include "platform/report/FilteredRows.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <memory>

namespace pistagem::reports {

struct PhCheckVersion {
    FixedSql relatorio;
    FixedSql itens;
    FixedSql totais;
    bool legend = true; // the accepted ranges under the totals
    int divisor = 1; // 2: the totals count carcasses
    QString title = QStringLiteral("Checagem de PH das Carcaças");
    QString code {}; // the report code box; empty: none
    QString maker = QStringLiteral("Vanto - Sistemas Corporativos");
    QList<Column> columns {};
    QString alertField = QStringLiteral("STATUS"); // "NE" there paints the status white on red
    bool collectionDates = false; // "Data Início Coleta:", "Data Final Coleta:" in the header
    QString headsCaption = QStringLiteral("Número de Carcaças na Câmara:");
    int headsDivisor = 2;
    int lotColumns = 7;
    bool sector = false; // "Setor: Quarteio" and the opening's "Data:" instead of the situation
    QStringList footerSignatures {};
};

class PhCheckForm : public ReportForm {
    Q_OBJECT
public:
    PhCheckForm(QWidget* owner, PhCheckVersion version);

protected:
    void openData() override;
    void buildReport(report::Report& report) override;
    // Values the statements bind besides the line, date and situation.
    virtual QVariantMap extraParams() const { return {}; }
    // More of the header (the first version's status line) and of each
    // opening's footer (its signatures), from y; returns the height used.
    virtual double extendHeader(report::Band&, double, double) { return 0; }
    virtual double extendFooter(report::Band&, double, double) { return 0; }

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    SituationFilter* rgSituacao = nullptr;

    PhCheckVersion version_;
    ReportQuery Q_Relatorio;
    ReportQuery Q_RelatorioItem;
    ReportQuery Q_Total;
    ReportQuery Q_Legenda;

private:
    std::unique_ptr<report::FilteredRows> itens_, totais_, legenda_;
    QHash<qint64, report::MemoryRows> lotes_;
    report::MemoryRows semLotes_;
};

} // namespace pistagem::reports
