#pragma once
// The analytic report's version 2: not conforming when the record's result
// is 'NE'; the document's number in place of the ear tag, the checks and
// the age band, the reason described; each lot closes with its totals only,
// the report with the overall counts; the emission date always prints.
#include "reports/slaughter/analytic/AnalyticOldForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemAbateAnaliticoV2 : public AnalyticOldForm {
    Q_OBJECT
public:
    explicit TF_RPistagemAbateAnaliticoV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemAbateAnaliticoV2);

} // namespace pistagem::reports
