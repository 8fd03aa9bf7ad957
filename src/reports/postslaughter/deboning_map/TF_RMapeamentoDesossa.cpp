/*
 * Registers the first deboning map form: an EarlyDeboningMapForm with its vinculoCaixa,
 * ladoBPrimeiro and recebidas options turned on.
 */
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossa.h"

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RMapeamentoDesossa)

TF_RMapeamentoDesossa::TF_RMapeamentoDesossa(QWidget* owner)
    : EarlyDeboningMapForm({ .vinculoCaixa = true, .ladoBPrimeiro = true, .recebidas = true }, owner)
{
    setObjectName(QStringLiteral("F_RMapeamentoDesossa"));
}

} // namespace pistagem::reports::deboning_map
