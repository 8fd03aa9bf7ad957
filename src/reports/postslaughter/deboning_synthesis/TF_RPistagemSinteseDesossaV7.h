#pragma once
// "R20 - Pistagem - Sintese de Produção (Desossa)", the newest version: an
// observation printed at the end.
#include "reports/postslaughter/deboning_synthesis/DeboningSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_synthesis {

class TF_RPistagemSinteseDesossaV7 : public DeboningSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseDesossaV7(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseDesossaV7);

} // namespace pistagem::reports::deboning_synthesis
