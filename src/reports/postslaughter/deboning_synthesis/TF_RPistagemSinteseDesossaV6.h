#pragma once
// "R20 - Pistagem - Sintese de Produção (Desossa)", version 6: no
// observation; "Quebra por Lote EUA" breaks the outputs by separation lot;
// a hindquarter reads "TRASEIRO SERROTE" in the plain input list and
// "TRASEIRO CAPOTE" in the grouped one, where an order without output's
// quarters are traced as the others'.
#include "reports/postslaughter/deboning_synthesis/DeboningSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_synthesis {

class TF_RPistagemSinteseDesossaV6 : public DeboningSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseDesossaV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseDesossaV6);

} // namespace pistagem::reports::deboning_synthesis
