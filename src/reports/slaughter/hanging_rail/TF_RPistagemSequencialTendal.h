#pragma once
// "Pistagem e Sequencial de Abate no Tendal", first version: as the second
// without the production date, the traceability code and the "MI"/"ME"
// codes; a product that is not a hanging-rail quarter is described as the
// ordered one.
#include "reports/slaughter/hanging_rail/HangingRailForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemSequencialTendal : public HangingRailForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSequencialTendal(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSequencialTendal);

} // namespace pistagem::reports
