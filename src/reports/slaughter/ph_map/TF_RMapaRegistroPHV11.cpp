/*
 * Offers the newest pH map exactly as PhMapForm draws it, given only the report and item
 * statements, with nothing added or overridden.
 */
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV11.h"

#include "reports/slaughter/ph_map/PhMapSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHV11)

TF_RMapaRegistroPHV11::TF_RMapaRegistroPHV11(QWidget* owner)
    : PhMapForm(
        owner, { .statements = { .relatorio = ph_map::sql::kRelatorio, .relatorioItem = ph_map::sql::kRelatorioItem } })
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV11"));
}

} // namespace pistagem::reports
