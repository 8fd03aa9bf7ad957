/*
 * Builds and fills the exportable-summary report that the R09 and R12 forms share, each form
 * supplying its own statement and version flags. The constructor registers the main query, adds
 * the line and date filters, and registers the duplicates and legend queries only when the version
 * asks for duplicates. openData binds both filters to the main query and opens it. With duplicates
 * it then opens the duplicates query, writes their record ids under key 1, and only then opens the
 * legend, which reads that key. buildReport lays out the header frame and a DESCRICAO/TOTAL detail
 * line, then adds the group band or the closing tables as the flags say.
 */
#include "reports/postslaughter/exportable_summary/ExportableSummaryForm.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/exportable_summary/ExportableSummarySql.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::reports::exportable_summary {

using report::Element;
using report::PrintContext;
using report::Report;

ExportableSummaryForm::ExportableSummaryForm(
    const ExportableSummaryVersion& version, FixedSql statement, QWidget* owner)
    : ReportForm(owner)
    , version_(version)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), statement)
    , Q_Duplicidade(QStringLiteral("Q_Duplicidade"), sql::kDuplicidade)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegenda)
{
    setObjectName(version_.objectName);
    setWindowTitle(version_.caption);
    registerQuery(Q_Relatorio);
    // This is the same flag that openData and buildDuplicates test, so the two extra queries are
    // only ever registered, opened and laid out together.
    if (version_.duplicates) {
        registerQuery(Q_Duplicidade);
        registerQuery(Q_Legenda);
    }
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void ExportableSummaryForm::openData()
{
    // The legend is never bound: it takes no line or date and reads the records of key 1 instead.
    const QVariantMap filtros { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    Q_Relatorio.bind(filtros);
    Q_Relatorio.open();
    if (!version_.duplicates)
        return;
    // key 1: the records with more than one disqualification, written in
    // the request, before the page model is made, and read by the legend
    Q_Duplicidade.bind(filtros);
    report::MemoryRows& duplicados = Q_Duplicidade.open();
    QStringList registros;
    // The column index is looked up once, outside the loop.
    const int id = duplicados.fieldIndex(QStringLiteral("ID_REGISTRO_ABATE"));
    for (duplicados.first(); !duplicados.eof(); duplicados.next())
        registros << duplicados.value(id).toString();
    // Rewinds the rows after collecting the ids, so the duplicates table reads them from the first
    // row.
    duplicados.first();
    // This must come before the legend opens: kLegenda joins CLAUSULA_IN rows with CHAVE = 1 on
    // NUMERO, so an earlier open would not see this day's records. With no duplicates the list is
    // empty and the legend gets no rows.
    writeKey(shell::mainConnection(), 1, registros, KeyColumn::Numero);
    Q_Legenda.open();
}

void ExportableSummaryForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = version_.caption;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    // frame draws the shared heading and returns where it ends; the page header takes that height
    // plus 2. sifLine is a lambda, so it reads the chosen line only when it is called.
    const double y = frame(r, *this,
        { .title = version_.title,
            .code = version_.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) },
            .maker = version_.maker });
    r.pageHeader.height = y + 2;

    r.detail.height = 5;
    // The description runs from 2 to W-40, leaving a gap of 8 before the total's column from W-32
    // to W-2. For example, with W = 190 the description spans 2..150 and the total 158..188.
    r.detail.dbText(QStringLiteral("ppDBTextDescricao"), QRectF(2, 0.5, W - 42, 4), QStringLiteral("DESCRICAO")).font
        = reportFont(8);
    // no display mask: a count of halves prints with its decimal
    Element& total
        = r.detail.dbText(QStringLiteral("ppDBTextTotal"), QRectF(W - 32, 0.5, 30, 4), QStringLiteral("TOTAL"));
    total.font = reportFont(8, true);
    total.align = Qt::AlignRight;

    if (version_.groups)
        buildGroups(r);
    if (version_.duplicates)
        buildDuplicates(r);
}

// A header per group with its caption; the first group's total stands in
// its header and the group prints nothing else, the others list their rows.
void ExportableSummaryForm::buildGroups(Report& r)
{
    const double W = r.page.bodyWidth();
    // The group breaks on GRUPO. The statement orders its rows by GRUPO, which keeps each group
    // together.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    g.header.height = 7;
    g.header.shape(QStringLiteral("ppShapeGrupo"), QRectF(0, 0.5, W, 6), 0.2, QColor(0xE6, 0xE6, 0xE6));
    g.header
        .dbText(
            QStringLiteral("ppDBTextDescricaoGrupo"), QRectF(2, 1.5, W - 42, 4.5), QStringLiteral("DESCRICAO_GRUPO"))
        .font
        = reportFont(9, true);
    Element& total
        = g.header.dbText(QStringLiteral("ppDBTextTotalGrupo"), QRectF(W - 32, 1.5, 30, 4.5), QStringLiteral("TOTAL"));
    total.font = reportFont(9, true);
    total.align = Qt::AlignRight;
    g.footer.height = 2;
    // Runs before each group header. For group 1 it shows the header total and hides the detail
    // and footer; for the other groups it hides that total and shows both. The flags are set on
    // every header, so a later group does not inherit group 1's hidden detail. r is captured by
    // reference and must outlive the printing.
    g.header.beforePrint = [&r](PrintContext& c) {
        const bool primeiro = c.value(QStringLiteral("GRUPO")).toInt() == 1;
        c.element(QStringLiteral("ppDBTextTotalGrupo")).visible = primeiro;
        r.detail.visible = !primeiro;
        // front() is the group added above, the only one this method makes.
        r.groups.front().footer.visible = !primeiro;
    };
}

// The summary: the carcasses with more than one disqualification and, beside
// them, the legend of their reasons; both hidden on a day without any.
void ExportableSummaryForm::buildDuplicates(Report& r)
{
    r.summary.height = 8;
    // The columns, 18 + 62 = 80 wide, fit the 82-wide subreport at x 0. count marks the Motivo
    // column, and the table's Total caption goes with it.
    auto duplicados = legendTable({ .name = QStringLiteral("Duplicidade"),
                                      .title = QStringLiteral("Carcaças com Duplicidade de Desclassificação"),
                                      .columns = { { .caption = QStringLiteral("Sequência"),
                                                       .field = QStringLiteral("SEQUENCIA_ABATE"),
                                                       .width = 18,
                                                       .align = Qt::AlignRight },
                                          { .caption = QStringLiteral("Motivo"),
                                              .field = QStringLiteral("MOTIVOS"),
                                              .width = 62,
                                              .count = true } },
                                      .step = 2,
                                      .totalCaption = QStringLiteral("Total") },
        &Q_Duplicidade.rows());
    // The legend has no title and no total caption. Its columns, 16 + 70 = 86, fit its 88-wide
    // subreport at x 100.
    auto legenda = legendTable(
        { .name = QStringLiteral("Legenda"),
            .title = QString(),
            .columns = { { .caption = QStringLiteral("Código"), .field = QStringLiteral("MOTIVO"), .width = 16 },
                { .caption = QStringLiteral("Motivo Desclassificação"),
                    .field = QStringLiteral("DESCRICAO"),
                    .width = 70 } },
            .step = 2,
            .totalCaption = QString() },
        &Q_Legenda.rows());
    // Both subreports sit at y 3 with height 5, inside the summary's height of 8.
    r.summary.subReport(QStringLiteral("ppSubReportDuplicidade"), QRectF(0, 3, 82, 5), duplicados);
    r.summary.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(100, 3, 88, 5), legenda);
}

} // namespace pistagem::reports::exportable_summary
