/*
 * Lays out the R08 report over the rows that ChamberMapData holds. The master rows drive one
 * chamber group per NUMERO_CAMARA, whose header names the chamber, its total and its lots. Each
 * master row prints a lines sub-report grouped by lot, and the summary band prints the summary
 * table, the legends and the signatures. Sub-reports take their rows through reopen handlers that
 * look up the current ID_CAMARA in data, which is captured by reference and so must outlive the
 * report. The returned ChamberMapLayout keeps the lines and summary sub-reports, so that
 * showConformePara and showSignatures can hide elements after the build.
 */
#include "reports/postslaughter/chamber_map/ChamberMapLayout.h"

#include "platform/report/TextMetrics.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/chamber_map/ChamberMapData.h"

namespace pistagem::reports::chamber_map {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// Grey fill shared by the chamber bar, the summary heading and the report's code box.
const QColor kCinza(0xD9, 0xD9, 0xD9);

} // namespace

// A legend sub-report over rows with a DESCRICAO column; the rows must outlive it, since only
// their address is kept.
std::shared_ptr<Report> legend(const QString& name, const QString& title, report::MemoryRows& rows, double width)
{
    auto l = std::make_shared<Report>();
    l->name = name;
    l->data = &rows;
    // The title stands above the descriptions on every page they run over;
    // a legend without descriptions prints its title alone.
    l->columnHeader.height = 5;
    l->columnHeader.label(QStringLiteral("ppLabel") + name, QRectF(0, 0, width, 4.5), title).font = reportFont(8, true);
    l->title.height = 5;
    l->title.label(QStringLiteral("ppLabelVazia") + name, QRectF(0, 0, width, 4.5), title).font = reportFont(8, true);
    // Rewinds the rows before each print and shows this band only at eof, that is, for an empty
    // legend; with rows, the column header carries the title instead, so it never prints twice.
    l->title.beforePrint = [legenda = l.get()](PrintContext& c) {
        legenda->data->first();
        c.band()->visible = legenda->data->eof();
    };
    l->detail.height = 4;
    // Descriptions are indented 2 mm under the title.
    l->detail.dbText(QStringLiteral("ppDBText") + name, QRectF(2, 0, width - 2, 4), QStringLiteral("DESCRICAO")).font
        = reportFont(7);
    return l;
}

// Builds the per-chamber group: a new page for each NUMERO_CAMARA and no footer. Its 21 mm header
// has a grey top bar 6 mm high with the chamber's name, and a black box at the right edge with the
// maturation in white.
report::Group& chamberGroup(Report& r, const QString& closingFormat, double chamberWidth)
{
    const double W = r.page.bodyWidth();
    report::Group& g = r.addGroup(QStringLiteral("ppGroupCamara"), QStringLiteral("NUMERO_CAMARA"));
    g.newPage = true;
    // a chamber whose lines run over a page names itself on the next one
    g.reprintHeader = true;
    g.footer.visible = false;
    report::Band& h = g.header;
    h.height = 21;
    h.shape(QStringLiteral("ppShapeCamara"), QRectF(0, 0, W, 6), 0, kCinza);
    h.label(QStringLiteral("ppLabelCamara"), QRectF(2, 0.8, 18, 4.5), QStringLiteral("Câmara:")).font
        = reportFont(9, true);
    h.dbText(QStringLiteral("ppDBTextCamara"), QRectF(20, 0.8, chamberWidth, 4.5), QStringLiteral("CAMARA")).font
        = reportFont(9, true);
    // W - 45 puts the 45 mm box flush with the right edge of the body, e.g. at 232 when W is 277.
    h.shape(QStringLiteral("ppShapeMaturacao"), QRectF(W - 45, 0, 45, 6), 0, Qt::black);
    Element& mat
        = h.dbText(QStringLiteral("ppDBTextMaturacao"), QRectF(W - 45, 0.8, 45, 4.5), QStringLiteral("DESC_MATURACAO"));
    mat.font = reportFont(9, true);
    mat.color = Qt::white;
    mat.align = Qt::AlignHCenter;
    h.label(QStringLiteral("ppLabelDataFechamento"), QRectF(0, 7.5, 30, 4), QStringLiteral("Data Fechamento:")).font
        = reportFont(8, true);
    // closingFormat comes from the LayoutVersion, so each version can print the closing date in
    // its own format.
    h.dbText(QStringLiteral("ppDBTextDataFechamento"), QRectF(30, 7.5, 35, 4), QStringLiteral("DATA_FECHAMENTO_CAMARA"),
         closingFormat)
        .font
        = reportFont(8);
    return g;
}

