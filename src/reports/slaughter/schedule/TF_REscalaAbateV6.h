#pragma once
// "R02 - Escala Abate ": the slaughter schedule, the version before: no production systems nor property observation, an
// empty day previews an empty schedule, and the transit-document layout leaves the property column unheaded.
#include "reports/slaughter/schedule/ScheduleForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::schedule {

class TF_REscalaAbateV6 : public ScheduleForm {
    Q_OBJECT
public:
    explicit TF_REscalaAbateV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REscalaAbateV6);

} // namespace pistagem::reports::schedule
