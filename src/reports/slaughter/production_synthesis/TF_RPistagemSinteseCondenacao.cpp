/*
 * Builds the R150 production synthesis of condemnations from a single query, `Q_Relatorio`, over
 * `kRelatorioCondenacao`. The constructor configures the inherited panel and registers the query.
 * `openData` fills the query from the panel's values. `buildReport` lays a header, then an outer
 * group per OP that starts a new page and an inner group per production date. The inner group's
 * header carries the captions of six columns, whose cells print in the detail band.
 */
#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseCondenacao.h"

#include "reports/slaughter/production_synthesis/ProductionSynthesisSql.h"

namespace pistagem::reports {

using report::Report;

PISTAGEM_FORM_ENTRY(RPistagemSinteseCondenacao)

TF_RPistagemSinteseCondenacao::TF_RPistagemSinteseCondenacao(QWidget* owner)
    : ProductionSynthesisForm(owner, { .boxesBySlaughterDate = true, .singleSearch = true })
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), production_synthesis::sql::kRelatorioCondenacao)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseCondenacao"));
    setWindowTitle(QStringLiteral("R150 - Pistagem - Sintese de Produção (Condenação)"));
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Relatorio);
}

void TF_RPistagemSinteseCondenacao::openData()
{
    // The query takes its bound values from the panel before it opens, so each open reads the
    // filters as they stand at that moment.
    Q_Relatorio.bind(values());
    Q_Relatorio.open();
}

bool TF_RPistagemSinteseCondenacao::checkData()
{
    // The result is always true, so this check never stops printing; it only lays the footer again
    // on the form's report.
    layFooter(report(), true);
    return true;
}

void TF_RPistagemSinteseCondenacao::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    layHeader(r, QStringLiteral("Pistagem - Síntese de Produção (Condenação)"), QStringLiteral("R150"));

    // OP is the outer group and production date the inner one, so dates restart under each order's
    // page.
    report::Group& gOp = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("OP"));
    gOp.newPage = true;
    report::Group& gData = r.addGroup(QStringLiteral("ppGroupDataProducao"), QStringLiteral("DATA_PRODUCAO"));
    colunas_ = ColumnTable({
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO") },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO") },
        countColumn(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE")),
        { .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO"),
            .mask = masks::weight3,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Motivo Condenação"), .field = QStringLiteral("DESCRICAO_CONDENACAO") },
        { .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESTINO") },
    });
    colunas_.build(gData.header, 0.5, r.detail);
    gData.header.height = 5;

    layDestinations(r, colunas_);
    // Each pair is {left, width}. The last column starts at 156 and takes whatever the body
    // leaves; with a body width of 190 it is 34 wide.
    colunas_.layout(r, { { 6, 11 }, { 17, 55 }, { 73, 20 }, { 94, 20 }, { 116, 40 }, { 156, W - 156 } });
    r.detail.height = 4;

    buildFooter(r);
    layFooter(r, true);
}

} // namespace pistagem::reports
