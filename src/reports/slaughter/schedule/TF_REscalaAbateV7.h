#pragma once
// "R26 - Escala Abate": the slaughter schedule, newest version: with the property's production systems and observation,
// and "Não Existe dados para Impressão" for an empty day.
#include "reports/slaughter/schedule/ScheduleForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::schedule {

class TF_REscalaAbateV7 : public ScheduleForm {
    Q_OBJECT
public:
    explicit TF_REscalaAbateV7(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(REscalaAbateV7);

} // namespace pistagem::reports::schedule
