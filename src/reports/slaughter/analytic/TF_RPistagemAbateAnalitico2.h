#pragma once
// The second analytic report: not conforming when the record's result is
// 'NE'; the age, sex and breed as described, the carcass weight and class
// (in red when not conforming); records without age, breed or weighing are
// left out.
#include "reports/slaughter/analytic/AnalyticOldForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemAbateAnalitico2 : public AnalyticOldForm {
    Q_OBJECT
public:
    explicit TF_RPistagemAbateAnalitico2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemAbateAnalitico2);

} // namespace pistagem::reports