ChamberMapLayout buildLayout(
    Report& r, ReportForm& form, ChamberMapData& data, const LayoutTexts& texts, const LayoutVersion& version)
{
    ChamberMapLayout out;
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento");
    r.page.landscape = true;
    // The master rows drive the report: both the chamber group and the detail band run over them.
    r.data = &data.Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    frame(r, form,
        { .title = QStringLiteral("Mapeamento de Câmaras de Resfriamento"),
            .titlePoints = 14,
            .code = QStringLiteral("R08"),
            .codeFill = kCinza,
            .sifLine = texts.line,
            .echoes = texts.echoes });

    // ------------------------------------------------------------ chamber
    report::Group& g = chamberGroup(r, version.closingFormat, 150);
    report::Band& h = g.header;
    // Placeholder caption: the report's beforePrint below replaces it with texts.totalCaption when
    // one is given.
    h.label(
         QStringLiteral("ppLabelTotalCamara"), QRectF(80, 7.5, 65, 4), QStringLiteral("Total de Carcaças na Câmara:"))
        .font
        = reportFont(8, true);
    Element& total = h.label(QStringLiteral("ppDBTextTotalCamara"), QRectF(145, 7.5, 20, 4), QString());
    total.font = reportFont(8);
    // Counts the current chamber's lines instead of reading a field; a chamber without lines shows
    // a blank, not 0.
    total.onPrint = [&data](PrintContext& c) {
        const int n = data.linesOf(c.value(QStringLiteral("ID_CAMARA"))).rowCount();
        c.element(QStringLiteral("ppDBTextTotalCamara")).text = n == 0 ? QString() : QString::number(n);
    };
    h.label(QStringLiteral("ppLabelLotes"), QRectF(0, 13, 38, 4), QStringLiteral("Identificação dos Lotes:")).font
        = reportFont(8, true);
    auto lots = std::make_shared<Report>();
    lots->name = QStringLiteral("ppLotes");
    lots->detail.height = 4;
    lots->detail.columns = version.lotColumns;
    lots->detail.columnWidth = version.lotColumnWidth;
    Element& lote = lots->detail.dbText(QStringLiteral("ppDBTextLote"), QRectF(0, 0, 10, 4), QStringLiteral("LOTE"));
    lote.font = reportFont(8);
    lote.align = Qt::AlignRight;
    lote.blankWhenZero = true;
    // The width holds every lot column, e.g. 8 columns of 12 mm give 96 mm starting at 38.
    Element& srLotes = h.subReport(
        QStringLiteral("ppSubReportLotes"), QRectF(38, 13, version.lotColumns * version.lotColumnWidth, 4), lots);
    // Before each print, the lot sub-report is pointed at the current chamber's LOTE rows; lots is
    // captured by shared pointer, so the handler keeps the sub-report alive.
    srLotes.reopen
        = [&data, lots](PrintContext& c) { lots->data = &data.lotsOf(c.value(QStringLiteral("ID_CAMARA"))); };

    // -------------------------------------------------------------- lines
    auto lines = std::make_shared<Report>();
    // The lines sub-report takes the master's page, so its widths work against the same body width
    // W.
    lines->page = r.page;
    out.lines = lines;
    lines->name = QStringLiteral("ppDetalhe");
    report::Group& gl = lines->addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("SEQ_LOTE"));
    // Two exclusive modes: a lot kept whole on one page, or a lot allowed to break with its
    // headings repeated.
    gl.keepTogether = version.keepLotsTogether;
    // a lot that runs over a page has its headings on the next one too
    gl.reprintHeader = !version.keepLotsTogether;
    const bool duas = version.twoColumns;
    // The reasons and "Conforme Para" take the widths the version gives
    // them; the short columns before them stay just wider than their
    // headings, so that the SISBOV (or ear tag) between prints whole.
    QList<Column> cols {
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("SEQ_LOTE"),
            .width = duas ? 7.0 : 12.0,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = duas ? 7.0 : 12.0,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Banda"),
            .field = QStringLiteral("BANDA"),
            .width = duas ? 9.0 : 12.0,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("CLASSIFICACAO"),
            .width = duas ? 14.5 : 18.0,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"),
            .field = QStringLiteral("NUMERO_DIA"),
            .width = 0,
            .align = Qt::AlignHCenter },
    };
    // The weight column sits between the SISBOV and the reasons only in versions that read it.
    if (version.weight)
        cols.append({ .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO_ABATE"),
            .width = 12,
            .mask = masks::carcasses,
            .align = Qt::AlignRight });
    cols.append(
        { .caption = duas ? QStringLiteral("Motivo Des-\nclassificação") : QStringLiteral("Motivo Desclassificação"),
            .field = QStringLiteral("ANOMALIAS"),
            .width = version.anomaliasWidth,
            .align = Qt::AlignHCenter,
            .stretch = true });
    cols.append({ .caption = QStringLiteral("Conforme Para"),
        .field = QStringLiteral("STATUS"),
        .width = version.statusWidth,
        .align = Qt::AlignHCenter,
        .stretch = true });
    ColumnTable colunas(cols);
    if (duas) {
        // the lines two side by side, each column under its own headings
        lines->detail.columns = 2;
        // Each half is W / 2 wide and its table W / 2 - 2, leaving 2 mm between the halves; e.g. W
        // = 277 gives 138.5 mm halves and 136.5 mm tables.
        lines->detail.columnWidth = W / 2;
        colunas.width = W / 2 - 2;
        // centred texts a narrow column apart: half a millimetre between them
        // is room enough, and gives a 15-digit SISBOV its whole width
        colunas.gap = 0.5;
        ColumnTable direita(cols);
        // The right-hand headings start at the middle and carry their own name prefixes, so the
        // two sets of heading elements do not clash.
        direita.left = W / 2;
        direita.width = W / 2 - 2;
        direita.gap = 0.5;
        direita.names.heading = QStringLiteral("hdr2");
        direita.names.detail = QStringLiteral("det2");
        report::Band semUso;
        colunas.build(gl.header, 0.5, lines->detail);
        // The right table's detail cells go into a throwaway band: the detail band holds one set
        // of cells, which the two-column detail prints in both halves.
        direita.build(gl.header, 0.5, semUso);
        colunas.layout(*lines);
        direita.layout(*lines);
        // The reasons column is narrower than its heading's words: the two
        // heading lines ("Motivo Des-" over "classificação") stay whole,
        // centred on the column, instead of wrapping into a third line the
        // heading row cannot hold.
        for (const QString& nome : { colunas.names.heading, direita.names.heading })
            if (Element* e = lines->find(nome + QStringLiteral("ANOMALIAS"))) {
                double largura = 0;
                for (const QString& linha : e->text.split(QLatin1Char('\n')))
                    largura = qMax(largura, report::textWidthMm(e->font, linha) + 0.5);
                if (largura > e->rect.width()) {
                    const double d = (largura - e->rect.width()) / 2;
                    e->rect.adjust(-d, 0, d, 0);
                }
            }
        // 8 mm holds the two heading lines; the single-column heading row needs only 5.
        gl.header.height = 8;
    } else {
        colunas.build(gl, 0.5, lines->detail);
        colunas.layout(*lines);
        gl.header.height = 5;
    }
    lines->detail.height = 4;
    // Reasons always wrap; Conforme Para wraps only in the narrow two-column cells.
    if (Element* a = lines->detail.find(QStringLiteral("detANOMALIAS")))
        a->wordWrap = true;
    if (Element* st = lines->detail.find(QStringLiteral("detSTATUS")); st && duas)
        st->wordWrap = true;
    // the "Conforme Para" cell: red with white text for the rendering plant
    alertCell(lines->detail, QStringLiteral("detSTATUS"), QStringLiteral("ppRegionConformePara"),
        [](PrintContext& c) { return c.value(QStringLiteral("GRAXARIA")).toInt() == 1; });
    gl.footer.height = 5;
    Element& regTotal = gl.footer.region(QStringLiteral("ppRegionTotalLote"), QRectF(0, 0.5, 60, 4));
    gl.footer.label(QStringLiteral("ppLabelTotalLote"), QRectF(0, 0, 14, 4), QStringLiteral("TOTAL:")).font
        = reportFont(7, true);
    // label() appends, so back() is the TOTAL label just added; the label, the count and the
    // weight all belong to the lot-total region.
    gl.footer.elements.back().region = regTotal.name;
    Element& cnt = gl.footer.calc(QStringLiteral("ppDBCalcTotalLote"), QRectF(14, 0, 14, 4), report::CalcKind::Count,
        QStringLiteral("SEQUENCIA_ABATE"), gl.name, masks::count);
    cnt.font = reportFont(7, true);
    cnt.align = Qt::AlignHCenter;
    cnt.region = regTotal.name;
    if (version.weight) {
        Element& peso = gl.footer.calc(QStringLiteral("ppDBCalcPesoLote"), QRectF(30, 0, 25, 4), report::CalcKind::Sum,
            QStringLiteral("PESO_ABATE"), gl.name, masks::carcasses);
        peso.font = reportFont(7, true);
        peso.align = Qt::AlignRight;
        peso.region = regTotal.name;
    }

    r.detail.height = 5;
    Element& srLinhas = r.detail.subReport(QStringLiteral("ppSubReportDetalhe"), QRectF(0, 0, W, 5), lines);
    // Before each print, the lines sub-report is pointed at the current chamber's rows, so every
    // chamber reuses the same layout.
    srLinhas.reopen
        = [&data, lines](PrintContext& c) { lines->data = &data.linesOf(c.value(QStringLiteral("ID_CAMARA"))); };

    // ------------------------------------------------------------ summary
    auto resumo = std::make_shared<Report>();
    resumo->page = r.page;
    out.summary = resumo;
    resumo->name = QStringLiteral("ppResumo");
    // The summary's field names are lower case, so its cells are named detstatus and detanomalias,
    // as looked up below and in showConformePara.
    resumo->data = &data.Q_Resumo.rows();
    ColumnTable colunasResumo({
        { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("camara"), .width = 50 },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
            .width = 20,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Conforme Para"), .field = QStringLiteral("status"), .width = 0, .stretch = true },
        { .caption = QStringLiteral("Motivo Desclassificação"),
            .field = QStringLiteral("anomalias"),
            .width = 60,
            .stretch = true },
        { .caption = QStringLiteral("Total"),
            .field = QStringLiteral("total_camara"),
            .width = 20,
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Desclassificadas\nAbate"),
            .field = QStringLiteral("desclassificados"),
            .width = 25,
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Habilitadas p/\nExportação"),
            .field = QStringLiteral("classificados"),
            .width = 25,
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .sum = true },
    });
    // A grey 8 mm bar behind the headings, the height the two-line headings need.
    resumo->title.shape(QStringLiteral("ppShapeResumo"), QRectF(0, 0, W, 8), 0, kCinza);
    colunasResumo.build(resumo->title, 0.5, resumo->detail);
    resumo->summary.label(QStringLiteral("ppLabelTotalResumo"), QRectF(0, 0.5, 40, 4), QStringLiteral("Total")).font
        = reportFont(7, true);
    // Totals go only under the three columns marked sum: Total, Desclassificadas and Habilitadas.
    colunasResumo.addTotals(resumo->summary, 0.5, QStringLiteral("tot"));
    colunasResumo.layout(*resumo);
    resumo->title.height = 8;
    resumo->detail.height = 4;
    resumo->summary.height = 5;
    for (const char* f : { "detstatus", "detanomalias" })
        if (Element* e = resumo->detail.find(QString::fromLatin1(f)))
            e->wordWrap = true;

    report::Band& s = r.summary;
    // The summary and the legends start on a page of their own after the last chamber.
    s.newPage = true;
    s.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 0, W, 5), resumo);
    // The summary sits at 0 and the legends at 7, 13 and 19; without the Conforme Para legend, its
    // slot at 13 stays empty.
    s.subReport(QStringLiteral("ppSubReportLegendaHabilitacoes"), QRectF(0, 7, 140, 5),
        legend(
            QStringLiteral("LegendaHabilitacoes"), QStringLiteral("Legenda Habilitações"), data.Q_Legenda.rows(), 140));
    if (version.conformeParaLegend) {
        auto legendaConformePara = legend(QStringLiteral("LegendaConformePara"),
            QStringLiteral("Legenda Conforme Para"), data.Q_ConformePara.rows(), 140);
        s.subReport(QStringLiteral("ppSubReportLegendaConformePara"), QRectF(0, 13, 140, 5), legendaConformePara);
    }
    s.subReport(QStringLiteral("ppSubReportLegendaAnomalias"), QRectF(0, 19, 140, 5),
        legend(QStringLiteral("LegendaAnomalias"), QStringLiteral("Legenda Anomalias"), data.Q_LegendaAnomallias.rows(),
            140));
    Element& assinaturas = s.region(QStringLiteral("ppRegionAssinatura"), QRectF(0, 26, W, 20));
    // Elements added by signatureBlock from here on are put in the signature region, so hiding
    // that region hides them all.
    const size_t antes = s.elements.size();
    const double altura = s.height;
    signatureBlock(s, { QStringLiteral("Inspetor da Pistagem"), QStringLiteral("Supervisor da Pistagem") }, 14, W);
    for (size_t i = antes; i < s.elements.size(); ++i)
        s.elements[i].region = assinaturas.name;
    // At least 46 mm, the region's bottom (26 + 20), so the signatures fit inside the band.
    s.height = qMax(altura, 46.0);

    // after the frame's own (logo, user, inspection text), never in their place
    auto previous = std::move(r.beforePrint);
    // The chained frame handler runs first, and then the caption replaces the placeholder; texts
    // is copied into the lambda, so the caller's LayoutTexts need not outlive this call.
    r.beforePrint = [previous, texts](PrintContext& c) {
        if (previous)
            previous(c);
        if (texts.totalCaption)
            c.element(QStringLiteral("ppLabelTotalCamara")).text = texts.totalCaption();
    };
    return out;
}

void ChamberMapLayout::showConformePara(Report& report, bool show)
{
    // find returns nothing for names absent from this version, e.g. hdr2STATUS in a single-column
    // layout, and those are skipped.
    for (const char* n : { "hdrSTATUS", "hdr2STATUS", "ppRegionConformePara" })
        if (Element* e = lines->find(QString::fromLatin1(n)))
            e->visible = show;
    if (Element* e = lines->find(QStringLiteral("ppRegionTotalLote")))
        e->visible = show;
    for (const char* n : { "hdrstatus", "detstatus" })
        if (Element* e = summary->find(QString::fromLatin1(n)))
            e->visible = show;
    // Absent when the version has no Conforme Para legend.
    if (Element* e = report.find(QStringLiteral("ppSubReportLegendaConformePara")))
        e->visible = show;
}

void ChamberMapLayout::showSignatures(Report& report, bool show)
{
    // buildLayout always creates this region, so element() is used here rather than find.
    report.element(QStringLiteral("ppRegionAssinatura")).visible = show;
}

} // namespace pistagem::reports::chamber_map
