#pragma once
// "Mapeamento de Miúdos", the newest offal map: a destination chosen at a time, the label registration ("DIPOA/SIF"),
// the traceability code ending in "-ØØØØ", the emission date by the company's flag.
#include "reports/postslaughter/offal_map/OffalMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoMiudosV3 : public offal_map::OffalMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoMiudosV3(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoMiudosV3);

} // namespace pistagem::reports
