/*
 * Configures DeboningSynthesisForm for version 6: no observation, the US lot break, "TRASEIRO
 * SERROTE" for a hindquarter in the plain input list and "TRASEIRO CAPOTE" in the grouped one, the
 * matching header caption, and semSaidaRastreada for orders without output.
 */
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV6.h"

namespace pistagem::reports::deboning_synthesis {

PISTAGEM_FORM_ENTRY(RPistagemSinteseDesossaV6)

TF_RPistagemSinteseDesossaV6::TF_RPistagemSinteseDesossaV6(QWidget* owner)
    : DeboningSynthesisForm({ .observacao = false,
                                .loteEua = true,
                                .traseiro = QStringLiteral("TRASEIRO SERROTE"),
                                .traseiroAgrupado = QStringLiteral("TRASEIRO CAPOTE"),
                                .traseiroCabecalho = QStringLiteral(" Traseiro Serrote / "),
                                .semSaidaRastreada = true },
        owner)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseDesossaV6"));
}

} // namespace pistagem::reports::deboning_synthesis
