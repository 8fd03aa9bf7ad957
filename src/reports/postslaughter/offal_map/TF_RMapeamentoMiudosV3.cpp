/*
 * The newest offal map: every version setting keeps its default, and it runs on the V3 map and
 * legend statements.
 */
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudosV3.h"

#include "reports/postslaughter/offal_map/OffalMapSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoMiudosV3)

TF_RMapeamentoMiudosV3::TF_RMapeamentoMiudosV3(QWidget* owner)
    : OffalMapForm({ .objectName = QStringLiteral("F_RMapeamentoMiudosV3") }, offal_map::sql::kRelatorioV3,
        offal_map::sql::kLegendaV3, owner)
{
}

} // namespace pistagem::reports
