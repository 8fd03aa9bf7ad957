/*
 * Configures ChamberMapForm rather than ResultMapForm, with the weight detail query, the summary
 * by text, two-column lines with weight on, fixed anomaly and status widths, and captionByBand
 * turned off. No other option is overridden.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoPesoAbate.h"

#include "reports/postslaughter/chamber_map/ChamberMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoPesoAbate)

TF_RMapeamentoCamaraResfriamentoPesoAbate::TF_RMapeamentoCamaraResfriamentoPesoAbate(QWidget* owner)
    : ChamberMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoPesoAbate"),
            .data = { .detalhe = sql::kDetalhePeso,
                .resumo = sql::kResumoPorTexto,
                .legendaHabilitacoes = sql::kLegendaHabilitacoes },
            .layout = { .twoColumns = true, .anomaliasWidth = 19, .statusWidth = 49, .weight = true },
            .captionByBand = false })
{
}

} // namespace pistagem::reports
