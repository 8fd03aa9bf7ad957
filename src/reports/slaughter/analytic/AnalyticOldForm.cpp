/*
 * Builds and fills the older analytic slaughter report, whose columns, situation rule, lot header,
 * legend and summary come from the AnalyticVersion passed in. completeSql narrows the statement to
 * the chosen situation. openData binds the line, date and version flags, opens Q_Relatorio and
 * counts its rows per procedência into cdsResumo. buildReport lays the page out over Q_Relatorio's
 * rows: a group per lot with its columns and totals, an optional reasons legend that openLegend
 * refills as each lot footer prints, and a summary that reads cdsResumo as openData left it.
 */
#include "reports/slaughter/analytic/AnalyticOldForm.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/analytic/AnalyticSql.h"
#include "reports/slaughter/analytic/AnalyticSummary.h"
#include "reports/slaughter/bleeding_rail/LotPageGroup.h"

#include <QMap>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;
using report::Report;

// The caption is read as UTF-8 because captions carry accented letters, while field names are
// plain column names read as Latin-1; a width of 0 is the default.
Column AnalyticOldForm::centered(const char* caption, const char* field, double width)
{
    return { .caption = QString::fromUtf8(caption),
        .field = QString::fromLatin1(field),
        .width = width,
        .align = Qt::AlignHCenter };
}

// The cdsResumo column order matters: countBySituation appends name, total, conforming and
// non-conforming by position, and the summary counters read columns 1 to 3 by index.
AnalyticOldForm::AnalyticOldForm(QWidget* owner, AnalyticVersion version)
    : ReportForm(owner)
    , version_(std::move(version))
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), analytic::sql::kRelatorioAntigo)
    , cdsLegenda({ QStringLiteral("MOTIVO"), QStringLiteral("QTDE") })
    , cdsResumo({ QStringLiteral("DESTINO"), QStringLiteral("RESUMO_TOTAL"), QStringLiteral("RESUMO_CONFORME"),
          QStringLiteral("RESUMO_NAO_CONFORME") })
{
    setObjectName(version_.objectName);
    setWindowTitle(QStringLiteral("Pistagem Abate Analítico"));
    emissionDate = version_.emission;
    registerQuery(Q_Relatorio);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
}

// Item 0 keeps the conforming rows, item 1 the non-conforming ones, and any other item keeps all
// rows. The condition lands before the per-lot window sums, so the lot totals count only the rows
// that are kept.
void AnalyticOldForm::completeSql()
{
    // the rows chosen by the rule the column prints
    analytic::keepSituation(Q_Relatorio, rgSituacao->itemIndex());
}

void AnalyticOldForm::openData()
{
    // The two version flags go in as 1 or 0 because the statement compares them with 1 and with 0.
    Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("REGRA_EX"), version_.regraEx ? 1 : 0 },
        { QStringLiteral("COMPLETOS"), version_.completos ? 1 : 0 } });
    // Groups the opened rows by PROCEDENCIA, ordered by PRIORIDADE. The first column of cdsResumo
    // is named DESTINO but holds the procedência text, which the summary subreport prints under
    // "Procedência".
    analytic::countBySituation(
        Q_Relatorio.open(), QStringLiteral("PROCEDENCIA"), QStringLiteral("PRIORIDADE"), cdsResumo);
}

