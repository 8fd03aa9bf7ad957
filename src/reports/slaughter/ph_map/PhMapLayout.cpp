/*
 * Builds the printed R10 pH map onto a Report from a Layout of per-version choices, with PhMapData
 * supplying every row set. The master rows are the chamber openings of Q_Relatorio. A group
 * breaking on ID_CAMARA gives each chamber a header, a sub-report of half carcasses under each
 * opening and a footer of totals and legend. The day's reasons close either the last chamber's
 * footer or a summary page of its own. Sub-reports take their rows in reopen callbacks, keyed by
 * the current master row, and the Layout callbacks run in beforePrint handlers at print time. The
 * lambdas hold references to the report, its bands and the data, so both must outlive printing.
 */
#include "reports/slaughter/ph_map/PhMapLayout.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/ph_map/PhMapData.h"

namespace pistagem::reports::ph_map {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The grey fill behind the chamber header, the item headings and every table title.
const QColor kCinza(0xD9, 0xD9, 0xD9);

// A static caption in bold 8 pt; it returns the element so a caller can restyle it, as the chamber
// header does with 9 pt.
Element& caption(report::Band& b, const QString& name, const QRectF& r, const QString& text)
{
    Element& e = b.label(name, r, text);
    e.font = reportFont(8, true);
    return e;
}

// A data-bound text in regular 8 pt, reading `field` from the band's current row and passing
// `mask` through to dbText.
Element& value(
    report::Band& b, const QString& name, const QRectF& r, const QString& field, const QString& mask = QString())
{
    Element& e = b.dbText(name, r, field, mask);
    e.font = reportFont(8);
    return e;
}

// A small table as a sub-report: an optional title over its column
// headings, its rows and, when a column sums, a total row.
std::shared_ptr<Report> table(const QString& name, const QString& title, QList<Column> columns, double width,
    const QString& totalCaption = QString())
{
    // Returned as a shared_ptr because the subReport elements and reopen callbacks that use it
    // keep a reference.
    auto t = std::make_shared<Report>();
    t->name = name;
    ColumnTable c(std::move(columns));
    c.width = width;
    double y = 0;
    if (!title.isEmpty()) {
        t->title.shape(QStringLiteral("ppShape") + name, QRectF(0, 0, width, 5), 0, kCinza);
        t->title.label(QStringLiteral("ppLabel") + name, QRectF(1, 0.5, width - 2, 4), title).font
            = reportFont(8, true);
        // The headings start under the 5 mm title bar with a 0.5 mm gap, or at 0 when there is no
        // title.
        y = 5.5;
    }
    // Headings go into the title band at y, and the cells go into the detail band.
    c.build(t->title, y, t->detail);
    if (!totalCaption.isEmpty()) {
        t->summary.label(QStringLiteral("ppLabelTotal") + name, QRectF(0, 0.5, 40, 4), totalCaption).font
            = reportFont(7, true);
        // Only the columns that set `.sum` get a total here; in this file those are only the
        // Quantidade columns.
        c.addTotals(t->summary, 0.5, QStringLiteral("tot"));
    }
    Report& r = *t;
    // Layout runs after build and addTotals, so it covers every element those two added.
    c.layout(r);
    return t;
}

} // namespace

QList<Column> itemColumns(const QString& reasonCaption, bool twoColumns)
{
    // a column of a page of two holds the same cells, narrower
    const auto w = [twoColumns](double one, double two) { return twoColumns ? two : one; };
    // On a one-column page the fixed widths add up to 14+14+12+20+32+14+70 = 176 mm, and "Conforme
    // Para" (width 0) and the reasons stretch. On a page of two they add up to 9+9+9+15+24+9+30 =
    // 105 mm, and nothing stretches.
    return {
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("LOTE"),
            .width = w(14, 9),
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIAL"),
            .width = w(14, 9),
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Banda"),
            .field = QStringLiteral("BANDA"),
            .width = w(12, 9),
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("PROCEDENCIA"),
            .width = w(20, 15),
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("NUMERO_DIA"), .width = w(32, 24) },
        { .caption = QStringLiteral("pH"),
            .field = QStringLiteral("VALOR_PH"),
            .width = w(14, 9),
            .mask = masks::weight,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Conforme Para"),
            .field = QStringLiteral("STATUS"),
            .width = 0,
            .stretch = !twoColumns },
        // wide enough for "Motivo Desclassificação" on one line at the headings' size
        { .caption = reasonCaption, .field = QStringLiteral("ANOMALIAS"), .width = w(70, 30), .stretch = !twoColumns },
    };
}

