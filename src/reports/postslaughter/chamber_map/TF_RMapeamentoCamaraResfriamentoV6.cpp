/*
 * Configures ChamberMapForm with the plain detail query and the code-based summary, together with
 * resumoPorCodigos. The layout is two columns with anomaly width 13 and status width 68; every
 * other option keeps its default.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV6.h"

#include "reports/postslaughter/chamber_map/ChamberMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoV6)

TF_RMapeamentoCamaraResfriamentoV6::TF_RMapeamentoCamaraResfriamentoV6(QWidget* owner)
    : ChamberMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoV6"),
            .data = { .detalhe = sql::kDetalhe,
                .resumo = sql::kResumoCodigos,
                .legendaHabilitacoes = sql::kLegendaHabilitacoes,
                .resumoPorCodigos = true },
            .layout = { .twoColumns = true, .anomaliasWidth = 13, .statusWidth = 68 } })
{
}

} // namespace pistagem::reports