void AnalyticOldForm::openLegend(PrintContext& ctx)
{
    // per reason of the lot's rows, as each record's reasons were read
    const report::RowRange lote = ctx.groupRows(QStringLiteral("ppGroupLote"));
    // QMap keeps the reasons sorted by their text, so the legend lists them in that order. For
    // example, rows "001 - A|005 - B" and "001 - A" give 001 - A with 2 and 005 - B with 1.
    QMap<QString, qint64> contas;
    for (int i = 0; i < lote.count(); ++i)
        for (const QString& m :
            lote.value(i, QStringLiteral("MOTIVOS_LEGENDA")).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
            ++contas[m];
    // The same rows serve every lot footer, so they are emptied before each lot is counted.
    cdsLegenda.clear();
    for (auto it = contas.constBegin(); it != contas.constEnd(); ++it)
        cdsLegenda.append({ it.key(), it.value() });
    // A lot with no reasons hides the subreport rather than printing an empty table.
    ctx.element(QStringLiteral("ppSubReportMotivos")).visible = cdsLegenda.rowCount() > 0;
}

void AnalyticOldForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppReport1");
    r.documentName = QStringLiteral("Pistagem Abate Analítico");
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    frame(r, *this,
        { .title = QStringLiteral("Relatório de Pistagem Abate - Analítico"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate),
                { .caption = QStringLiteral("Situação:"), .text = [this] { return rgSituacao->headerText(); } } },
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionByFlag = version_.emission != EmissionDate::Always });

    // ------------------------------------------------------------ lot
    report::Group& g = lotPageGroup(r);
    report::Band& h = g.header;
    // y marks the header's next free line. With destinoNoLote the destination sits at 6 and the
    // captions at 12, giving a header height of 17; otherwise the captions sit at 7 and the height
    // is 12.
    double y = 1;
    if (version_.destinoNoLote) {
        y += 5;
        h.label(QStringLiteral("ppLabelDESTINO"), QRectF(0, y, 18, 4), QStringLiteral("Destino:")).font
            = reportFont(8, true);
        h.dbText(QStringLiteral("ppDBTextDESTINO"), QRectF(18, y, 120, 4), QStringLiteral("DESTINO")).font
            = reportFont(8);
    }
    ColumnTable colunas(version_.columns);
    colunas.build(g, y + 6, r.detail);
    h.height = y + 11;
    r.detail.height = 4;
    // Anomaly text can be long, so its cell wraps instead of being cut at the column's width.
    if (Element* a = r.detail.find(QStringLiteral("detANOMALIAS")))
        a->wordWrap = true;
    colunas.layout(r);
    const QStringList alerta = version_.alertFields;
    // Each alert field's element is named "det" plus the field. Its colour is set to black as well
    // as red, so each row's colour depends only on its own SITUACAO.
    r.detail.beforePrint = [alerta](PrintContext& c) {
        const bool nc = c.value(QStringLiteral("SITUACAO")).toString() == analytic::kNaoConforme;
        for (const QString& campo : alerta)
            c.element(QStringLiteral("det") + campo).color = nc ? QColor(Qt::red) : QColor(Qt::black);
    };

    report::Band& ft = g.footer;
    // These totals are the statement's per-lot window sums, so every row of a lot carries the same
    // values and the footer prints them as they are.
    ft.label(QStringLiteral("ppLabelTotalConforme"), QRectF(0, 1, 32, 4), QStringLiteral("Total Conforme:")).font
        = reportFont(8, true);
    ft.dbText(
          QStringLiteral("ppDBTextTotalConforme"), QRectF(32, 1, 15, 4), QStringLiteral("TOTAL_CONFORME"), masks::whole)
        .font
        = reportFont(8);
    ft.label(QStringLiteral("ppLabelTotalNaoConforme"), QRectF(60, 1, 38, 4), QStringLiteral("Total Não Conforme:"))
        .font
        = reportFont(8, true);
    ft.dbText(QStringLiteral("ppDBTextTotalNaoConforme"), QRectF(98, 1, 15, 4), QStringLiteral("TOTAL_NAO_CONFORME"),
          masks::whole)
        .font
        = reportFont(8);
    ft.height = 6;
    if (version_.legenda) {
        auto legenda = legendTable(
            { .name = QStringLiteral("Motivos"),
                .title = QStringLiteral("Motivo Desclassificação"),
                .columns = { { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("MOTIVO"), .width = 100 },
                    { .caption = QStringLiteral("Total"),
                        .field = QStringLiteral("QTDE"),
                        .width = 18,
                        .mask = masks::count,
                        .align = Qt::AlignRight,
                        .sum = true } },
                .step = 1,
                .totalRule = true },
            &cdsLegenda);
        ft.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 7, 120, 5), legenda);
        ft.height = 13;
        // The legend is rebuilt from this lot's rows just before its footer prints, so each lot
        // shows only its own reasons.
        ft.beforePrint = [this](PrintContext& c) { openLegend(c); };
    }
    ft.keepTogether = true;

    // -------------------------------------------------------- summary
    report::Band& s = r.summary;
    // With resumoPorProcedencia the summary is the per-procedência table, and the three overall
    // counters are not built.
    if (version_.resumoPorProcedencia) {
        s.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 3, W / 2, 5),
            analytic::situationSummary(QStringLiteral("Resumo"), QStringLiteral("Resumo Geral"),
                QStringLiteral("Procedência"), QStringLiteral("DESTINO"), cdsResumo));
        s.height = 9;
        return;
    }
    // Each entry pairs a caption and an element name with a column index of cdsResumo.
    const struct {
        const char* caption;
        const char* name;
        int column; // of the summary rows: 1 total, 2 conforming, 3 not
    } geral[] = { { "Conforme", "TOTAL_GERAL_CONFORME", 2 }, { "Não Conforme", "TOTAL_GERAL_NAO_CONFORME", 3 },
        { "Total", "TOTAL_GERAL", 1 } };
    double x = 0;
    for (const auto& c : geral) {
        const QString nome = QString::fromLatin1(c.name);
        s.label(QStringLiteral("ppLabel") + nome, QRectF(x, 2, 25, 4), QString::fromUtf8(c.caption)).font
            = reportFont(8, true);
        Element& v = s.label(QStringLiteral("ppValor") + nome, QRectF(x + 25, 2, 20, 4), QString());
        v.font = reportFont(8);
        const int coluna = c.column;
        // At print time the counter sums its column over every row of cdsResumo; procedências with
        // 7 and 3 conforming rows print Conforme 10. The loop leaves cdsResumo's cursor at its
        // end.
        v.onPrint = [this, nome, coluna](PrintContext& ctx) {
            qint64 n = 0;
            for (cdsResumo.first(); !cdsResumo.eof(); cdsResumo.next())
                n += cdsResumo.value(coluna).toLongLong();
            ctx.element(QStringLiteral("ppValor") + nome).text = QString::number(n);
        };
        // Each caption is 25 wide and its value 20 wide, and the pairs are spaced 50 apart, at 0,
        // 50 and 100.
        x += 50;
    }
    s.height = 8;
}

} // namespace pistagem::reports
