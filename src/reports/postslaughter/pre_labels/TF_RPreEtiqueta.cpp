/*
 * Builds the PCP072 pre-label report in two layouts on top of the shared pre-label form. The
 * synthetic layout is the form's own report, fed by Q_Relatorio. The analytic one is built once on
 * first request over Q_RelatorioAnalitico, with Q_Resumo feeding its totals block. openData runs
 * the period checks, empties all three statements and opens the one the option selects. Only when
 * that statement has rows does it open the summary (analytic only) and the header; checkData then
 * warns when the chosen statement came back empty.
 */
#include "reports/postslaughter/pre_labels/TF_RPreEtiqueta.h"

#include "reports/common/ColumnTable.h"
#include "reports/postslaughter/pre_labels/PreLabelSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPreEtiqueta)

using pre_labels::Figure;

namespace {

const QString kPreEtiquetaData = QStringLiteral("dd/mm/yyyy");
const QString kPreEtiquetaDataHora = QStringLiteral("dd/mm/yyyy hh:nn");

// A right-aligned column with the count mask; sum marks it for the totals the column table builds.
Column numero(const QString& caption, const QString& field, double width, bool sum = false)
{
    return {
        .caption = caption, .field = field, .width = width, .mask = masks::count, .align = Qt::AlignRight, .sum = sum
    };
}

} // namespace

TF_RPreEtiqueta::TF_RPreEtiqueta(QWidget* owner)
    : PreLabelForm(owner, QStringLiteral("F_RPreEtiqueta"), QStringLiteral("Relatório de Pré Etiqueta"))
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), pre_labels::sql::kSintetico)
    , Q_RelatorioAnalitico(QStringLiteral("Q_RelatorioAnalitico"), pre_labels::sql::kAnalitico)
    , Q_Resumo(QStringLiteral("Q_Resumo"), pre_labels::sql::kResumo)
{
    registerQuery(Q_Relatorio);
    registerQuery(Q_RelatorioAnalitico);
    registerQuery(Q_Resumo);
}

void TF_RPreEtiqueta::openData()
{
    checkPeriod();
    // All three are emptied first, so rows from a previous request, possibly of the other option,
    // never print when this one returns nothing or skips a statement.
    Q_Relatorio.rows().clear();
    Q_RelatorioAnalitico.rows().clear();
    Q_Resumo.rows().clear();
    ReportQuery& lista = analitico() ? Q_RelatorioAnalitico : Q_Relatorio;
    lista.bind(filterValues());
    lista.open();
    // With no rows the summary and header stay closed, and hasRows in checkData warns about the
    // same empty list.
    if (lista.rows().rowCount() == 0)
        return;
    // Q_Resumo feeds only the analytic totals block, so the synthetic option never opens it.
    if (analitico()) {
        Q_Resumo.bind(filterValues());
        Q_Resumo.open();
    }
    openHeader();
}

bool TF_RPreEtiqueta::checkData()
{
    return hasRows(analitico() ? Q_RelatorioAnalitico : Q_Relatorio);
}

report::Report& TF_RPreEtiqueta::requestReport()
{
    if (!analitico())
        return report();
    // The analytic layout is built on first use and kept. Its data points at the statements' row
    // sets, so later requests print their refreshed rows without rebuilding it.
    if (!analitico_) {
        analitico_ = std::make_unique<report::Report>();
        buildAnalitico(*analitico_);
    }
    return *analitico_;
}

