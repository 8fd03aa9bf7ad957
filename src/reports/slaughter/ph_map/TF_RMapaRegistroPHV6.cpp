/*
 * Builds version 6 of the pH map on PhMapForm's default statements and adds a radio pair and two
 * check boxes to the filter panel. Three lambdas stored in version_.layout read these controls
 * whenever the report asks, so choices made after construction apply at each print.
 */
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV6.h"

#include "reports/slaughter/ph_map/PhMapSql.h"

#include <QCheckBox>
#include <QRadioButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHV6)

TF_RMapaRegistroPHV6::TF_RMapaRegistroPHV6(QWidget* owner)
    : PhMapForm(
        owner, { .statements = { .relatorio = ph_map::sql::kRelatorio, .relatorioItem = ph_map::sql::kRelatorioItem } })
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV6"));
    FilterPanel* f = filters();
    rgAssinatura = f->radios(QStringLiteral("Assinatura"),
        { { QStringLiteral("rbSupervisorQualidade"), QStringLiteral("Supervisor de Qualidade") },
            { QStringLiteral("rbResponsavelSetor"), QStringLiteral("Responsável do Setor") } });
    // The name goes on the group holding the buttons, which is the first button's parent.
    rgAssinatura.first()->parentWidget()->setObjectName(QStringLiteral("rgAssinatura"));
    ckbImprimirAssinatura = f->checkBox(
        QStringLiteral("ckbImprimirAssinatura"), QStringLiteral("Imprimir assinaturas apenas na última página"));
    ckbImprimirData = f->checkBox(
        QStringLiteral("ckbImprimirData"), QStringLiteral("Imprimir data de início e fim da coleta"), true);

    // the items in two columns under their headings, the reasons' heading
    // on two lines; the day's totals count every opening printed
    ph_map::Layout& l = version_.layout;
    l.twoColumns = true;
    l.items = ph_map::itemColumns(QStringLiteral("Motivo Descla-\nssificação"), true);
    // Index 6 of the list from itemColumns is "Conforme Para".
    l.items[6].stretch = true; // "Conforme Para" grows with its text
    l.signatures = { QStringLiteral("Inspetor de Qualidade"), QStringLiteral("Supervisor de Qualidade"),
        QStringLiteral("Garantia de Qualidade") };
    // Gives the checked button's caption as the middle signature, or an empty text when none is
    // checked.
    l.middleSignature = [this] {
        for (QRadioButton* b : rgAssinatura)
            if (b->isChecked())
                return b->text();
        return QString();
    };
    // Both lambdas read the check boxes' current state each time the layout calls them.
    l.signLastPageOnly = [this] { return ckbImprimirAssinatura->isChecked(); };
    l.collectionShown = [this] { return ckbImprimirData->isChecked(); };
}

} // namespace pistagem::reports
