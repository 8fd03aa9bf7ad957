#pragma once
// "R10 - Registro de pH em Meias Carcaças", newest version: every half
// carcass whose pH was measured when a chilling chamber was opened, a page
// per chamber with its totals and accepted ranges, then the day's totals,
// legend and disqualification reasons.
#include "reports/slaughter/ph_map/PhMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapaRegistroPHV11 : public PhMapForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV11(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHV11);

} // namespace pistagem::reports