void TF_RPreEtiqueta::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.data = &Q_Relatorio.rows();
    const double y = header(r, QStringLiteral("Pré-Etiquetas - Sintético"), QStringLiteral("PCP072"),
        QStringLiteral("Período de Emissão:"), QStringLiteral("Linha de Produção:"));

    // the product's four columns print on its first line only
    Column emitidas = numero(QStringLiteral("Emitidas"), QStringLiteral("EMITIDAS"), 22);
    Column ativas = numero(QStringLiteral("Ativas(não utilizadas)"), QStringLiteral("N_UTILIZADAS"), 32);
    ColumnTable colunas({ { .caption = QStringLiteral("Produto"),
                              .field = QStringLiteral("CODIGO_PRODUTO"),
                              .width = 20,
                              .suppressRepeated = true },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCPRODUTO"), .suppressRepeated = true },
        emitidas, ativas, { .caption = QStringLiteral("OP"), .field = QStringLiteral("ID_TABELA_PCP"), .width = 24 },
        { .caption = QStringLiteral("Data"),
            .field = QStringLiteral("DATA_ETIQUETA"),
            .width = 22,
            .mask = kPreEtiquetaData },
        numero(QStringLiteral("Automática"), QStringLiteral("AUTOMATICA"), 24, true),
        numero(QStringLiteral("Manual"), QStringLiteral("MANUAL"), 24, true) });
    // The Emitidas and Ativas columns are marked through the table before build, so they are
    // blanked after the product's first line like the two product columns.
    colunas.column(QStringLiteral("EMITIDAS"))->suppressRepeated = true;
    colunas.column(QStringLiteral("N_UTILIZADAS"))->suppressRepeated = true;
    // Column headings go 5 below where the frame's header ends, and the header band stops 5 below
    // them. build also creates the detail cells "det<FIELD>" that spanHeading and the summary loop
    // look up.
    colunas.build(r.pageHeader, y + 5, r.detail);
    r.pageHeader.height = y + 10;

    // a repeated value is blanked within its product only
    r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));

    // TOTAL carries only the columns marked sum, Automática and Manual; the two count columns get
    // their own figures in the loop below.
    colunas.addTotals(r.summary, 1, { .prefix = QStringLiteral("ppTotal"), .caption = QStringLiteral("TOTAL") });
    colunas.layout(r);
    // Layout comes first, so the 'Utilização' heading can span the final Automática to Manual
    // cells, 0.5 below the header's end and above the column headings at y + 5.
    spanHeading(r, r.pageHeader, QStringLiteral("ppLabelUtilizacao"), QStringLiteral("Utilização"),
        QStringLiteral("AUTOMATICA"), QStringLiteral("MANUAL"), y + 0.5);
    // the report's issued and unused pre-labels: one figure on every row
    for (const char* campo : { "EMITIDAS", "N_UTILIZADAS" }) {
        // Each figure goes under its own detail column, 1 down in the summary. Every row repeats
        // the report-wide total in TOTAL_<FIELD>, so Max yields it once, whereas a sum would
        // multiply it by the row count: 3 rows carrying 120 would sum to 360.
        const QString f = QString::fromLatin1(campo);
        QRectF rect = r.element(QStringLiteral("det") + f).rect;
        rect.moveTop(1);
        report::Element& e = r.summary.calc(QStringLiteral("ppTotal") + QStringLiteral("TOTAL_") + f, rect,
            report::CalcKind::Max, QStringLiteral("TOTAL_") + f, {}, masks::count);
        e.font = reportFont(7, true);
        e.align = Qt::AlignRight;
    }
    r.summary.line(QStringLiteral("ppLineTotal"), QRectF(0, 0.5, r.page.bodyWidth(), 0), 0.2);
    r.summary.height = 6;
}

