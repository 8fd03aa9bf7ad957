/*
 * Uses ChamberMapForm with only its object name set, so every data and layout option keeps its
 * default.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoV8)

TF_RMapeamentoCamaraResfriamentoV8::TF_RMapeamentoCamaraResfriamentoV8(QWidget* owner)
    : ChamberMapForm(owner, { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoV8") })
{
}

} // namespace pistagem::reports
