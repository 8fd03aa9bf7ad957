/*
 * Registers version 6 of the quartered-pieces map: a DeboningMapForm with observacao and ordenacao
 * off and statusInteiro on.
 */
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV6.h"

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RMapeamentoDesossaV6)

TF_RMapeamentoDesossaV6::TF_RMapeamentoDesossaV6(QWidget* owner)
    : DeboningMapForm({ .observacao = false, .ordenacao = false, .statusInteiro = true }, owner)
{
    setObjectName(QStringLiteral("F_RMapeamentoDesossaV6"));
}

} // namespace pistagem::reports::deboning_map
