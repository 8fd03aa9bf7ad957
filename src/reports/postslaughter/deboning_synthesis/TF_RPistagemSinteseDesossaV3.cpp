#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV3.h"

namespace pistagem::reports::deboning_synthesis {

PISTAGEM_FORM_ENTRY(RPistagemSinteseDesossaV3)

TF_RPistagemSinteseDesossaV3::TF_RPistagemSinteseDesossaV3(QWidget* owner)
    : ProcessSynthesisForm({ .caption = QStringLiteral("Pistagem Sintese da Desossa"),
                               .painel = { .ordensComFamilia = true,
                                   .umaPorVez = true,
                                   .f3OrdemAbreDestino = true,
                                   .saidaComum = true,
                                   .todosDestinos = QStringLiteral("< Todos >") },
                               .escolheLayout = true,
                               .avisaSemDados = true },
        owner)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseDesossaV3"));
}

} // namespace pistagem::reports::deboning_synthesis
