#pragma once
// "Códigos Barra - Identificação Não Conforme e Conforme": one fixed page
// of three Code 39 barcodes with the special values the identification
// stations take in place of an ear tag ("SB", "NR", "SB-EX", each padded to
// 15 characters). No data, no header or footer (the sheet names none).
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::companions {

class TF_RCodigoNaoConforme : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RCodigoNaoConforme(QWidget* owner = nullptr);

protected:
    void buildReport(report::Report& report) override;

private:
    report::MemoryRows folha_; // one row: the sheet's single detail
};

PISTAGEM_DECLARE_FORM(RCodigoNaoConforme);

} // namespace pistagem::reports::companions
