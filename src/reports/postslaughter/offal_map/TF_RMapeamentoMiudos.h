#pragma once
// "Mapeamento de Miúdos", first version: several destinations at once under a "<Todas>" label, the lots of the day by
// slaughter date, a "Classificação" column, weights to the gram, the legend by classification.
#include "reports/postslaughter/offal_map/OffalMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoMiudos : public offal_map::OffalMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoMiudos(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoMiudos);

} // namespace pistagem::reports
