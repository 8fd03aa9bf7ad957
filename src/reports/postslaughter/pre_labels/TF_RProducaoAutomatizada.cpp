/*
 * Builds the PCP073 report on the pre-label form. openData binds the filter values plus AGRUPAR_OP
 * and opens either the analytic detail and its summary, or the synthetic rows. requestReport then
 * returns one of four layouts, all produced by layout from two switches: analytic or synthetic,
 * and broken by order or not. The base form's own report is the synthetic layout broken by order,
 * and the other three are built on first request and kept in layouts_. Each layout points its data
 * at the rows of the query its mode opens, so those queries must be open before the layout prints.
 */
#include "reports/postslaughter/pre_labels/TF_RProducaoAutomatizada.h"

#include "reports/common/ColumnTable.h"
#include "reports/postslaughter/pre_labels/PreLabelSql.h"

#include <QCheckBox>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RProducaoAutomatizada)

using pre_labels::Figure;

namespace {

// Date mask shared by the analytic date columns and the order header's dates.
const QString kProducaoData = QStringLiteral("dd/mm/yyyy");

// Builds a nameless, right-aligned, summed figure column for the synthetic layout. peso picks the
// weight mask and otherwise the count mask. Because sum is set, addTotals puts every figure column
// into both the order footer and the report totals.
Column figura(const char* field, double width, bool peso)
{
    return { .field = QString::fromLatin1(field),
        .width = width,
        .mask = peso ? masks::weight3 : masks::count,
        .align = Qt::AlignRight,
        .sum = true };
}

} // namespace

// Registers the three statements and adds the "Quebra por OP" check box to the filter panel of the
// pre-label form.
TF_RProducaoAutomatizada::TF_RProducaoAutomatizada(QWidget* owner)
    : PreLabelForm(
        owner, QStringLiteral("F_RProducaoAutomatizada"), QStringLiteral("Relatório de Produção Automatizada"))
    , Q_RelatorioSintetico(QStringLiteral("Q_RelatorioSintetico"), pre_labels::sql::kProducaoSintetico)
    , Q_RelatorioAnalitico(QStringLiteral("Q_RelatorioAnalitico"), pre_labels::sql::kProducaoAnalitico)
    , Q_ResumoAnalitico(QStringLiteral("Q_ResumoAnalitico"), pre_labels::sql::kProducaoResumo)
{
    registerQuery(Q_RelatorioSintetico);
    registerQuery(Q_RelatorioAnalitico);
    registerQuery(Q_ResumoAnalitico);
    ckbQuebraOP = filters()->checkBox(QStringLiteral("ckbQuebraOP"), QStringLiteral("Quebra por OP"), true);
}

// Read at each call, so the flag bound in openData and the layout chosen in requestReport both
// follow the box as it stands when the report is run.
bool TF_RProducaoAutomatizada::porOP() const
{
    return ckbQuebraOP->isChecked();
}

// Checks the period before any statement runs.
void TF_RProducaoAutomatizada::openData()
{
    checkPeriod();
    // All three row sets are cleared, so the query that the current mode does not open prints
    // nothing left over from an earlier run in the other mode.
    Q_RelatorioSintetico.rows().clear();
    Q_RelatorioAnalitico.rows().clear();
    Q_ResumoAnalitico.rows().clear();
    QVariantMap v = filterValues();
    // AGRUPAR_OP is also the field read by the page header's check box, ppDBCheckBoxAgruparOP.
    v.insert(QStringLiteral("AGRUPAR_OP"), porOP() ? 1 : 0);
    if (analitico()) {
        Q_RelatorioAnalitico.bind(v);
        Q_RelatorioAnalitico.open();
        // The summary statement is bound without AGRUPAR_OP, so the analytic totals come out the
        // same whether or not the report breaks by order.
        v.remove(QStringLiteral("AGRUPAR_OP"));
        Q_ResumoAnalitico.bind(v);
        Q_ResumoAnalitico.open();
    } else {
        Q_RelatorioSintetico.bind(v);
        Q_RelatorioSintetico.open();
    }
    // Opened after the report's own statements.
    openHeader();
}

