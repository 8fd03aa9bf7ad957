/*
 * The first offal map: the shared offal map form set for several destinations at once, an extra
 * "Classificação" column and the weight3 mask, on the first map and legend statements. Every other
 * setting keeps its default.
 */
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudos.h"

#include "reports/postslaughter/offal_map/OffalMapSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoMiudos)

TF_RMapeamentoMiudos::TF_RMapeamentoMiudos(QWidget* owner)
    : OffalMapForm({ .objectName = QStringLiteral("F_RMapeamentoMiudos"),
                       .destinations = offal_map::DestinationSearch::Several,
                       .extra = offal_map::ExtraColumn::Classification,
                       .weightMask = masks::weight3 },
        offal_map::sql::kRelatorio, offal_map::sql::kLegenda, owner)
{
}

} // namespace pistagem::reports
