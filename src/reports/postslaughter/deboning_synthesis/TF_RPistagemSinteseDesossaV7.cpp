/*
 * Configures DeboningSynthesisForm for the newest version by setting only the observation flag, so
 * every other setting keeps that form's defaults.
 */
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV7.h"

namespace pistagem::reports::deboning_synthesis {

PISTAGEM_FORM_ENTRY(RPistagemSinteseDesossaV7)

TF_RPistagemSinteseDesossaV7::TF_RPistagemSinteseDesossaV7(QWidget* owner)
    : DeboningSynthesisForm({ .observacao = true }, owner)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseDesossaV7"));
}

} // namespace pistagem::reports::deboning_synthesis
