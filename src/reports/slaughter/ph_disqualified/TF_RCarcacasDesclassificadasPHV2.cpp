/*
 * Registers the second version. It uses the first statement with an empty legend statement and no
 * legend code, so Q_Legenda is never opened. Without a lot group, the headings go in the page
 * header and only the total count prints.
 */
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV2.h"

#include "reports/slaughter/ph_disqualified/PhDisqualifiedSql.h"
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPH.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RCarcacasDesclassificadasPHV2)

TF_RCarcacasDesclassificadasPHV2::TF_RCarcacasDesclassificadasPHV2(QWidget* owner)
    : PhDisqualifiedForm(owner, ph_disqualified::sql::kRelatorioPrimeira, "",
        { .columns = primeirasColunas(true),
            .lotGroup = false,
            .totalCount = QStringLiteral("Desclassificados por PH"),
            .pageCaption = QStringLiteral("Página:"),
            .emissionMask = QStringLiteral("dd/mm/yyyy hh:nn") })
{
    setObjectName(QStringLiteral("F_RCarcacasDesclassificadasPHV2"));
    setWindowTitle(QStringLiteral("Carcaças Desclassificadas - pH"));
    // With Always, buildReport passes emissionByFlag false, so the date and time print whatever
    // the user's flag.
    emissionDate = EmissionDate::Always;
}

} // namespace pistagem::reports
