#pragma once
// "R10 - Registro de pH em Meias Carcaças", versions 8 and 9: the map per
// chamber with both halves of a carcass under the record's pH habilitation
// and its destinations, the items in two columns, the chamber's totals and
// accepted ranges, the reasons of the day under the last chamber. Version 8
// says so on a day without openings and prints no maturation; version 9
// shows an empty report.
#include "reports/slaughter/ph_map/PhMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapaRegistroPHV8 : public PhMapForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV8(QWidget* owner = nullptr);
};

class TF_RMapaRegistroPHV9 : public PhMapForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV9(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHV8);
PISTAGEM_DECLARE_FORM(RMapaRegistroPHV9);

} // namespace pistagem::reports
