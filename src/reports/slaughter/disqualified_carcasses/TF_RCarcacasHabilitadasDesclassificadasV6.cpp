/*
 * Sets up the family's base form with caption, title, report code R07, the lot filter and the main
 * SQL; it overrides neither openData nor buildGroups, so both come from the base.
 */
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV6.h"

#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RCarcacasHabilitadasDesclassificadasV6)

TF_RCarcacasHabilitadasDesclassificadasV6::TF_RCarcacasHabilitadasDesclassificadasV6(QWidget* owner)
    : DisqualifiedCarcassesForm(owner,
        { .caption = QStringLiteral("R07 - Carcaças Rastreadas Desclassificadas"),
            .title = QStringLiteral("Desclassificações Abate"),
            .code = QStringLiteral("R07"),
            .lotFilter = true },
        disqualified_carcasses::sql::kRelatorio)
{
    setObjectName(QStringLiteral("F_RCarcacasHabilitadasDesclassificadasV6"));
}

} // namespace pistagem::reports
