/*
 * Registers the second deboning map form: an EarlyDeboningMapForm with the Lista family and the
 * status, modoCamara and pesadasMI options on; every other option keeps its default.
 */
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossa2.h"

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RMapeamentoDesossa2)

TF_RMapeamentoDesossa2::TF_RMapeamentoDesossa2(QWidget* owner)
    : EarlyDeboningMapForm(
        { .familia = EarlyMapVersion::Familia::Lista, .status = true, .modoCamara = true, .pesadasMI = true }, owner)
{
    setObjectName(QStringLiteral("F_RMapeamentoDesossa2"));
}

} // namespace pistagem::reports::deboning_map
