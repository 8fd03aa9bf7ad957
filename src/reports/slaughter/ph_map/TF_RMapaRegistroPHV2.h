#pragma once
// "Mapa Registro de pH", the customer variant and version 2: the pH check
// per chamber opening, their totals counting carcasses. The customer's
// status joins the item's pH result and the destinations of the record;
// version 2, for the quartering sector, prints the item's result alone.
#include "reports/slaughter/ph_map/PhCheckForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapaRegistroPHNerapo : public PhCheckForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHNerapo(QWidget* owner = nullptr);
};

class TF_RMapaRegistroPHV2 : public PhCheckForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHNerapo);
PISTAGEM_DECLARE_FORM(RMapaRegistroPHV2);

} // namespace pistagem::reports
