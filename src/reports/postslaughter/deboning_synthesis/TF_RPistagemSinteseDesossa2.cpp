/*
 * Configures ProcessSynthesisForm for the second version: orders with their family, picked one at
 * a time, a reduced panel with programmed orders and " a " between the dates, the emission date
 * always printed, and porHabilitacao, which selects that version's own statements and a page per
 * habilitation.
 */
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa2.h"

namespace pistagem::reports::deboning_synthesis {

PISTAGEM_FORM_ENTRY(RPistagemSinteseDesossa2)

TF_RPistagemSinteseDesossa2::TF_RPistagemSinteseDesossa2(QWidget* owner)
    : ProcessSynthesisForm({ .caption = QStringLiteral("Pistagem Sintese da Desossa V2"),
                               .painel = { .ordensComFamilia = true,
                                   .umaPorVez = true,
                                   .completo = false,
                                   .ordensProgramadas = true,
                                   .ateDatas = QStringLiteral(" a ") },
                               .emissaoSempre = true,
                               .porHabilitacao = true },
        owner)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseDesossa2"));
}

} // namespace pistagem::reports::deboning_synthesis
