/*
 * Configures ResultMapForm for the untraced-lot map, the one ResultMapForm variant here that
 * switches base-class features off: codigo, contagemDaCamara and mostraLegenda are false,
 * emissaoSempre is true and colunas is 3. It also passes false as the third argument of
 * resultLines and uses untracedAlert() and untracedSummaryColumns() in place of the result
 * helpers.
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV2.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoV2)

TF_RMapeamentoCamaraResfriamentoV2::TF_RMapeamentoCamaraResfriamentoV2(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoV2"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento"),
            .mestre = sql::kMestreNaoRastreados,
            .detalhe = sql::kDetalheNaoRastreados,
            .resumo = sql::kResumoNaoRastreados,
            .legenda = sql::kLegendaV4,
            .agrupamento = Agrupamento::Tipo,
            .linhas = resultLines(QStringLiteral("SISBOV"), QStringLiteral("Status"), false),
            .alertField = QStringLiteral("STATUS"),
            .alert = untracedAlert(),
            .colunasResumo = untracedSummaryColumns(),
            .codigo = false,
            .emissaoSempre = true,
            .contagemDaCamara = false,
            .colunas = 3,
            .mostraLegenda = false })
{
}

} // namespace pistagem::reports
