#pragma once
// "Relatório de Pré Etiqueta" (PCP072), A4 landscape: the pre-labels
// issued on the lines in a period and their use. "Sintético": per product
// the pre-labels issued and still not used, then a line per order and
// label date of their use (automatic, manual); "Analítico": a line per
// pre-label with the box it marks, per product, and the totals block.
//
// Decisions kept here:
// - the totals read the same pre-labels as the lines (active lines of the
//   companies the user may see), so that "Totais" add up the lines;
// - the product's code, description and counts print once per product:
//   a repeated value is blanked within one product only, never across two;
// - the row of a product's pre-labels not used yet is dropped only when the
//   product has a row of used ones.
#include "reports/postslaughter/pre_labels/PreLabelForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPreEtiqueta : public pre_labels::PreLabelForm {
    Q_OBJECT
public:
    explicit TF_RPreEtiqueta(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override; // ppRelatorio
    report::Report& requestReport() override;

private:
    void buildAnalitico(report::Report& report); // ppReportAnalitico

    ReportQuery Q_Relatorio;
    ReportQuery Q_RelatorioAnalitico;
    ReportQuery Q_Resumo;
    std::unique_ptr<report::Report> analitico_;
};

PISTAGEM_DECLARE_FORM(RPreEtiqueta);

} // namespace pistagem::reports
