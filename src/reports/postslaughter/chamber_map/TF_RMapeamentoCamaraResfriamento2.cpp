/*
 * Configures ResultMapForm for the V2 map and adds no behaviour of its own. It shares the Origem
 * queries and filtroOrigem with the swine map, and groups by Agrupamento::Lote instead of by type.
 * It passes true to resultSummaryColumns where the unnumbered map passes false, and its alert on
 * STATUS uses renderingAlert(), as version 4 does.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento2.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamento2)

TF_RMapeamentoCamaraResfriamento2::TF_RMapeamentoCamaraResfriamento2(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamento2"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento V2"),
            .mestre = sql::kMestreOrigem,
            .detalhe = sql::kDetalheOrigem,
            .resumo = sql::kResumoOrigem,
            .legenda = sql::kLegendaV4,
            .lotColumns = 8,
            .agrupamento = Agrupamento::Lote,
            .linhas = resultLines(QStringLiteral("SISBOV"), QStringLiteral("Conforme Para")),
            .alertField = QStringLiteral("STATUS"),
            .alert = renderingAlert(),
            .colunasResumo = resultSummaryColumns(true, QStringLiteral("Desclassificadas\nAbate")),
            .filtroOrigem = true })
{
}

} // namespace pistagem::reports
