#pragma once
// The report form every printed report stands on.
//
// "&Visualiza" and "&Imprime" both run one request, in this order:
//   1. the base handler (nothing); a code filter still holding a code it
//      found no row for ends the request here, silently;
//   2. writeKeys(): the temporary keys of the multi-value filters;
//   3. the design-time text of every registered query is restored, then
//      completeSql() completes it (fixed texts only, see ReportSql.h);
//   4. openData(): parameters bound from the filters, rows read;
//   5. checkData(): the report's own checks (false ends the request after
//      its message);
//   6. the emission-date flag (and the band parameter where asked) is read
//      for the company of the chosen line (or the current company);
//   7. "&Visualiza": the shared preview, owned by the form, shows the report
//      and is released when it closes, also on an exception;
//   8. "&Imprime": the report is generated and goes to the print dialog.
// The base form's guard drops a click while a request runs and clears its
// flag however the request ends.
//
// A report form builds its filters in its constructor (filters()), keeps
// its statements as ReportQuery members registered with registerQuery(),
// and builds its Report once, in buildReport(), with frame() for the shared
// header and footer.
#include "framework/TCF_Print_Form7.h"
#include "platform/report/Engine.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QImage>
#include <memory>
#include <vector>

namespace pistagem::db {
class Connection;
}

namespace pistagem::reports {

class FilterPanel;
class ReportQuery;

// Whose parameters decide whether the footer prints the emission date.
enum class EmissionDate {
    ByLineCompany, // the company of the chosen line (the current company when the form has no line)
    ByCurrentCompany,
    Always, // the form has no flag: the date is always printed
};

struct ReportParameters {
    bool imprimeDataEmissao = false; // DATA_EMISSAO_RELATORIO = 1
    int utilizaDesclassificacaoBanda = 0;
};

// One read of the company's report parameters; no row reads as 0 and false.
ReportParameters readReportParameters(db::Connection& connection, int company, bool withBand);

class ReportForm : public framework::TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit ReportForm(QWidget* owner = nullptr);
    ~ReportForm() override;

    void FormShow(QObject* sender) override;
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

    // The filter panel, made at the first call, under the tool bar.
    FilterPanel* filters();

    // Emission date of the footer, read by each request.
    EmissionDate emissionDate = EmissionDate::ByLineCompany;
    bool readsBandParameter = false; // also read UTILIZA_DESCLASSIFICACAO_BANDA
    bool ImprimiDataEmissao = true;
    int UtilizaDesclassificacaoBanda = 0;

    // The company logo, read the first time a header asks for it in the life
    // of the form (any failure: an empty image).
    int logoTag = 0;
    QImage logoImage;
    const QImage& logo();
    // The user who logged in, as the session holds it (statements run under
    // the suite's role, so the database's CURRENT_USER names the role).
    QString sessionUser() const;
    // The inspection text (SIF) of a production line's header; empty for
    // line 0 or a line not found.
    QString inspectionText(int line) const;

    // The report, built at the first request.
    report::Report& report();
    // The page model of the last request (preview or print).
    const report::Document& lastDocument() const { return lastDocument_; }

    void registerQuery(ReportQuery& query);

protected:
    virtual void writeKeys();
    virtual void completeSql() { }
    virtual void openData() { }
    virtual bool checkData() { return true; }
    virtual void buildReport(report::Report& report) = 0;
    // The report a request shows or prints: report() unless the form lays
    // out more than one (an analytic and a synthetic type) and chooses one
    // per request.
    virtual report::Report& requestReport() { return report(); }
    virtual report::GenerateOptions generateOptions() { return {}; }

private:
    void readEmissionFlag();

    FilterPanel* filters_ = nullptr;
    std::unique_ptr<report::Report> report_;
    std::vector<ReportQuery*> queries_;
    report::Document lastDocument_;
};

} // namespace pistagem::reports
