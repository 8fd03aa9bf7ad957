/*
 * Builds the result map of chilling chambers; a ResultMapVersion decides which filters exist, how
 * lines group, and which columns and legends print. The constructor registers the statements and
 * filter widgets, and writeKeys stores the memo choices in the temporary keys. buildReport lays
 * out the page and makes the line and summary sub-reports. openData then binds and opens every
 * statement once, splits the lines by chamber into porCamara_, and, when a break is offered,
 * points the sub-report elements at the chosen break's reports. Each chamber page's sub-reports
 * re-read porCamara_ for the chamber being printed.
 */
#include "reports/postslaughter/chamber_map/ResultMapForm.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/chamber_map/ChamberMapLayout.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QRadioButton>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// Grey of the R08 code box and of the summary's heading bar.
const QColor kCinza(0xD9, 0xD9, 0xD9);

// "Procedência": the origins of type 'P' not chosen yet, by sigla.
MemoOptions originMemo()
{
    // Chosen siglas are written to key 3 as characters, the key R08_MEIAS reads when
    // FILTRARPROCEDENCIA is set; the picker leaves out siglas already in the key, so none is
    // chosen twice.
    return { .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Procedência"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("<Todas>"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql = "SELECT 0 SEL, D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\"\n"
                     "  FROM VANTO_PEC.DESTINO_ABATE D\n"
                     " WHERE D.TIPO_DESTINO = 'P'\n"
                     "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C\n"
                     "                    WHERE C.CHAVE = 3 AND C.CARACTER = D.SIGLA)\n"
                     " ORDER BY D.SIGLA",
        .ownDialog = true };
}

// "Câmara": the active chilling chambers of the line's company not chosen
// yet, by code, whatever their openings.
MemoOptions activeChamberMemo(const LineLookup* linha)
{
    // Chosen codes go to key 1 as numbers; the picker offers only chambers that have a stock
    // address in a warehouse of the line's company.
    return { .name = QStringLiteral("edtCamara"),
        .caption = QStringLiteral("Câmara"),
        .buttonName = QStringLiteral("btnCamara"),
        .labelName = QStringLiteral("txtCamara"),
        .allText = QStringLiteral("<Todas>"),
        .key = 1,
        .column = KeyColumn::Numero,
        .pickerSql = "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\"\n"
                     "  FROM VANTO_MAT.CAMARA C\n"
                     " WHERE C.TIPO_CAMARA = 'C' AND C.ATIVO = 1\n"
                     "   AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 1)\n"
                     "   AND EXISTS (SELECT 1 FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E\n"
                     "                 JOIN VANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                     "                WHERE E.ID_CAMARA = C.ID_CAMARA AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                     " ORDER BY C.CODIGO_CAMARA",
        .pickerParams =
            [linha] {
                // Evaluated when the picker opens, so the company follows the line chosen at that
                // moment; the captured lookup must outlive the memo.
                return QVariantMap { { QStringLiteral("CODIGO_EMPRESA"), linha->company() } };
            },
        .ownDialog = true };
}

// The headings of the lines over each of the n columns, in `band` at y.
void headingsPerColumn(Report& lines, report::Band& band, double y, const QList<Column>& columns, int n)
{
    // Each of the n columns gets an equal share of the body width, less 2 for the gap: with W 277
    // and n 2, the lefts are 0 and 138.5 and each width is 136.5.
    const double W = lines.page.bodyWidth();
    for (int k = 0; k < n; ++k) {
        ColumnTable t(columns);
        t.left = k * W / n;
        t.width = W / n - 2;
        report::Band semUso;
        // Columns after the first take numbered names (hdr2, det2, ...) so that their elements do
        // not clash with the first column's.
        if (k > 0) {
            t.names.heading = QStringLiteral("hdr%1").arg(k + 1);
            t.names.detail = QStringLiteral("det%1").arg(k + 1);
        }
        // Only the first column's detail cells go into the lines' detail band; the others land in
        // a throwaway band, since linesReport repeats that single detail across n columns.
        t.build(band, y, k == 0 ? lines.detail : semUso);
        t.layout(lines);
    }
}

