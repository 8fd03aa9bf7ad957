#pragma once
// "Pistagem e Sequencial de Abate no Tendal", newest version: the company,
// the shipping list, the order and a range of slaughter dates.
#include "reports/slaughter/hanging_rail/HangingRailForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemSequencialTendal_V3 : public HangingRailForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSequencialTendal_V3(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSequencialTendal_V3);

} // namespace pistagem::reports
