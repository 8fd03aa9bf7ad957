/*
 * Configures ResultMapForm with its own V4 queries. lotColumns and agrupamento stay at the
 * defaults of the options struct, unlike the maps that set eight columns and a grouping. STATUS
 * feeds renderingAlert(), and the summary takes the true variant of resultSummaryColumns.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento4.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamento4)

TF_RMapeamentoCamaraResfriamento4::TF_RMapeamentoCamaraResfriamento4(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamento4"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento V4"),
            .mestre = sql::kMestreV4,
            .detalhe = sql::kDetalheV4,
            .resumo = sql::kResumoV4,
            .legenda = sql::kLegendaV4,
            .linhas = resultLines(QStringLiteral("SISBOV"), QStringLiteral("Conforme Para")),
            .alertField = QStringLiteral("STATUS"),
            .alert = renderingAlert(),
            .colunasResumo = resultSummaryColumns(true, QStringLiteral("Desclassificadas\nAbate")) })
{
}

} // namespace pistagem::reports
