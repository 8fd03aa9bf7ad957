/*
 * Builds the V3 hanging-rail report with the V3 queries. Its caption is the same as V1's, and it
 * leaves newest, productionDate and titleSuffix at the defaults of the HangingRailForm settings.
 */
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal_V3.h"

#include "reports/slaughter/hanging_rail/HangingRailSql.h"

namespace pistagem::reports {

// Uses the same name that the header passes to PISTAGEM_DECLARE_FORM.
PISTAGEM_FORM_ENTRY(RPistagemSequencialTendal_V3)

TF_RPistagemSequencialTendal_V3::TF_RPistagemSequencialTendal_V3(QWidget* owner)
    : HangingRailForm(owner,
        { .caption = QStringLiteral("Pistagem e Sequencial de Abate no Tendal"),
            .analitico = hanging_rail::sql::kAnaliticoV3,
            .sintetico = hanging_rail::sql::kSinteticoV3 })
{
    // The object name takes the "F_" prefix rather than the class's "TF_".
    setObjectName(QStringLiteral("F_RPistagemSequencialTendal_V3"));
}

} // namespace pistagem::reports
