#pragma once
// The hanging-rail sequence by shipment ("Pistagem e Sequencial de Abate no
// Tendal"): for a shipping list (0: every one) and one of its orders (0:
// every one), the shipped boxes and quarters traced to the animals they
// came from, order by order; analytic (a line per box, a page per product,
// in two columns) or synthetic (quantities and weights per product,
// slaughter date and destination, then a summary per product and
// destination). Quarters count in carcasses: a hindquarter half 0.5.
//
// The newest version (the base) chooses the company and a range of
// slaughter dates; each older version is a row of its differences
// (HangingRailVersion): its statements, no company or dates, the company
// of the shipping list in the header, the production-date group. Every
// version lists only the companies the user may see, and every synthetic
// summary adds up the lines the report lists, so that "Resumo" always
// equals "Total".
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

class QRadioButton;

namespace pistagem::reports {

struct HangingRailVersion {
    QString caption; // the window's
    QString titleSuffix {}; // after the title: " V2"
    bool newest = true; // the company lookup and the slaughter dates
    bool productionDate = false; // the synthetic lines grouped by production date and code
    FixedSql analitico;
    FixedSql sintetico;
};

class HangingRailForm : public ReportForm {
    Q_OBJECT
public:
    HangingRailForm(QWidget* owner, const HangingRailVersion& version);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override; // the analytic report
    report::Report& requestReport() override;

private:
    bool sintetico() const;
    QVariantMap pickerParams() const;
    void buildSintetico(report::Report& report);
    // The summary of the synthetic lines: per product and destination code,
    // by quantity, largest first.
    void readResumo();
    double header(report::Report& report, const QString& tipo);

    CompanyLookup* DBLookupComboBoxEmpresa = nullptr; // newest version only
    CodeFilter* edtRomaneio = nullptr;
    CodeFilter* edtPedido = nullptr;
    DateFilter* cxDataAbateInicial = nullptr; // newest version only
    DateFilter* cxDataAbateFinal = nullptr;
    QRadioButton* rbAnalitico = nullptr;
    QRadioButton* rbSintetico = nullptr;

    ReportQuery Q_Analitico;
    ReportQuery Q_Sintetico;
    ReportQuery Q_Empresa;
    report::MemoryRows resumo_;

    HangingRailVersion version_;
    QString empresa_;
    std::unique_ptr<report::Report> sintetico_;
};

} // namespace pistagem::reports
