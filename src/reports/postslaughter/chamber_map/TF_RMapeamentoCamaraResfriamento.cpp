/*
 * Builds the unnumbered chamber map by configuring ResultMapForm alone; the constructor body is
 * empty, so the SemNumero queries, the version-4 legend, eight lot columns, grouping by
 * Agrupamento::Tipo and resultAlert() on STATUS decide what is shown. Its settings match
 * TF_RMapeamentoCamaraResfriamentoV5 field for field, except the three queries and the legend,
 * which V5 takes from its own set.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamento)

TF_RMapeamentoCamaraResfriamento::TF_RMapeamentoCamaraResfriamento(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamento"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento"),
            .mestre = sql::kMestreSemNumero,
            .detalhe = sql::kDetalheSemNumero,
            .resumo = sql::kResumoSemNumero,
            .legenda = sql::kLegendaV4,
            .totalCaption = QStringLiteral("Número de Meias Carcaças na Câmara:"),
            .lotColumns = 8,
            .agrupamento = Agrupamento::Tipo,
            .linhas = resultLines(QStringLiteral("Número do Brinco"), QStringLiteral("Status")),
            .alertField = QStringLiteral("STATUS"),
            .alert = resultAlert(),
            .colunasResumo = resultSummaryColumns(false, QStringLiteral("Desclassificadas")) })
{
}

} // namespace pistagem::reports
