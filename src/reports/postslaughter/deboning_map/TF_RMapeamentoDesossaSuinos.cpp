/*
 * Registers the pork deboning map form. It is an EarlyDeboningMapForm with the Lista family and
 * the status and pesadasMI options, as in the second version. It turns sisbov off, gives the form
 * its own caption and uses masks::weight for the weights.
 */
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaSuinos.h"

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RMapeamentoDesossaSuinos)

TF_RMapeamentoDesossaSuinos::TF_RMapeamentoDesossaSuinos(QWidget* owner)
    : EarlyDeboningMapForm({ .caption = QStringLiteral("Mapeamento Desossa - Suínos"),
                               .familia = EarlyMapVersion::Familia::Lista,
                               .status = true,
                               .sisbov = false,
                               .pesoMask = masks::weight,
                               .pesadasMI = true },
        owner)
{
    // The object name differs from the second version's, so this form keeps its own identity.
    setObjectName(QStringLiteral("F_RMapeamentoDesossaSuinos"));
}

} // namespace pistagem::reports::deboning_map
