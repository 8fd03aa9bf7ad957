/*
 * Registers the minimal deboning map form: an EarlyDeboningMapForm with the Nenhuma family and the
 * minima option, all else at its defaults.
 */
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV2.h"

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RMapeamentoDesossaV2)

TF_RMapeamentoDesossaV2::TF_RMapeamentoDesossaV2(QWidget* owner)
    : EarlyDeboningMapForm({ .familia = EarlyMapVersion::Familia::Nenhuma, .minima = true }, owner)
{
    setObjectName(QStringLiteral("F_RMapeamentoDesossaV2"));
}

} // namespace pistagem::reports::deboning_map
