#pragma once
// "Mapeamento de Miúdos", version 2: no destination filter, the code for export only, no "DIPOA/SIF" column, a
// condemnation line per movement, no legend, the emission date always printed.
#include "reports/postslaughter/offal_map/OffalMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoMiudosV2 : public offal_map::OffalMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoMiudosV2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoMiudosV2);

} // namespace pistagem::reports
