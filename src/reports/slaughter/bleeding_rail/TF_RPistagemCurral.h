#pragma once
// "Pistagem Curral" (R03 in its header): the animals read at the corral
// point on a line's day, lot by lot, with the corral point's verdict and
// its reasons. Every lot of the line's orders of the day gets its page,
// also one never read: its documents without a reading are listed under
// "Documentos não Lidos" (the reasons legend then moves right of the list).
// The report closes with a "Resumo Geral" per destination.
#include "platform/report/RowSource.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemCurral : public bleeding_rail::CalhaSangriaFamilyForm {
    Q_OBJECT
public:
    explicit TF_RPistagemCurral(QWidget* owner = nullptr);
    ~TF_RPistagemCurral() override;

protected:
    void openData() override;
    void buildBody(report::Report& report, double headerBottom) override;
    double buildLotTotals(report::Band& footer) override;
    void buildSummary(report::Band& summary, double width) override;

private:
    report::MemoryRows naoLidos_; // ID_LOTE_ABATE, DOCUMENTO
    std::unique_ptr<report::FilteredRows> naoLidosLote_;
    report::MemoryRows resumo_;
};

PISTAGEM_DECLARE_FORM(RPistagemCurral);

} // namespace pistagem::reports
