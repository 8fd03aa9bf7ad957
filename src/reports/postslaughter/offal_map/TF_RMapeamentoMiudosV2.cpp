/*
 * The second offal map: the shared form with no destination filter, no extra column and no legend.
 * It gives one condemnation line per movement and always prints the emission date, and it runs on
 * the kRelatorioV2 map statement.
 */
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudosV2.h"

#include "reports/postslaughter/offal_map/OffalMapSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoMiudosV2)

TF_RMapeamentoMiudosV2::TF_RMapeamentoMiudosV2(QWidget* owner)
    : OffalMapForm({ .objectName = QStringLiteral("F_RMapeamentoMiudosV2"),
                       .destinations = offal_map::DestinationSearch::None,
                       .extra = offal_map::ExtraColumn::None,
                       .legend = false,
                       .condemnationPerMovement = true,
                       .emissionByFlag = false },
        offal_map::sql::kRelatorioV2, offal_map::sql::kLegenda, owner)
{
}

} // namespace pistagem::reports
