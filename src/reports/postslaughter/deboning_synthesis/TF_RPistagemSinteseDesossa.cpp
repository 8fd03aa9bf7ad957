#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa.h"

namespace pistagem::reports::deboning_synthesis {

PISTAGEM_FORM_ENTRY(RPistagemSinteseDesossa)

TF_RPistagemSinteseDesossa::TF_RPistagemSinteseDesossa(QWidget* owner)
    : ProcessSynthesisForm({ .caption = QStringLiteral("Pistagem Sintese da Desossa"),
                               .painel = { .ordensComFamilia = true,
                                   .todasOrdens = QStringLiteral("< Todos >"),
                                   .todosDestinos = QStringLiteral("< Todos >") },
                               .primeira = true,
                               .emissaoSempre = true,
                               .fabricante = QStringLiteral("Vanto - Sistemas Corporativos"),
                               .colunaOp = true,
                               .somas = true },
        owner)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseDesossa"));
}

} // namespace pistagem::reports::deboning_synthesis
