/*
 * Registers version 7 of the quartered-pieces map: a DeboningMapForm built with empty braces, so
 * every option keeps its default.
 */
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV7.h"

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RMapeamentoDesossaV7)

TF_RMapeamentoDesossaV7::TF_RMapeamentoDesossaV7(QWidget* owner)
    : DeboningMapForm({}, owner)
{
    setObjectName(QStringLiteral("F_RMapeamentoDesossaV7"));
}

} // namespace pistagem::reports::deboning_map
