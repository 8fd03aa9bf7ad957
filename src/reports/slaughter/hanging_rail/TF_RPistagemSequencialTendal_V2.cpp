/*
 * Builds the V2 hanging-rail report on HangingRailForm with the V2 queries. It sets a " V2" title
 * suffix and turns production dates on, which V1 leaves unset, and it keeps newest off.
 */
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal_V2.h"

#include "reports/slaughter/hanging_rail/HangingRailSql.h"

namespace pistagem::reports {

// Uses the same name that the header passes to PISTAGEM_DECLARE_FORM.
PISTAGEM_FORM_ENTRY(RPistagemSequencialTendal_V2)

TF_RPistagemSequencialTendal_V2::TF_RPistagemSequencialTendal_V2(QWidget* owner)
    : HangingRailForm(owner,
        { .caption = QStringLiteral("Pistagem e Sequencial de Abate no Tendal V2"),
            .titleSuffix = QStringLiteral(" V2"),
            .newest = false,
            .productionDate = true,
            .analitico = hanging_rail::sql::kAnaliticoV2,
            .sintetico = hanging_rail::sql::kSinteticoV2 })
{
    // The object name takes the "F_" prefix rather than the class's "TF_".
    setObjectName(QStringLiteral("F_RPistagemSequencialTendal_V2"));
}

} // namespace pistagem::reports