// A group's footer: its caption and the count of its lines.
void countFooter(report::Group& g, const QString& caption)
{
    g.footer.height = 5;
    // Element names carry the group name, so two footers in one report stay distinct; the count of
    // SEQUENCIA_ABATE is tied to this group by the same name.
    g.footer.label(QStringLiteral("ppLabel") + g.name, QRectF(0, 0.5, 22, 4), caption).font = reportFont(7, true);
    Element& n = g.footer.calc(QStringLiteral("ppDBCalc") + g.name, QRectF(22, 0.5, 14, 4), report::CalcKind::Count,
        QStringLiteral("SEQUENCIA_ABATE"), g.name, masks::count);
    n.font = reportFont(7, true);
    n.align = Qt::AlignHCenter;
}

// The lines of a chamber as the version groups them.
std::shared_ptr<Report> linesReport(
    const ResultMapVersion& v, const QList<Column>& colunas, Agrupamento agrupamento, const report::PageSetup& page)
{
    auto lines = std::make_shared<Report>();
    lines->page = page;
    lines->name = QStringLiteral("ppDetalhe");
    const double W = page.bodyWidth();
    // A plain list prints in one column; the grouped layouts use the version's column count.
    const int n = agrupamento == Agrupamento::Lista ? 1 : v.colunas;
    switch (agrupamento) {
    case Agrupamento::Lista:
        headingsPerColumn(*lines, lines->title, 0.5, colunas, 1);
        lines->title.height = 5;
        break;
    case Agrupamento::Tipo: {
        // Lines break on TIPO, each break titled by its value over the column headings;
        // keepTogether asks for a type's lines to stay on one page.
        report::Group& g = lines->addGroup(QStringLiteral("ppGroupTipo"), QStringLiteral("TIPO"));
        g.keepTogether = true;
        g.header.dbText(QStringLiteral("ppDBTextTipo"), QRectF(0, 0.5, 80, 4.5), QStringLiteral("TIPO")).font
            = reportFont(9, true);
        headingsPerColumn(*lines, g.header, 5.5, colunas, n);
        g.header.height = 10;
        break;
    }
    case Agrupamento::Lote: {
        // One break per lot, with the headings repeated at each break and a "TOTAL:" footer
        // holding the lot's line count.
        report::Group& g = lines->addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("SEQ_LOTE"));
        g.keepTogether = true;
        headingsPerColumn(*lines, g.header, 0.5, colunas, n);
        g.header.height = 5;
        countFooter(g, QStringLiteral("TOTAL:"));
        break;
    }
    case Agrupamento::LoteDestino: {
        // Two breaks: the lot outside, added first, and within it ID_TIPIFICACAO_GADO, whose
        // header shows DESCRICAO after "Destino:". Both footers count lines, so a lot with two
        // typifications prints two destination totals and one lot total.
        report::Group& g = lines->addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("SEQ_LOTE"));
        g.keepTogether = true;
        countFooter(g, QStringLiteral("Total Lote:"));
        report::Group& d = lines->addGroup(QStringLiteral("ppGroupDestino"), QStringLiteral("ID_TIPIFICACAO_GADO"));
        d.header.label(QStringLiteral("ppLabelDestino"), QRectF(0, 0.5, 14, 4.5), QStringLiteral("Destino:")).font
            = reportFont(8, true);
        d.header.dbText(QStringLiteral("ppDBTextDestino"), QRectF(14, 0.5, 80, 4.5), QStringLiteral("DESCRICAO")).font
            = reportFont(8, true);
        headingsPerColumn(*lines, d.header, 5.5, colunas, n);
        d.header.height = 10;
        countFooter(d, QStringLiteral("Total Destino:"));
        break;
    }
    }
    // The detail band repeats across n columns, each W / n wide, matching the heading blocks that
    // headingsPerColumn placed.
    lines->detail.columns = n;
    lines->detail.columnWidth = W / n;
    lines->detail.height = 4;
    // Only versions that name an alert field get the alert region, tied to that field's detail
    // cell and to the version's alert predicate.
    if (!v.alertField.isEmpty())
        alertCell(lines->detail, QStringLiteral("det") + v.alertField, QStringLiteral("ppRegionAlerta"), v.alert);
    return lines;
}

