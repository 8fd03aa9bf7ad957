#pragma once
// "R02 - Escala Abate ": the older slaughter schedule, the first R02: company, line with "<Todas>", corral order and
// returns, the legend by class.
#include "reports/slaughter/schedule/OlderScheduleForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::schedule {

class TF_REscalaAbate : public OlderScheduleForm {
    Q_OBJECT
public:
    explicit TF_REscalaAbate(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REscalaAbate);

} // namespace pistagem::reports::schedule