// `v` is captured by value in every handler, so its callbacks are asked again at each print; `r`,
// `data` and the bands are captured by reference.
void buildLayout(Report& r, ReportForm& form, PhMapData& data, std::function<int()> line,
    const QList<FilterEcho>& echoes, const Layout& v)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = v.documentName;
    r.page.landscape = true;
    // Each master row is one chamber opening, and the detail band prints once per row.
    r.data = &data.Q_Relatorio.rows();
    // The body width, used by every full-width shape and sub-report below.
    const double W = r.page.bodyWidth();

    frame(r, form,
        { .title = QStringLiteral("Registro de pH em Meias Carcaças"),
            .code = QStringLiteral("R10"),
            .sifLine = std::move(line),
            .echoes = echoes,
            .emissionMask = v.emissionMask });
    // the signatures under the footer's line
    signatureBlock(r.pageFooter, v.signatures, 14, W);
    // Any footer handler set earlier is moved into `previous` and called first, so it keeps
    // running.
    if (v.middleSignature || v.signLastPageOnly)
        r.pageFooter.beforePrint = [&r, v, previous = std::move(r.pageFooter.beforePrint)](PrintContext& c) {
            if (previous)
                previous(c);
            // A null signLastPageOnly counts as false, so the signatures print on every page.
            const bool ultima = v.signLastPageOnly && v.signLastPageOnly();
            for (report::Element& e : r.pageFooter.elements)
                if (e.name.startsWith(QStringLiteral("ppAssinatura")))
                    e.lastPageOnly = ultima;
            if (v.middleSignature)
                r.pageFooter.find(QStringLiteral("ppAssinatura2"))->text = v.middleSignature();
        };

    // ------------------------------------------------------------ chamber
    report::Group& g = r.addGroup(QStringLiteral("ppGroupCamara"), QStringLiteral("ID_CAMARA"));
    // Each chamber starts on a fresh page.
    g.newPage = true;
    // a chamber running over pages names itself on each: its totals never
    // open a page without it
    g.reprintHeader = true;
    report::Band& h = g.header;
    h.shape(QStringLiteral("ppShapeCamara"), QRectF(0, 0, W, 6), 0, kCinza);
    caption(h, QStringLiteral("ppLabelCamara"), QRectF(2, 0.8, 16, 4.5), QStringLiteral("Câmara:")).font
        = reportFont(9, true);
    value(h, QStringLiteral("ppDBTextCamara"), QRectF(18, 0.8, 150, 4.5), QStringLiteral("DESCRICAO_CAMARA")).font
        = reportFont(9, true);
    // The maturation text prints white inside a black 45 mm box aligned to the right edge of the
    // body.
    if (v.maturation) {
        h.shape(QStringLiteral("ppShapeMaturacao"), QRectF(W - 45, 0, 45, 6), 0, Qt::black);
        Element& mat = value(
            h, QStringLiteral("ppDBTextMaturacao"), QRectF(W - 45, 0.8, 45, 4.5), QStringLiteral("DESC_MATURACA"));
        mat.font = reportFont(9, true);
        mat.color = Qt::white;
        mat.align = Qt::AlignHCenter;
    }
    // The closing and opening times share one mask.
    const QString dataHora = v.openingMask;
    caption(h, QStringLiteral("ppLabelFechamento"), QRectF(0, 7.5, 22, 4), QStringLiteral("Fechamento:"));
    value(h, QStringLiteral("ppDBTextFechamento"), QRectF(22, 7.5, 35, 4), QStringLiteral("DATA_FECHAMENTO_CAMARA"),
        dataHora);
    caption(h, QStringLiteral("ppLabelAbertura"), QRectF(62, 7.5, 18, 4), QStringLiteral("Abertura:"));
    value(h, QStringLiteral("ppDBTextAbertura"), QRectF(80, 7.5, 35, 4), QStringLiteral("DATA_ABERTURA_CAMARA"),
        dataHora);
    caption(h, QStringLiteral("ppLabelTotalHoras"), QRectF(120, 7.5, 22, 4), QStringLiteral("Total Horas:"));
    value(h, QStringLiteral("ppDBTextTotalHoras"), QRectF(142, 7.5, 20, 4), QStringLiteral("TOTAL_HORAS"));
    // With an empty collectionMask these four elements are never created; the header handler below
    // checks each find for null before touching it.
    if (!v.collectionMask.isEmpty()) {
        caption(h, QStringLiteral("ppLabelInicioColeta"), QRectF(0, 12, 32, 4), QStringLiteral("Data Início Coleta:"));
        value(h, QStringLiteral("ppDBTextInicioColeta"), QRectF(32, 12, 35, 4), QStringLiteral("DATA_INICIO_COLETA"),
            v.collectionMask);
        caption(h, QStringLiteral("ppLabelFimColeta"), QRectF(72, 12, 30, 4), QStringLiteral("Data Final Coleta:"));
        value(h, QStringLiteral("ppDBTextFimColeta"), QRectF(102, 12, 35, 4), QStringLiteral("DATA_FIM_COLETA"),
            v.collectionMask);
    }
    caption(
        h, QStringLiteral("ppLabelCabecas"), QRectF(142, 12, 52, 4), QStringLiteral("Número de Carcaças na Câmara:"));
    Element& cabecas = value(h, QStringLiteral("ppDBTextCabecas"), QRectF(194, 12, 20, 4),
        QStringLiteral("TOTAL_CABECAS_CAMARA"), masks::heads);
    // A zero head count prints as blank.
    cabecas.blankWhenZero = true;
    caption(h, QStringLiteral("ppLabelLotes"), QRectF(0, 16.5, 38, 4), QStringLiteral("Identificação dos Lotes:"));
    // The chamber's lots print in 7 columns of 15 mm each, which fills the 105 mm box exactly (7 ×
    // 15 = 105).
    auto lots = std::make_shared<Report>();
    lots->name = QStringLiteral("ppLotes");
    lots->detail.height = 4;
    lots->detail.columns = 7;
    lots->detail.columnWidth = 15;
    Element& lote = value(lots->detail, QStringLiteral("ppDBTextLote"), QRectF(0, 0, 10, 4), QStringLiteral("LOTE"));
    lote.align = Qt::AlignRight;
    Element& srLotes = h.subReport(QStringLiteral("ppSubReportLotes"), QRectF(38, 16.5, 105, 4), lots);
    // Each time the sub-report opens, it is pointed at the lots of the chamber in the current
    // master row.
    srLotes.reopen
        = [&data, lots](PrintContext& c) { lots->data = &data.lotsOf(c.value(QStringLiteral("ID_CAMARA"))); };
    // This 22 mm height is the tall form; the handler below switches between 0.8542 × 25.4 ≈ 21.70
    // mm and 0.5208 × 25.4 ≈ 13.23 mm.
    h.height = 22;
    if (v.collectionShown) {
        // without the collection dates the header is shorter (0.5208 in
        // against 0.8542 in) and shows no total hours; "Número de Carcaças
        // na Câmara:" and the lots stand higher
        h.beforePrint = [&h, v](PrintContext&) {
            // Checked at each header print. When it is false, the head count moves up to y 7.5 and
            // left to x 120 (the place of Total Horas), and the lots move up to y 12.
            const bool datas = v.collectionShown();
            for (const char* n : { "ppLabelInicioColeta", "ppDBTextInicioColeta", "ppLabelFimColeta",
                     "ppDBTextFimColeta", "ppLabelTotalHoras", "ppDBTextTotalHoras" })
                if (Element* e = h.find(QString::fromLatin1(n)))
                    e->visible = datas;
            const double y = datas ? 12 : 7.5;
            // These four elements are created unconditionally above, so find returns them here.
            h.find(QStringLiteral("ppLabelCabecas"))->rect.moveLeft(datas ? 142 : 120);
            h.find(QStringLiteral("ppLabelCabecas"))->rect.moveTop(y);
            h.find(QStringLiteral("ppDBTextCabecas"))->rect.moveLeft(datas ? 194 : 172);
            h.find(QStringLiteral("ppDBTextCabecas"))->rect.moveTop(y);
            h.find(QStringLiteral("ppLabelLotes"))->rect.moveTop(y + 4.5);
            h.find(QStringLiteral("ppSubReportLotes"))->rect.moveTop(y + 4.5);
            h.height = datas ? 0.8542 * 25.4 : 0.5208 * 25.4;
        };
    }

    // ---------------------------------------------------- half carcasses
    auto itens = std::make_shared<Report>();
    itens->name = QStringLiteral("ppSubReportItens");
    // The items sub-report copies the main page, so its columns use the same margins.
    itens->page = r.page;
    // Shared, because the report handler below relays the table on every print.
    auto tabela
        = std::make_shared<ColumnTable>(v.items.isEmpty() ? itemColumns(v.reasonCaption, v.twoColumns) : v.items);
    ColumnTable& colunas = *tabela;
    // On a page of two, each column is 142.748 mm less the left margin wide, and the table is 2 mm
    // narrower than that column.
    const double larguraItens = v.twoColumns ? 142.748 - r.page.margins.left() - 2 : W;
    if (v.twoColumns) {
        colunas.width = larguraItens;
        itens->detail.columns = 2;
        itens->detail.columnWidth = 142.748 - r.page.margins.left();
        itens->columnHeader.shape(QStringLiteral("ppShapeItens"), QRectF(0, 0, larguraItens, 5), 0, kCinza);
        // The headings sit at y 0.5 inside the 5 mm grey bar; a header height of 5.5 leaves a 0.5
        // mm gap below it.
        colunas.build(itens->columnHeader, 0.5, itens->detail);
        colunas.layout(*itens);
        itens->columnHeader.height = 5.5;
    } else {
        // once above an opening's items, and again on each page they run over
        itens->columnHeader.shape(QStringLiteral("ppShapeItens"), QRectF(0, 0, W, 5), 0, kCinza);
        colunas.build(itens->columnHeader, 0.5, itens->detail);
        colunas.layout(*itens);
        itens->columnHeader.height = 5.5;
    }
    itens->detail.height = 4;
    // Column visibility is decided again and the table relaid at every generation, so columnShown
    // can follow options chosen after the layout was built.
    if (v.columnShown)
        r.beforePrint = [tabela, itens, v, previous = std::move(r.beforePrint)](PrintContext& c) {
            if (previous)
                previous(c);
            for (Column& col : tabela->columns())
                col.visible = v.columnShown(col.field);
            tabela->layout(*itens);
        };
    if (v.boldRedAlert) {
        // the habilitation and the reasons of a half with a finding at the
        // pH point in bold red, the others in regular black
        report::Band& d = itens->detail;
        // Runs for each item row. The elements are found by name and null-checked, so an items
        // list without PROCEDENCIA or ANOMALIAS simply skips the restyling.
        d.beforePrint = [&d](PrintContext& c) {
            // Anomaly text that is only whitespace counts as no finding.
            const bool alerta = !c.value(QStringLiteral("ANOMALIAS")).toString().trimmed().isEmpty();
            for (const char* n : { "detPROCEDENCIA", "detANOMALIAS" })
                if (Element* e = d.find(QString::fromLatin1(n))) {
                    e->font = reportFont(7, alerta);
                    e->color = alerta ? QColor(Qt::red) : QColor(Qt::black);
                }
        };
    } else {
        // "Conforme Para" painted red, its text white, when the half carcass
        // has a finding at the pH point
        alertCell(itens->detail, QStringLiteral("detSTATUS"), QStringLiteral("ppRegionConformePara"),
            [](PrintContext& c) { return !c.value(QStringLiteral("ANOMALIAS")).toString().trimmed().isEmpty(); });
    }
    r.detail.height = 5;
    Element& srItens = r.detail.subReport(QStringLiteral("ppSubReportDetalhe"), QRectF(0, 0, W, 5), itens);
    // The items are keyed by both the opening id and the chamber id of the current master row.
    srItens.reopen = [&data, itens](PrintContext& c) {
        itens->data = &data.itemsOf(
            c.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")), c.value(QStringLiteral("ID_CAMARA")));
    };

    // ------------------------------------------- chamber totals and legend
    auto totais = table(QStringLiteral("TotalCamara"), QStringLiteral("Total de Meias Carcaças"),
        { { .caption = v.totalsHeading, .field = QStringLiteral("STATUS"), .width = 0, .stretch = true },
            { .caption = QStringLiteral("Quantidade"),
                .field = QStringLiteral("QUANTIDADE"),
                .width = 25,
                .mask = masks::whole,
                .align = Qt::AlignRight,
                .sum = true } },
        140, QStringLiteral("Total"));
    report::Band& rod = g.footer;
    // The footer is not split across pages.
    rod.keepTogether = true;
    Element& srTotais = rod.subReport(QStringLiteral("ppSubReportTotal"), QRectF(0, 2, 140, 5), totais);
    srTotais.reopen
        = [&data, totais](PrintContext& c) { totais->data = &data.totalsOf(c.value(QStringLiteral("ID_CAMARA"))); };
    if (v.chamberLegend) {
        auto legenda = table(QStringLiteral("Legenda"), QStringLiteral("Legenda"),
            { { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 0 },
                { .caption = QStringLiteral("pH Aceito"), .field = QStringLiteral("PH"), .width = 45 } },
            140);
        Element& srLegenda = rod.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(W - 140, 2, 140, 5), legenda);
        // The heading and the rows are fetched again for each chamber as its footer opens.
        srLegenda.reopen = [&data, legenda](PrintContext& c) {
            const QVariant camara = c.value(QStringLiteral("ID_CAMARA"));
            // the range column's heading follows the chamber's maturation
            legenda->element(QStringLiteral("hdrPH")).text = data.legendHeading(camara);
            legenda->data = &data.legendOf(camara);
        };
    }
    rod.height = 8;

    // ----------------------------------------------------------- last page
    report::Band& s = r.summary;
    auto anomalias = table(QStringLiteral("LegendaAnomalias"), QStringLiteral("Motivo Desclassificações"),
        { { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 20 },
            { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 0 },
            { .caption = QStringLiteral("Quantidade"),
                .field = QStringLiteral("QTDE"),
                .width = 25,
                .mask = masks::whole,
                .align = Qt::AlignRight,
                .sum = true } },
        140, QStringLiteral("Total"));
    // Bound once for the whole report, because the reasons are the day's, not a chamber's.
    anomalias->data = &data.anomalies();
    // Without a last page, the reasons are attached to every chamber footer and shown only on the
    // last one; the return skips the summary entirely.
    if (!v.lastPage) {
        // The reasons (and the observation under them) follow the last
        // chamber's totals on its page: they close that chamber's footer,
        // kept together with it, so they never stand alone on a page.
        rod.subReport(QStringLiteral("ppSubReportAnomalias"), QRectF(0, 8, 140, 5), anomalias);
        QStringList fim { QStringLiteral("ppSubReportAnomalias") };
        // Footer heights: 8 mm for the totals alone, 14 mm with the reasons at y 8, and 19 mm with
        // the 4 mm observation memo at y 14.
        double altura = 14;
        if (v.observation) {
            Element& m = rod.memo(QStringLiteral("ppMemo1"), QRectF(0, 14, W, 4), QString());
            m.font = reportFont(8);
            m.wordWrap = true;
            m.stretch = true;
            m.onPrint = [&rod, v](PrintContext&) { rod.find(QStringLiteral("ppMemo1"))->text = v.observation(); };
            fim << QStringLiteral("ppMemo1");
            altura = 19;
        }
        // A chamber counts as the last one when the opening id of its last row equals the opening
        // id of the last row overall. For example, with a final opening 57, only the footer of the
        // chamber whose rows end in 57 shows the reasons. An empty range hides them.
        rod.beforePrint = [&rod, fim, altura, previous = std::move(rod.beforePrint)](PrintContext& c) {
            if (previous)
                previous(c);
            const report::RowRange camara = c.groupRows(QStringLiteral("ppGroupCamara"));
            const report::RowRange todas = c.groupRows();
            const QString id = QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA");
            const bool ultima = camara.count() > 0 && todas.count() > 0
                && camara.value(camara.count() - 1, id) == todas.value(todas.count() - 1, id);
            for (const QString& n : fim)
                rod.find(n)->visible = ultima;
            rod.height = ultima ? altura : 8;
        };
        return;
    }
    // The day's totals start on a page of their own.
    s.newPage = true;
    s.shape(QStringLiteral("ppShapeTotalGeral"), QRectF(0, 0, W, 6), 0, kCinza);
    s.label(QStringLiteral("ppLabelTotalGeral"), QRectF(2, 0.8, 60, 4.5), QStringLiteral("Total Geral")).font
        = reportFont(9, true);
    // This table reads lowercase fields from CDS_TotalGeral and sums no column, so its total comes
    // from FTotalGeral below.
    auto geral = table(QStringLiteral("TotalGeral"), QStringLiteral("Total de Meias Carcaças"),
        { { .caption = QStringLiteral("Status"), .field = QStringLiteral("status"), .width = 0, .stretch = true },
            { .caption = QStringLiteral("Quantidade"),
                .field = QStringLiteral("quantidade"),
                .width = 25,
                .mask = masks::whole,
                .align = Qt::AlignRight } },
        140);
    geral->data = &data.CDS_TotalGeral;
    // the overall total: the sum of every chamber's totals
    Element& ft = geral->summary.label(QStringLiteral("ppLabelFTotalGeral"), QRectF(115, 0.5, 25, 4), QString());
    ft.font = reportFont(7, true);
    ft.align = Qt::AlignRight;
    // Set at print time with no decimals; for example, 1234.0 prints as "1234".
    ft.onPrint = [&data, geral](PrintContext&) {
        geral->element(QStringLiteral("ppLabelFTotalGeral")).text = QString::number(data.FTotalGeral, 'f', 0);
    };
    geral->summary.height = 5;
    // Totals sit at the left at y 8 and the legend at the right edge at y 8; the reasons sit below
    // them at y 15, which the 21 mm summary height covers.
    s.subReport(QStringLiteral("ppSubReportTotalGeral"), QRectF(0, 8, 140, 5), geral);
    auto legendaGeral = table(QStringLiteral("LegendaGeral"), QStringLiteral("Legenda"),
        { { .caption = QStringLiteral("Descrição ph Aceito"), .field = QStringLiteral("descricao"), .width = 0 },
            { .caption = QStringLiteral("PH"), .field = QStringLiteral("ph"), .width = 45 } },
        140);
    legendaGeral->data = &data.CDS_LegendaGeral;
    s.subReport(QStringLiteral("ppSubReportLegendaGeral"), QRectF(W - 140, 8, 140, 5), legendaGeral);
    s.subReport(QStringLiteral("ppSubReportAnomalias"), QRectF(0, 15, 140, 5), anomalias);
    s.height = 21;
}

} // namespace pistagem::reports::ph_map