// The summary under its grey headings, with a "Total" row of the counts.
std::shared_ptr<Report> summaryReport(
    const QList<Column>& columns, report::MemoryRows& rows, const report::PageSetup& page)
{
    const double W = page.bodyWidth();
    auto resumo = std::make_shared<Report>();
    resumo->page = page;
    resumo->name = QStringLiteral("ppResumo");
    resumo->data = &rows;
    ColumnTable colunasResumo(columns);
    // The grey shape spans the full body width behind the headings, which build places 0.5 below
    // its top.
    resumo->title.shape(QStringLiteral("ppShapeResumo"), QRectF(0, 0, W, 8), 0, kCinza);
    colunasResumo.build(resumo->title, 0.5, resumo->detail);
    resumo->summary.label(QStringLiteral("ppLabelTotalResumo"), QRectF(0, 0.5, 40, 4), QStringLiteral("Total")).font
        = reportFont(7, true);
    // The totals row gets a cell, prefixed tot, for each column marked sum, beside the "Total"
    // caption.
    colunasResumo.addTotals(resumo->summary, 0.5, QStringLiteral("tot"));
    colunasResumo.layout(*resumo);
    resumo->title.height = 8;
    resumo->detail.height = 4;
    resumo->summary.height = 5;
    // The "Conforme Para" cell (field status) wraps long text onto more lines; find gives nothing
    // when the columns leave it out, as they do when conformePara is off.
    if (Element* e = resumo->detail.find(QStringLiteral("detstatus")))
        e->wordWrap = true;
    return resumo;
}

} // namespace

// Removal goes from the back: column 3 (the number) is removed before column 2 (Clas.), so index 2
// still points at Clas. after the first removal. With numero empty, classificacao false and no
// status, Lote and Seq. remain, and Seq. gets width 0.
QList<Column> resultLines(const QString& numero, const QString& status, bool classificacao)
{
    QList<Column> c {
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("SEQ_LOTE"),
            .width = 10,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 10,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Clas."),
            .field = QStringLiteral("CLASSIFICACAO"),
            .width = 14,
            .align = Qt::AlignHCenter },
        { .caption = numero, .field = QStringLiteral("NUMERO_DIA"), .width = 30, .align = Qt::AlignHCenter },
    };
    if (numero.isEmpty())
        c.removeAt(3);
    if (!classificacao)
        c.removeAt(2);
    // When status has a caption, a STATUS column stretches over the rest of the width; without it,
    // the last remaining column takes width 0 in its place.
    if (!status.isEmpty())
        c.append({ .caption = status, .field = QStringLiteral("STATUS"), .width = 0, .stretch = true });
    else
        c.last().width = 0;
    return c;
}

std::function<bool(PrintContext&)> renderingAlert()
{
    // Holds for lines headed to the rendering plant, where GRAXARIA is 1; the statements default
    // it to 0.
    return [](PrintContext& c) { return c.value(QStringLiteral("GRAXARIA")).toInt() == 1; };
}

std::function<bool(PrintContext&)> resultAlert()
{
    // Holds only when the status text is exactly NE or NR; any longer text does not match.
    return [](PrintContext& c) {
        const QString s = c.value(QStringLiteral("STATUS")).toString();
        return s == QStringLiteral("NE") || s == QStringLiteral("NR");
    };
}

std::function<bool(PrintContext&)> notConformingAlert()
{
    return [](PrintContext& c) {
        return c.value(QStringLiteral("TIPO")).toString() == QStringLiteral("Carcaças não Conforme");
    };
}

std::function<bool(PrintContext&)> untracedAlert()
{
    // NE always alerts; NR alerts only when the line is traced (RASTREADO 1); any condemned line
    // (CONDENACAO 1) alerts whatever its status.
    return [](PrintContext& c) {
        const QString s = c.value(QStringLiteral("STATUS")).toString();
        return s == QStringLiteral("NE")
            || (s == QStringLiteral("NR") && c.value(QStringLiteral("RASTREADO")).toInt() == 1)
            || c.value(QStringLiteral("CONDENACAO")).toInt() == 1;
    };
}

QList<Column> untracedSummaryColumns()
{
    // A chamber column of width 0, followed by four summed counts, each 25 wide, right-aligned,
    // with the whole-number mask.
    QList<Column> c { { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("camara"), .width = 0 } };
    for (const auto& [caption, field] : { std::pair { QStringLiteral("Total"), QStringLiteral("total_camara") },
             std::pair { QStringLiteral("Não Rastreados"), QStringLiteral("nao_rastreado") },
             std::pair { QStringLiteral("Não Exportável"), QStringLiteral("nao_exportavel") },
             std::pair { QStringLiteral("Rastreados"), QStringLiteral("rastreado") } })
        c.append({ .caption = caption,
            .field = field,
            .width = 25,
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .sum = true });
    return c;
}

