#pragma once
// The first analytic report: conforming when the record's result is 'EX';
// the document's age, sex and breed checks; the lot's destination in its
// header.
#include "reports/slaughter/analytic/AnalyticOldForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemAbateAnalitico : public AnalyticOldForm {
    Q_OBJECT
public:
    explicit TF_RPistagemAbateAnalitico(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemAbateAnalitico);

} // namespace pistagem::reports
