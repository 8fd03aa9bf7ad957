/*
 * Builds the first version of the hanging-rail sequence report. It hands HangingRailForm its
 * caption and the V1 analytic and synthetic queries, with newest turned off.
 */
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal.h"

#include "reports/slaughter/hanging_rail/HangingRailSql.h"

namespace pistagem::reports {

// Uses the same name that the header passes to PISTAGEM_DECLARE_FORM.
PISTAGEM_FORM_ENTRY(RPistagemSequencialTendal)

TF_RPistagemSequencialTendal::TF_RPistagemSequencialTendal(QWidget* owner)
    : HangingRailForm(owner,
        { .caption = QStringLiteral("Pistagem e Sequencial de Abate no Tendal"),
            .newest = false,
            .analitico = hanging_rail::sql::kAnaliticoV1,
            .sintetico = hanging_rail::sql::kSinteticoV1 })
{
    // The object name takes the "F_" prefix rather than the class's "TF_".
    setObjectName(QStringLiteral("F_RPistagemSequencialTendal"));
}

} // namespace pistagem::reports
