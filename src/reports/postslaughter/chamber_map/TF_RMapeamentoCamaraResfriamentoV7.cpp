/*
 * Configures ChamberMapForm with the plain detail query, the summary by text and the legend of all
 * destinations. It turns conformePara off in the data, and conformeParaLegend and keepLotsTogether
 * off in the layout. An empty closingFormat and 20 lot columns of width 8.75 complete the layout.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV7.h"

#include "reports/postslaughter/chamber_map/ChamberMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoV7)

TF_RMapeamentoCamaraResfriamentoV7::TF_RMapeamentoCamaraResfriamentoV7(QWidget* owner)
    : ChamberMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoV7"),
            .data = { .detalhe = sql::kDetalhe,
                .resumo = sql::kResumoPorTexto,
                .legendaHabilitacoes = sql::kLegendaTodosDestinos,
                .conformePara = false },
            .layout = { .closingFormat = QString(),
                .lotColumns = 20,
                .lotColumnWidth = 8.75,
                .twoColumns = true,
                .anomaliasWidth = 19,
                .statusWidth = 56,
                .keepLotsTogether = false,
                .conformeParaLegend = false } })
{
}

} // namespace pistagem::reports
