#pragma once
// The pre-label reports' form: the panel PCP072 and PCP073 share (company,
// its lines, the issue or production period, the product with its search,
// synthetic or analytic), the period's three checks, the values every
// statement binds, the header and footer, and the small pieces both
// layouts use (headings over several columns, a caption with a figure, the
// totals block read from a statement of its own).
//
// Every list and "<Todas>" cover only the companies the user may see.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <QList>
#include <memory>

class QRadioButton;

namespace pistagem::reports::pre_labels {

// A figure of a totals block or a group's footer: its caption and the
// field (of the block's statement, or summed or counted over the group).
struct Figure {
    QString caption {};
    QString field {};
    QString mask {};
};

class PreLabelForm : public ReportForm {
    Q_OBJECT
public:
    PreLabelForm(QWidget* owner, const QString& name, const QString& caption);

protected:
    bool analitico() const;
    // The three checks of the period, in their order: each failure warns
    // and ends the request.
    void checkPeriod();
    // CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DATA_INICIAL, DATA_FINAL,
    // CODIGO_PRODUTO (0: every company, line, product).
    QVariantMap filterValues() const;
    // Reads the header's echoes of the chosen filters.
    void openHeader();
    // The message of a request without rows; false then.
    bool hasRows(ReportQuery& query);

    // The page header and footer of a layout; returns where the column
    // headings start.
    double header(
        report::Report& r, const QString& title, const QString& code, const QString& period, const QString& line);
    // A heading over the columns first to last (detail cells "det<NAME>"),
    // placed after the table's layout.
    static void spanHeading(report::Report& r, report::Band& band, const QString& name, const QString& text,
        const QString& first, const QString& last, double y);
    // Captions each followed by a figure, left to right from x: sums (or
    // counts, for a field given as "#FIELD") over the group, or fields of
    // the band's rows.
    static double figures(report::Band& band, const QString& prefix, double x, double y, const QList<Figure>& list,
        const QString& resetGroup, bool calculated);
    // The totals block of an analytic summary: a title, then captions with
    // the figures of the one row of the totals statement.
    static std::shared_ptr<report::Report> totalsBlock(
        const QString& name, report::MemoryRows& rows, const QList<Figure>& left, const QList<Figure>& used);

    CompanyLookup* DBLookupComboBoxEmpresa = nullptr;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* edtDataInicial = nullptr;
    DateFilter* edtDataFinal = nullptr;
    CodeFilter* edtProduto = nullptr;
    QRadioButton* rbSintetico = nullptr;
    QRadioButton* rbAnalitico = nullptr;

    ReportQuery Q_Cabecalho;
};

} // namespace pistagem::reports::pre_labels