QList<Column> resultSummaryColumns(bool conformePara, const QString& desclassificadas)
{
    QList<Column> c {
        { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("camara"), .width = 55 },
        { .caption = QStringLiteral("Classificação"),
            .field = QStringLiteral("CLASSIFICACAO"),
            .width = 22,
            .align = Qt::AlignHCenter },
    };
    if (conformePara)
        c.append({ .caption = QStringLiteral("Conforme Para"),
            .field = QStringLiteral("status"),
            .width = 0,
            .stretch = true });
    // The three count columns are 22 wide beside the stretched "Conforme Para" column and width 0
    // without it; their sums feed the summary's Total row.
    for (const auto& [caption, field] : { std::pair { QStringLiteral("Total"), QStringLiteral("total_camara") },
             std::pair { desclassificadas, QStringLiteral("desclassificados") },
             std::pair { QStringLiteral("Habilitadas p/\nExportação"), QStringLiteral("classificados") } })
        c.append({ .caption = caption,
            .field = field,
            .width = conformePara ? 22.0 : 0.0,
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .sum = true });
    return c;
}

ResultMapForm::ResultMapForm(QWidget* owner, ResultMapVersion version)
    : ReportForm(owner)
    , version_(std::move(version))
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), version_.mestre)
    , Q_Classificado(QStringLiteral("Q_Classificado"), version_.detalhe)
    , Q_Resumo(QStringLiteral("Q_Resumo"), version_.resumo)
    , Q_Legenda(QStringLiteral("Q_Legenda"), version_.legenda)
    , FDQuery2(QStringLiteral("FDQuery2"), version_.detalheDestino)
    , FDQuery3(QStringLiteral("FDQuery3"), version_.resumoDestino)
{
    setObjectName(version_.objectName);
    setWindowTitle(version_.caption);
    // FDQuery2 and FDQuery3 are registered only when the version offers the break, the only case
    // in which openData opens them.
    for (ReportQuery* q : { &Q_Relatorio, &Q_Classificado, &Q_Resumo, &Q_Legenda })
        registerQuery(*q);
    if (version_.quebra) {
        registerQuery(FDQuery2);
        registerQuery(FDQuery3);
    }
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // The origin and chamber memos exist only with the origin filter; writeKeys and the header's
    // echoes test the same flag before using them.
    if (version_.filtroOrigem) {
        edtDestinos = f->memo(originMemo());
        edtCamara = f->memo(activeChamberMemo(DBLookupComboBoxLinha));
    }
    if (version_.quebra) {
        const QList<QRadioButton*> quebra = f->radios(QStringLiteral("Quebra"),
            { { QStringLiteral("rbPorLote"), QStringLiteral("por Lote") },
                { QStringLiteral("rbPorLoteDestino"), QStringLiteral("por Lote e Destino") } });
        // The second radio is the lot-and-destination break, checked by default; only its state is
        // kept, since "por Lote" is the other choice.
        rbPorLoteDestino = quebra.value(1);
        rbPorLoteDestino->setChecked(true);
    }
    if (version_.emissaoSempre)
        emissionDate = EmissionDate::Always;
    if (version_.legendaPorCamara)
        chkExibirLegendaPorCamara = f->checkBox(
            QStringLiteral("chkExibirLegendaPorCamara"), QStringLiteral("Exibir Legenda Por Câmara"), false);
}

bool ResultMapForm::porDestino() const
{
    // False without the break choice, where the radio is never created.
    return rbPorLoteDestino && rbPorLoteDestino->isChecked();
}

void ResultMapForm::writeKeys()
{
    // Without the origin filter the memos are never created, so no key is written.
    if (!version_.filtroOrigem)
        return;
    // each memo checked before its key is written
    edtDestinos->writeKey();
    // The flag is bound as FILTRARPROCEDENCIA; listaProcedenciaFiltro is what the header's
    // "Procedência:" echo prints, "<Todas>" when nothing filters.
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    edtCamara->writeKey();
}

