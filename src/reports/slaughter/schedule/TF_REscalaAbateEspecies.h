#pragma once
// "Escala Abate ": the older slaughter schedule, per species: a row per species of a lot with its own corrals, the
// arrival time, the transit documents and the receiving place, the legend by habilitation.
#include "reports/slaughter/schedule/OlderScheduleForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::schedule {

class TF_REscalaAbateEspecies : public OlderScheduleForm {
    Q_OBJECT
public:
    explicit TF_REscalaAbateEspecies(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REscalaAbateEspecies);

} // namespace pistagem::reports::schedule
