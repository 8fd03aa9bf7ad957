/*
 * Configures the swine map on ResultMapForm with two sets of detail, summary, lines and summary
 * columns. The Origem queries serve the lot break and the Suinos queries serve the destination
 * break, which quebra enables. Only the destination summary columns are built locally, by
 * resumoPorDestino().
 */
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoSuinos.h"

#include "reports/postslaughter/chamber_map/ResultMapSql.h"

namespace pistagem::reports {

using namespace chamber_map;

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoSuinos)

namespace {

// With the typification beside the chamber: its name whole ("CONDENADO NÃO
// APREENDIDO"), the chamber and the classification narrower.
QList<Column> resumoPorDestino()
{
    // Starts from the same call the lot break uses, so both summaries share their captions.
    QList<Column> c = resultSummaryColumns(true, QStringLiteral("Desclassificadas\nAbate"));
    // Inserting at 1 puts Destino right after the first column and shifts the rest by one, so the
    // widths below index the list as it stands after this insert.
    c.insert(1, { .caption = QStringLiteral("Destino"), .field = QStringLiteral("descricao"), .width = 44 });
    // Index 0 is still the first original column.
    c[0].width = 36;
    // Index 2 is the original second column, moved by the insert, so resultSummaryColumns must
    // return at least two columns for this index to exist.
    c[2].width = 18;
    return c;
}

} // namespace

// Both line sets take an empty first caption, so the destination break differs from the lot break
// in its queries and in the Destino summary column.
TF_RMapeamentoCamaraResfriamentoSuinos::TF_RMapeamentoCamaraResfriamentoSuinos(QWidget* owner)
    : ResultMapForm(owner,
        { .objectName = QStringLiteral("F_RMapeamentoCamaraResfriamentoSuinos"),
            .caption = QStringLiteral("Mapeamento de Câmaras de Resfriamento Suínos"),
            .mestre = sql::kMestreOrigem,
            .detalhe = sql::kDetalheOrigem,
            .resumo = sql::kResumoSuinosLote,
            .legenda = sql::kLegendaV4,
            .lotColumns = 8,
            .agrupamento = Agrupamento::Lote,
            .linhas = resultLines(QString(), QStringLiteral("Conforme Para")),
            .alertField = QStringLiteral("STATUS"),
            .alert = renderingAlert(),
            .colunasResumo = resultSummaryColumns(true, QStringLiteral("Desclassificadas\nAbate")),
            .filtroOrigem = true,
            .quebra = true,
            .detalheDestino = sql::kDetalheSuinos,
            .resumoDestino = sql::kResumoSuinos,
            .linhasDestino = resultLines(QString(), QStringLiteral("Conforme Para")),
            .colunasResumoDestino = resumoPorDestino() })
{
}

} // namespace pistagem::reports
