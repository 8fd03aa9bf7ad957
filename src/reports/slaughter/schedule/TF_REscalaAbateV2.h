#pragma once
// "Escala Abate ": the older slaughter schedule, version 2: one line of the standard list and the date, no code, no
// legend, the emission date always printed, the corrals cut to 40 characters.
#include "reports/slaughter/schedule/OlderScheduleForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::schedule {

class TF_REscalaAbateV2 : public OlderScheduleForm {
    Q_OBJECT
public:
    explicit TF_REscalaAbateV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REscalaAbateV2);

} // namespace pistagem::reports::schedule
