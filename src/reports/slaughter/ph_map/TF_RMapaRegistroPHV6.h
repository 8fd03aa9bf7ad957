#pragma once
// "R10 - Registro de pH em Meias Carcaças", version 6: the newest map with
// the items in two columns, a choice of the middle signature, the
// signatures on the last page only when asked (known once every page is
// laid out) and the collection dates shown or hidden in the chamber header.
#include "reports/slaughter/ph_map/PhMapForm.h"
#include "shell/FormEntry.h"

class QCheckBox;
class QRadioButton;

namespace pistagem::reports {

class TF_RMapaRegistroPHV6 : public PhMapForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV6(QWidget* owner = nullptr);

private:
    QList<QRadioButton*> rgAssinatura;
    QCheckBox* ckbImprimirAssinatura = nullptr;
    QCheckBox* ckbImprimirData = nullptr;
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHV6);

} // namespace pistagem::reports
