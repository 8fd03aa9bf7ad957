/*
 * Configures ResultMapForm for version 5, the only result map here that takes kLegendaV5; the
 * others use kLegendaV4. The total caption, eight lot columns, grouping by type, resultAlert() on
 * STATUS and the false summary variant are identical to those of the unnumbered map.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV5.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoV5)

TF_RMapeamentoCamaraResfriamentoV5::TF_RMapeamentoCamaraResfriamentoV5(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoV5"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento"),
            .mestre = sql::kMestreV5,
            .detalhe = sql::kDetalheV5,
            .resumo = sql::kResumoV5,
            .legenda = sql::kLegendaV5,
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