void TF_RPreEtiqueta::buildAnalitico(report::Report& r)
{
    r.name = QStringLiteral("ppReportAnalitico");
    r.data = &Q_RelatorioAnalitico.rows();
    const double y = header(r, QStringLiteral("Pré-Etiquetas - Analítico"), QStringLiteral("PCP072"),
        QStringLiteral("Período de Emissão:"), QStringLiteral("Linha de Produção:"));

    ColumnTable colunas(
        { { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 18 },
            { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCPRODUTO") },
            { .caption = QStringLiteral("Pré Etiqueta"), .field = QStringLiteral("ID_PRE_ETIQUETA"), .width = 20 },
            { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO_ETQ"), .width = 22 },
            { .caption = QStringLiteral("Impressão"),
                .field = QStringLiteral("DATA_CRIACAO"),
                .width = 24,
                .mask = kPreEtiquetaDataHora },
            { .caption = QStringLiteral("Nro Etiqueta"), .field = QStringLiteral("NUMERO_CAIXA"), .width = 26 },
            { .caption = QStringLiteral("OP"), .field = QStringLiteral("ID_TABELA_PCP"), .width = 18 },
            { .caption = QStringLiteral("Modo"), .field = QStringLiteral("MODO"), .width = 12 },
            numero(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE"), 14, true),
            { .caption = QStringLiteral("Peso"),
                .field = QStringLiteral("PESO"),
                .width = 22,
                .mask = masks::weight3,
                .align = Qt::AlignRight,
                .sum = true },
            { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO_CRIACAO"), .width = 22 },
            { .caption = QStringLiteral("Produção"),
                .field = QStringLiteral("DATA_ETIQUETA"),
                .width = 24,
                .mask = kPreEtiquetaDataHora } });
    colunas.build(r.pageHeader, y + 5, r.detail);
    r.pageHeader.height = y + 10;

    // Each product's rows are kept together on a page. Its footer opens with the table's Peças and
    // Peso sums, reset for each product.
    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));
    produto.keepTogether = true;
    colunas.addTotals(produto.footer, 0.5, { .prefix = QStringLiteral("ppTotalProduto"), .resetGroup = produto.name });
    // These calculated figures cover the product: '#' counts the pre-label ids, while Ativas, Auto
    // and Man are summed, and all reset when the product changes.
    figures(produto.footer, QStringLiteral("ppProduto"), 0, 0.5,
        { { QStringLiteral("Pré Etiquetas:"), QStringLiteral("#ID_PRE_ETIQUETA") },
            { QStringLiteral("Ativas:"), QStringLiteral("ATIVAS") },
            { QStringLiteral("Auto:"), QStringLiteral("AUTOMATICA") },
            { QStringLiteral("Man:"), QStringLiteral("MANUAL") } },
        produto.name, true);
    // The rule at 5 sits under the 4-high figures that start at 0.5, and the footer height of 6
    // leaves 1 below it.
    produto.footer.line(QStringLiteral("ppLineProduto"), QRectF(0, 5, r.page.bodyWidth(), 0), 0.1);
    produto.footer.height = 6;
    // Layout precedes spanHeading, which reads the final cells; here 'Utilização' spans OP through
    // Produção.
    colunas.layout(r);
    spanHeading(r, r.pageHeader, QStringLiteral("ppLabelUtilizacao"), QStringLiteral("Utilização"),
        QStringLiteral("ID_TABELA_PCP"), QStringLiteral("DATA_ETIQUETA"), y + 0.5);

    // The totals block prints Q_Resumo's row fields rather than sums of the listing: Pré-Etiquetas
    // and Ativas on the left, and the usage figures after 'Utilização'. Peso alone uses
    // masks::weight3, and the others fall back to masks::count.
    r.summary.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 1, r.page.bodyWidth(), 7),
        totalsBlock(QStringLiteral("ppResumo"), Q_Resumo.rows(),
            { { QStringLiteral("Pré-Etiquetas:"), QStringLiteral("EMITIDAS") },
                { QStringLiteral("Ativas:"), QStringLiteral("ATIVAS") } },
            { { QStringLiteral("Auto:"), QStringLiteral("AUTOMATICA") },
                { QStringLiteral("Man:"), QStringLiteral("MANUAL") },
                { QStringLiteral("Peças:"), QStringLiteral("PECAS") },
                { QStringLiteral("Peso:"), QStringLiteral("PESO"), masks::weight3 } }));
    r.summary.height = 9;
}

} // namespace pistagem::reports