// Every statement once, whatever the number of chambers; each chamber page
// takes its lines and lots from the rows read. No message for a day without
// chambers: the report prints empty.
void ResultMapForm::openData()
{
    db::Connection& connection = shell::mainConnection();
    QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    if (version_.filtroOrigem)
        params.insert(QStringLiteral("FILTRARPROCEDENCIA"), filtrarProcedencia);
    const bool destino = porDestino();
    ReportQuery& linhas = destino ? FDQuery2 : Q_Classificado;
    ReportQuery& resumo = destino ? FDQuery3 : Q_Resumo;
    // Master, lines, summary and legend get the same connection and parameters and open in this
    // order; the break decides which lines and summary statements these are.
    const auto queries = { &Q_Relatorio, &linhas, &resumo, &Q_Legenda };
    for (ReportQuery* q : queries)
        q->setConnection(&connection);
    ReportQuery::bind(queries, params);
    for (ReportQuery* q : queries)
        q->open();
    // The lines of every chamber are split once here; each chamber page then reads its share from
    // porCamara_ rather than from a query per chamber.
    porCamara_.split(linhas.rows());
    if (version_.quebra) {
        // the chosen break's lines and summary; by typification the
        // chambers follow one another, each kept on one page
        report::Report& r = report();
        // Index 1 holds the destination break's reports and index 0 the lot break's, as
        // buildReport made them.
        r.element(QStringLiteral("ppSubReportDetalhe")).subReport = linhas_[destino ? 1 : 0];
        r.element(QStringLiteral("ppSubReportResumo")).subReport = resumos_[destino ? 1 : 0];
        resumos_[destino ? 1 : 0]->data = &resumo.rows();
        report::Group* g = r.group(QStringLiteral("ppGroupCamara"));
        g->newPage = !destino;
        g->keepTogether = destino;
    }
    if (chkExibirLegendaPorCamara) {
        report::Report& r = report();
        const bool porCamara = chkExibirLegendaPorCamara->isChecked();
        // The per-chamber legend footer shows only when the box is ticked, and the header's
        // checkbox echoes the choice.
        r.group(QStringLiteral("ppGroupCamara"))->footer.visible = porCamara;
        r.element(QStringLiteral("ppCheckBoxLegendaPorCamara")).checked = porCamara;
    }
}

// The chamber's count under its caption and its lots.
void ResultMapForm::chamberCount(report::Band& h)
{
    h.label(QStringLiteral("ppLabelTotalCamara"), QRectF(75, 7.5, 60, 4), version_.totalCaption).font
        = reportFont(8, true);
    Element& total = h.label(QStringLiteral("ppDBTextTotalCamara"), QRectF(135, 7.5, 20, 4), QString());
    total.font = reportFont(8);
    // TOTAL_CAMARA is the same on every line of a chamber, so the first line gives it; a chamber
    // without lines prints blank rather than 0.
    total.onPrint = [this](PrintContext& c) {
        report::MemoryRows& l = porCamara_.linesOf(c.value(QStringLiteral("ID_CAMARA")));
        l.first();
        const int n = l.eof() ? 0 : l.value(QStringLiteral("TOTAL_CAMARA")).toInt();
        c.element(QStringLiteral("ppDBTextTotalCamara")).text = n == 0 ? QString() : QString::number(n);
    };
    h.label(QStringLiteral("ppLabelLotes"), QRectF(0, 13, 38, 4), QStringLiteral("Identificação dos Lotes:")).font
        = reportFont(8, true);
    auto lots = std::make_shared<Report>();
    lots->name = QStringLiteral("ppLotes");
    lots->detail.height = 4;
    // Lots fill version_.lotColumns columns of 14 each, inside a sub-report lotColumns × 14 wide:
    // 8 columns take 112, starting at x 38.
    lots->detail.columns = version_.lotColumns;
    lots->detail.columnWidth = 14;
    Element& lote = lots->detail.dbText(QStringLiteral("ppDBTextLote"), QRectF(0, 0, 10, 4), QStringLiteral("LOTE"));
    lote.font = reportFont(8);
    lote.align = Qt::AlignRight;
    lote.blankWhenZero = true;
    Element& srLotes
        = h.subReport(QStringLiteral("ppSubReportLotes"), QRectF(38, 13, version_.lotColumns * 14.0, 4), lots);
    // Before each chamber prints, the lots sub-report is pointed at that chamber's lots, found by
    // the master row's ID_CAMARA.
    srLotes.reopen
        = [this, lots](PrintContext& c) { lots->data = &porCamara_.lotsOf(c.value(QStringLiteral("ID_CAMARA"))); };
}

void ResultMapForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = version_.caption;
    // The master, with one row per chamber, drives the pages; the lines and lots come from
    // porCamara_, keyed by its ID_CAMARA.
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    QList<FilterEcho> ecos { { .caption = QStringLiteral("Linha Produção:"),
                                 .field = QStringLiteral("DESCRICAO_LINHA") },
        dateEcho(cxDateEditDataAbate) };
    // The chamber echo prints the master's filter text; the origin echo asks the form at print
    // time for the list that writeKeys built.
    if (version_.filtroOrigem)
        ecos << FilterEcho { .caption = QStringLiteral("Câmara:"), .field = QStringLiteral("DESCRICAOFILTROCAMARA") }
             << FilterEcho { .caption = QStringLiteral("Procedência:"),
                    .text = [this] { return listaProcedenciaFiltro; } };
    // frame draws the header and returns the height it used, below which the legend checkbox goes;
    // the R08 code prints only in versions that set codigo.
    const double topo = frame(r, *this,
        { .title = QStringLiteral("Mapeamento de Câmaras de Resfriamento"),
            .titlePoints = 14,
            .code = version_.codigo ? QStringLiteral("R08") : QString(),
            .codeFill = kCinza,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = ecos,
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionByFlag = !version_.emissaoSempre });
    if (version_.legendaPorCamara) {
        r.pageHeader
            .label(QStringLiteral("ppLabelLegendaPorCamara"), QRectF(0, topo, 45, 4),
                QStringLiteral("Exibir Legenda por Câmara:"))
            .font
            = reportFont(8, true);
        r.pageHeader.checkBox(QStringLiteral("ppCheckBoxLegendaPorCamara"), QRectF(46, topo, 4, 4));
        // The page header grows to fit the checkbox row when the frame left it shorter.
        r.pageHeader.height = qMax(r.pageHeader.height, topo + 5);
    }

    // ------------------------------------------------------------ chamber
    report::Group& g = chamber_map::chamberGroup(r, version_.closingFormat, 120);
    report::Band& h = g.header;
    // Without the count the chamber header is 12 high; otherwise chamberCount places its rows at
    // 7.5 and 13.
    if (!version_.contagemDaCamara)
        h.height = 12;
    else
        chamberCount(h);
    if (version_.legendaPorCamara) {
        g.footer.height = 6;
        g.footer.subReport(QStringLiteral("ppSubReportLegendaCamara"), QRectF(0, 1, 140, 5),
            chamber_map::legend(QStringLiteral("LegendaCamara"), QStringLiteral("Legenda"), Q_Legenda.rows(), 140));
    }

    // -------------------------------------------------------------- lines
    linhas_[0] = linesReport(version_, version_.linhas, version_.agrupamento, r.page);
    if (version_.quebra)
        linhas_[1] = linesReport(version_, version_.linhasDestino, Agrupamento::LoteDestino, r.page);
    r.detail.height = 5;
    Element& srLinhas = r.detail.subReport(QStringLiteral("ppSubReportDetalhe"), QRectF(0, 0, W, 5), linhas_[0]);
    // Before each chamber prints, whichever lines report the element holds is pointed at that
    // chamber's lines, so the swap in openData needs no change here.
    srLinhas.reopen = [this](PrintContext& c) {
        c.element(QStringLiteral("ppSubReportDetalhe")).subReport->data
            = &porCamara_.linesOf(c.value(QStringLiteral("ID_CAMARA")));
    };

    // ------------------------------------------------------------ summary
    resumos_[0] = summaryReport(version_.colunasResumo, Q_Resumo.rows(), r.page);
    if (version_.quebra)
        resumos_[1] = summaryReport(version_.colunasResumoDestino, FDQuery3.rows(), r.page);
    // The summary starts its own page after the last chamber, with the legend 7 below the summary
    // sub-report's top.
    r.summary.newPage = true;
    r.summary.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 0, W, 5), resumos_[0]);
    if (version_.mostraLegenda)
        r.summary.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, 140, 5),
            chamber_map::legend(QStringLiteral("Legenda"), QStringLiteral("Legenda"), Q_Legenda.rows(), 140));
    r.summary.height = 12;
}

} // namespace pistagem::reports
