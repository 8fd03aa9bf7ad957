/*
 * Configures ResultMapForm for version 3 and leaves all work to the base class. Unlike the other
 * result maps, it alerts on CLASSIFICACAO through notConformingAlert(), gives resultLines an empty
 * second caption so only the SISBOV column is named, and sets legendaPorCamara, while still using
 * the version-4 legend query.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento3.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamento3)

TF_RMapeamentoCamaraResfriamento3::TF_RMapeamentoCamaraResfriamento3(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamento3"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento"),
            .mestre = sql::kMestreV3,
            .detalhe = sql::kDetalheV3,
            .resumo = sql::kResumoV3,
            .legenda = sql::kLegendaV4,
            .lotColumns = 8,
            .agrupamento = Agrupamento::Tipo,
            .linhas = resultLines(QStringLiteral("SISBOV"), QString()),
            .alertField = QStringLiteral("CLASSIFICACAO"),
            .alert = notConformingAlert(),
            .colunasResumo = resultSummaryColumns(false, QStringLiteral("Desclassificadas\nAbate")),
            .legendaPorCamara = true })
{
}

} // namespace pistagem::reports
