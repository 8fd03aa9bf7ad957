#pragma once
// "Pistagem e Sequencial de Abate no Tendal V2": no company and no dates
// (the header names the shipping list's company); boxes without a slaughter
// record too, shipped under "MI" like those of a home-trade lot and "ME"
// otherwise; the synthetic lines grouped by production date with their
// printable traceability code.
#include "reports/slaughter/hanging_rail/HangingRailForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagemSequencialTendal_V2 : public HangingRailForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSequencialTendal_V2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSequencialTendal_V2);

} // namespace pistagem::reports
