#pragma once
// "Relatório de Produção Automatizada" (PCP073), A4 landscape, on the
// pre-label report's panel plus "Quebra por OP": the boxes produced under
// pre-labels in a period, automated ("Automatizada") and by hand
// ("Manual"), against those already on a pallet ("Paletizado"), in boxes
// and kilograms, per product (and per production order when broken by
// order); "Analítico" lists each box with its pre-label and storage place.
// Its four layouts come from one function with two switches (analytic or
// synthetic, broken by order or not).
//
// Decisions kept here:
// - a box is automatic when its origin is 1 and manual otherwise (an
//   origin neither 1 nor 0, or none, counts as manual, as in PCP072), so
//   that "Total" is every box and "Diferença" what is not palletised;
// - only companies the user may see; lines that are no longer active still
//   count (their boxes were produced all the same);
// - a box without a production order still counts (an order of its own,
//   empty);
// - in the analytic layouts "Produção" prints the box's label date and
//   "Impressão" (under "Pré Etiqueta") the pre-label's creation, as PCP072
//   prints them.
#include "reports/postslaughter/pre_labels/PreLabelForm.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RProducaoAutomatizada : public pre_labels::PreLabelForm {
    Q_OBJECT
public:
    explicit TF_RProducaoAutomatizada(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override; // ppReportSintetico
    report::Report& requestReport() override;

private:
    // ppReportSintetico, ppReportSinteticoSemAgrup, ppReportAnaliticoAgrup,
    // ppReportAnalitico.
    void layout(report::Report& report, bool analitico, bool porOP);
    bool porOP() const;

    QCheckBox* ckbQuebraOP = nullptr;
    ReportQuery Q_RelatorioSintetico;
    ReportQuery Q_RelatorioAnalitico;
    ReportQuery Q_ResumoAnalitico;
    std::unique_ptr<report::Report> layouts_[2][2]; // [analytic][by order]
};

PISTAGEM_DECLARE_FORM(RProducaoAutomatizada);

} // namespace pistagem::reports