bool TF_RProducaoAutomatizada::checkData()
{
    // Only the detail rows of the chosen mode decide whether there is anything to print; an empty
    // analytic summary does not stop the report.
    return hasRows(analitico() ? Q_RelatorioAnalitico : Q_RelatorioSintetico);
}

report::Report& TF_RProducaoAutomatizada::requestReport()
{
    const bool a = analitico();
    const bool op = porOP();
    // The synthetic layout broken by order is the base form's report, built through buildReport,
    // so layouts_[0][1] is never filled.
    if (!a && op)
        return report();
    // Index is [analytic][by order]. For example, analytic with no order break gives
    // layouts_[1][0], which is laid out once as ppReportAnalitico and returned again on later
    // requests.
    std::unique_ptr<report::Report>& r = layouts_[a ? 1 : 0][op ? 1 : 0];
    if (!r) {
        r = std::make_unique<report::Report>();
        layout(*r, a, op);
    }
    return *r;
}

void TF_RProducaoAutomatizada::buildReport(report::Report& r)
{
    // Always the synthetic layout broken by order, which requestReport serves through report().
    layout(r, false, true);
}

void TF_RProducaoAutomatizada::layout(report::Report& r, bool analitico, bool porOP)
{
    r.name = analitico ? (porOP ? QStringLiteral("ppReportAnaliticoAgrup") : QStringLiteral("ppReportAnalitico"))
                       : (porOP ? QStringLiteral("ppReportSintetico") : QStringLiteral("ppReportSinteticoSemAgrup"));
    // The layout keeps a pointer to the query's rows, so later openings of the same query feed an
    // already built layout.
    r.data = analitico ? &Q_RelatorioAnalitico.rows() : &Q_RelatorioSintetico.rows();
    const double y = header(r,
        analitico ? QStringLiteral("Produção Automatizada - Analítico")
                  : QStringLiteral("Produção Automatizada - Sintético"),
        QStringLiteral("PCP073"), QStringLiteral("Período de Produção:"), QStringLiteral("Linha Produção:"));
    const double W = r.page.bodyWidth();
    report::Band& ph = r.pageHeader;
    // The box and its caption sit 4.5 above y at the right edge: a 3.5 box at W-40, then a 35-wide
    // caption from W-35 that ends exactly at W.
    ph.checkBox(
        QStringLiteral("ppDBCheckBoxAgruparOP"), QRectF(W - 40, y - 4.5, 3.5, 3.5), QStringLiteral("AGRUPAR_OP"));
    ph.label(QStringLiteral("ppLabelAgruparOP"), QRectF(W - 35, y - 4.5, 35, 4), QStringLiteral("Agrupar por OP")).font
        = reportFont(7);

    ColumnTable colunas;
    if (analitico) {
        colunas = ColumnTable(
            { { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 16 },
                { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCPRODUTO") },
                { .caption = QStringLiteral("Nro. Etiqueta"), .field = QStringLiteral("NUMERO_CAIXA"), .width = 26 },
                { .caption = QStringLiteral("Modo"), .field = QStringLiteral("MODO"), .width = 10 },
                { .caption = QStringLiteral("Peças"),
                    .field = QStringLiteral("QUANTIDADE"),
                    .width = 12,
                    .mask = masks::count,
                    .align = Qt::AlignRight,
                    .sum = true },
                { .caption = QStringLiteral("Peso"),
                    .field = QStringLiteral("PESO"),
                    .width = 20,
                    .mask = masks::weight3,
                    .align = Qt::AlignRight,
                    .sum = true },
                { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO"), .width = 24 },
                { .caption = QStringLiteral("Produção"),
                    .field = QStringLiteral("DATA_ETIQUETA"),
                    .width = 18,
                    .mask = kProducaoData },
                { .caption = QStringLiteral("Pré Etiqueta"), .field = QStringLiteral("ID_PRE_ETIQUETA"), .width = 20 },
                { .caption = QStringLiteral("Impressão"),
                    .field = QStringLiteral("DATA_CRIACAO"),
                    .width = 18,
                    .mask = kProducaoData },
                { .caption = QStringLiteral("Pallet"), .field = QStringLiteral("ID_PALLET"), .width = 14 },
                { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("ID_CAMARA"), .width = 14 },
                { .caption = QStringLiteral("Endereço"), .field = QStringLiteral("DESCENDERECO"), .width = 34 } });
    } else {
        // The product code is blanked when repeated only in the layout without order breaks; with
        // order breaks every row prints its code.
        colunas = ColumnTable({ { .caption = QStringLiteral("Produto"),
                                    .field = QStringLiteral("CODIGO_PRODUTO"),
                                    .width = 16,
                                    .suppressRepeated = !porOP },
            { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCPRODUTO") },
            figura("QTD_AUTO", 12, false), figura("PESO_AUTO", 22, true), figura("QTD_MAN", 12, false),
            figura("PESO_MAN", 22, true), figura("QTD_TOTAL", 12, false), figura("PESO_TOTAL", 22, true),
            figura("QTD_PALETIZADO", 12, false), figura("PESO_PALETIZADO", 22, true),
            figura("DIFERENCA_QTD", 12, false), figura("DIFERENCA_PESO", 22, true) });
    }
    // Column captions go at y+9, under the spanning headings placed at y and y+4.5. The page
    // header's height of y+14 leaves 5 for that caption row.
    colunas.build(ph, y + 9, r.detail);
    ph.height = y + 14;

    if (porOP) {
        // One group per ID_TABELA_PCP. Its header prints the order's number, description, and
        // programming and closing dates on one 5-high row.
        report::Group& op = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("ID_TABELA_PCP"));
        op.keepTogether = true;
        report::Band& gh = op.header;
        auto rotulo = [&gh](const QString& nome, double x, double w, const QString& texto) {
            gh.label(nome, QRectF(x, 0.5, w, 4), texto).font = reportFont(7, true);
        };
        auto campo = [&gh](const QString& nome, double x, double w, const QString& field, const QString& mask = {}) {
            gh.dbText(nome, QRectF(x, 0.5, w, 4), field, mask).font = reportFont(7, true);
        };
        rotulo(QStringLiteral("ppLabelOP"), 0, 8, QStringLiteral("OP:"));
        campo(QStringLiteral("ppDBTextOP"), 8, 20, QStringLiteral("ID_TABELA_PCP"));
        campo(QStringLiteral("ppDBTextDescOP"), 28, 90, QStringLiteral("DESCOP"));
        rotulo(QStringLiteral("ppLabelProgramacao"), 120, 20, QStringLiteral("Programação:"));
        campo(QStringLiteral("ppDBTextProgramacao"), 140, 20, QStringLiteral("DATA_PROGRAMACAO"), kProducaoData);
        rotulo(QStringLiteral("ppLabelEncerramento"), 164, 22, QStringLiteral("Encerramento:"));
        campo(QStringLiteral("ppDBTextEncerramento"), 186, 20, QStringLiteral("DATA_ENCERRAMENTO"), kProducaoData);
        gh.height = 5;
        // The order totals reset at each order, so they add up only that order's rows.
        colunas.addTotals(op.footer, 0.5, { .prefix = QStringLiteral("ppTotalOP"), .resetGroup = op.name });
        if (analitico) {
            // Analytic order footers carry a second row at 5 with the automatic, manual,
            // palletised and unpalletised counts, hence a footer height of 10 against 6.
            figures(op.footer, QStringLiteral("ppOP"), 0, 0.5,
                { { QStringLiteral("Etiquetas:"), QStringLiteral("#NUMERO_CAIXA") } }, op.name, true);
            figures(op.footer, QStringLiteral("ppOP"), 0, 5,
                { { QStringLiteral("Auto:"), QStringLiteral("AUTO") },
                    { QStringLiteral("Man:"), QStringLiteral("MAN") },
                    { QStringLiteral("Pallet:"), QStringLiteral("PALLET") },
                    { QStringLiteral("S/Pallet:"), QStringLiteral("S_PALLET") } },
                op.name, true);
            op.footer.height = 10;
        } else {
            op.footer.height = 6;
        }
    }

    if (analitico) {
        // Analytic totals come from the separate summary statement through a sub-report, not from
        // summing the detail columns.
        r.summary.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 1, W, 7),
            totalsBlock(QStringLiteral("ppResumo"), Q_ResumoAnalitico.rows(),
                { { QStringLiteral("Etiquetas:"), QStringLiteral("ETIQUETAS") },
                    { QStringLiteral("Peças:"), QStringLiteral("PECAS") },
                    { QStringLiteral("Peso:"), QStringLiteral("PESO"), masks::weight3 } },
                { { QStringLiteral("Auto:"), QStringLiteral("AUTO") },
                    { QStringLiteral("Man:"), QStringLiteral("MAN") } }));
        r.summary.height = 9;
    } else {
        // Synthetic totals sum the figure columns over every row; only the caption's case depends
        // on the order break.
        colunas.addTotals(r.summary, 1,
            { .prefix = QStringLiteral("ppTotal"),
                .caption = porOP ? QStringLiteral("Totais") : QStringLiteral("TOTAIS") });
        r.summary.line(QStringLiteral("ppLineTotal"), QRectF(0, 0.5, W, 0), 0.2);
        r.summary.height = 6;
    }
    // The spanning headings are placed after layout, and each covers the columns from its first
    // field through its last.
    colunas.layout(r);

    if (analitico) {
        // The three analytic spans share one row at y+4.5. Produção covers Peças through the label
        // date, Pré Etiqueta covers the pre-label and its creation date, and Estocagem covers
        // pallet through address.
        spanHeading(r, ph, QStringLiteral("ppLabelProducao"), QStringLiteral("Produção"), QStringLiteral("QUANTIDADE"),
            QStringLiteral("DATA_ETIQUETA"), y + 4.5);
        spanHeading(r, ph, QStringLiteral("ppLabelPreEtiqueta"), QStringLiteral("Pré Etiqueta"),
            QStringLiteral("ID_PRE_ETIQUETA"), QStringLiteral("DATA_CRIACAO"), y + 4.5);
        spanHeading(r, ph, QStringLiteral("ppLabelEstocagem"), QStringLiteral("Estocagem"), QStringLiteral("ID_PALLET"),
            QStringLiteral("DESCENDERECO"), y + 4.5);
        return;
    }
    // The synthetic headings take two rows. At y, Produção spans the six automatic, manual and
    // total figures, and Estocagem spans the four palletised and difference figures.
    spanHeading(r, ph, QStringLiteral("ppLabelProducao"), QStringLiteral("Produção(Quantidade/Peso)"),
        QStringLiteral("QTD_AUTO"), QStringLiteral("PESO_TOTAL"), y);
    spanHeading(r, ph, QStringLiteral("ppLabelEstocagem"), QStringLiteral("Estocagem(Quantidade/Peso)"),
        QStringLiteral("QTD_PALETIZADO"), QStringLiteral("DIFERENCA_PESO"), y);
    // The figure columns have no caption of their own, so these pair headings at y+4.5 name each
    // quantity and weight pair. nome is an ASCII object name, while texto is the displayed text
    // and may carry accents, as in "Diferença".
    const struct {
        const char *nome, *texto, *primeira, *ultima;
    } pares[] = { { "Automatizada", "Automatizada", "QTD_AUTO", "PESO_AUTO" },
        { "Manual", "Manual", "QTD_MAN", "PESO_MAN" }, { "Total", "Total", "QTD_TOTAL", "PESO_TOTAL" },
        { "Paletizado", "Paletizado", "QTD_PALETIZADO", "PESO_PALETIZADO" },
        { "Diferenca", "Diferença", "DIFERENCA_QTD", "DIFERENCA_PESO" } };
    // Five pair headings; for example, Manual spans QTD_MAN and PESO_MAN.
    for (const auto& p : pares)
        spanHeading(r, ph, QStringLiteral("ppLabel") + QString::fromLatin1(p.nome), QString::fromUtf8(p.texto),
            QString::fromLatin1(p.primeira), QString::fromLatin1(p.ultima), y + 4.5);
}

} // namespace pistagem::reports
