/*
 * Lays out the bands of the shipped-quarters report and keeps what must be re-laid later in a
 * ShippedQuartersLayout. buildLayout nests the groups (optional family, shipping date, a hidden
 * order group, invoice, product), places the column table's headings in the invoice header and its
 * rows in the detail band, and adds count rows to each group footer and to the summary. It then
 * optionally adds a legend sub-report and an observation region. Before each request ajustaColunas
 * and ajustaLegenda change widths by element name, so those names must match the ones built here.
 * finish places fixed columns once.
 */
#include "reports/postslaughter/shipped_quarters/ShippedQuartersLayout.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"

namespace pistagem::reports::shipped_quarters {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The layout routines' constants, in inches.
constexpr double kPasso = -0.0104; // each column starts this far from the end of the one before
// kRecuo is subtracted at both ends, so a heading is 2 × 0.0313 in narrower than its rectangle.
// boxedTable applies kPasso, which is negative: each column starts 0.0104 in before the previous
// one ends, so neighbouring boxes share their border line.
constexpr double kRecuo = 0.0313; // a heading label starts this far inside its rectangle (and ends as far from its end)
constexpr double kTopoCabecalhoColunas = 0.2673; // the headings under the order line

// kAlturaTitulos and kAlturaLinha are used as given, without kPolegada, unlike the inch constants
// above.
constexpr double kAlturaTitulos = 8; // the column headings (two lines for the loading time)
constexpr double kAlturaLinha = 4.5;

Column column(const char* caption, const char* field, const char* name, double fraction)
{
    // Every column is centred. Callers set mask, sum, unit or stretch afterwards on the returned
    // value.
    return Column { .caption = QString::fromUtf8(caption),
        .field = QString::fromLatin1(field),
        .align = Qt::AlignHCenter,
        .fraction = fraction,
        .name = QString::fromLatin1(name) };
}

// A boxed table of the map's columns, named as the layout routines know them.
ColumnTable boxedTable(QList<Column> columns)
{
    // The element prefixes and "ppRegion2" are the names the layout routines look up. ppRegion2
    // must match the invoice-header region that buildLayout creates, or the headings land outside
    // it.
    ColumnTable t(std::move(columns));
    t.names = { .heading = QStringLiteral("pplblcama"),
        .detail = QStringLiteral("ppdbtcama"),
        .headingBox = QStringLiteral("ppreclblcama"),
        .detailBox = QStringLiteral("pprecdbtcama") };
    t.boxed = true;
    t.step = kPasso * kPolegada;
    t.inset = kRecuo * kPolegada;
    t.headingHeight = kAlturaTitulos;
    t.rowHeight = kAlturaLinha;
    t.headingFont = reportFont(8, true);
    t.detailFont = reportFont(8);
    t.headingRegion = QStringLiteral("ppRegion2");
    return t;
}

} // namespace

// The ten columns and their design fractions of the filter box (they add
// up to 0.9965: the last column shown takes what is left).
ColumnTable runTimeColumns()
{
    // The Peso column is the only one summed, and the totals rows show its kg. Conforme Para is
    // the only one that stretches with its text.
    const auto col = column;
    Column peso = col("Peso (kg)", "PESO", "Peso", 0.096271194);
    peso.mask = masks::weight3;
    peso.sum = true;
    peso.unit = QStringLiteral("kg");
    Column conforme = col("Conforme Para", "STATUS", "ComformePara", 0.2253868549);
    conforme.stretch = true;
    return boxedTable({
        col("Câmara", "CAMARA", "Camara", 0.0675550255),
        col("Lote", "LOTE", "Lote", 0.0423792376),
        col("Sequêncial", "SEQUENCIA_ABATE", "Sequencial", 0.0933830139),
        col("Banda", "BANDA", "Banda", 0.0569633946),
        col("SISBOV", "NUMERO_DIA", "Sisbov", 0.1682073186),
        peso,
        col("SIF", "CODIGO_SIF", "Sif", 0.0410568743),
        col("Horário da\nExpedição", "HORARIO_EXPEDICAO", "HorarioExpedicao", 0.1099342631),
        col("Habilitação", "HABILITACAO", "Habilitacao", 0.0953628236),
        conforme,
    });
}

ColumnTable fixedColumnsV7()
{
    // These fractions add up to 1.00 (0.12 + 0.11 + 0.19 + 0.11 + 0.1 + 0.17 + 0.2), so the fixed
    // columns fill the whole filter width.
    Column data = column("Data Abate", "DATA_ABATE", "DataAbate", 0.12);
    data.mask = QStringLiteral("dd/mm/yyyy");
    return boxedTable({
        data,
        column("Sequência", "SEQUENCIA", "Sequencia", 0.11),
        column("SISBOV", "NUMERO_DIA", "Sisbov", 0.19),
        column("Habilitação", "HABILITACAO", "Habilitacao", 0.11),
        column("SIF Origem", "CODIGO_SIF", "Sif", 0.1),
        column("Cronologia", "CRONOLOGIA", "Cronologia", 0.17),
        column("Qualidade", "QUALIDADE", "Qualidade", 0.2),
    });
}

ColumnTable earlyColumns(bool classe, const QString& pesoMask, const QString& lastCaption, const QString& lastField)
{
    // The fractions also add up to 1.00: without Classe the last column takes 0.27, and with it
    // Classe takes 0.1 and the last column 0.17.
    QList<Column> c {
        column("Câmara", "CAMARA", "Camara", 0.1),
        column("Lote", "LOTE", "Lote", 0.08),
        column("Sequência", "SEQUENCIA_ABATE", "Sequencial", 0.11),
        column("Banda", "BANDA", "Banda", 0.08),
        column("SISBOV", "NUMERO_DIA", "Sisbov", 0.22),
    };
    if (classe)
        c << column("Classe", "CLASSE", "Classe", 0.1);
    Column peso = column("Peso (kg)", "PESO", "Peso", 0.14);
    peso.mask = pesoMask;
    peso.sum = true;
    peso.unit = QStringLiteral("kg");
    // column() only accepts const char*, so the last column is built blank and then given the
    // caller's QString caption and field.
    Column ultima = column("", "", "Ultima", classe ? 0.17 : 0.27);
    ultima.caption = lastCaption;
    ultima.field = lastField;
    c << peso << ultima;
    return boxedTable(std::move(c));
}

namespace {

// The totals rows: the footer of each group and the summary. Every quarter
// is a piece (received ones have no slaughter sequence): the rows counted.
struct Totals {
    // suffix ends every element name of the row, e.g. "NF" gives ppDBCalcNF, ppLabelTotalNF and
    // ppDBCalcPecasNF, so each name is unique per row.
    const char* suffix;
    const char* caption;
};
// buildLayout picks these rows by index (0 product, 1 invoice, 2 date, 3 family, 4 summary), so
// their order must not change.
constexpr Totals kTotais[] = {
    { "Produto", "Total Produto" },
    { "NF", "Total NF" },
    { "Data", "Total Data" },
    { "Familia", "Total Família" },
    { "Geral", "Total Geral" },
};

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

TotalsRow totalsRow(const Totals& t, const QString& resetGroup)
{
    const QString suffix = s(t.suffix);
    // resetGroup restarts the count at each break of that group. The summary passes an empty name,
    // so its count runs over the whole report.
    return { .prefix = QStringLiteral("ppDBCalc") + suffix,
        .caption = s(t.caption),
        .captionWidth = 30,
        .countUnit = QStringLiteral("Peças"),
        .resetGroup = resetGroup,
        .boxPrefix = QString(),
        .captionName = QStringLiteral("ppLabelTotal") + suffix,
        .countName = QStringLiteral("ppDBCalcPecas") + suffix,
        .countUnitName = QStringLiteral("ppLabelPecas") + suffix };
}

// ------------------------------------------------------------------ legend

struct LegendGroup {
    // suffix names the legend elements that ajustaLegenda looks up again, and pieces and weight
    // are the legend statement's fields.
    const char* suffix; // of the element names
    const char* caption;
    const char* pieces; // fields
    const char* weight;
};
// Groups 0 to 2 are the quarters by reference. Group 3 is the classification total, the only one
// whose cells show a zero.
constexpr LegendGroup kGruposLegenda[4] = {
    { "Traseiro", "Traseiro", "QUANTIDADE_TRASEIRO", "PESO_TRASEIRO" },
    { "Dianteiro", "Dianteiro", "QUANTIDADE_DIANTEIRO", "PESO_DIANTEIRO" },
    { "PA", "Ponta de Agulha", "QUANTIDADE_PA", "PESO_PA" },
    { "TotalGeral", "Total Geral", "QUANTIDADE_CLASSIFICACAO", "PESO_CLASSIFICACAO" },
};
constexpr double kLegHabilitacao = 58; // mm
constexpr double kLegStatus = 14;
constexpr double kLegPecas = 0.5; // in
constexpr double kLegPesos = 0.6563;
constexpr double kLegLabelPecas = 0.4168;
constexpr double kLegLabelPesos = 0.6042;
// Half the difference between cell and label, 0.0416 in, which centres the 0.4168-in label inside
// the 0.5-in cell.
constexpr double kLegRecuo = (kLegPecas - kLegLabelPecas) / 2;

double legendLeft(int g)
{
    // Mixes millimetres and inches, so the inch part is scaled by kPolegada. For g = 1 this is 72
    // mm plus 1.1563 in.
    return kLegHabilitacao + kLegStatus + g * (kLegPecas + kLegPesos) * kPolegada;
}

// A cell: its rectangle and its text inside.
void cell(report::Band& band, const QString& rect, const QString& text, const QRectF& r, const QString& value,
    const QString& field, const QString& mask, bool bold, bool blankWhenZero)
{
    // The 0.2 border is drawn first. The text sits 0.5 below the rectangle's top and is 3.5 high,
    // inset by kLegRecuo at both sides.
    band.shape(rect, r, 0.2);
    // An empty field makes a fixed label showing value. Otherwise the cell is a data field printed
    // with mask.
    Element& e = field.isEmpty()
        ? band.label(text,
            QRectF(r.left() + kLegRecuo * kPolegada, r.top() + 0.5, r.width() - 2 * kLegRecuo * kPolegada, 3.5), value)
        : band.dbText(text,
            QRectF(r.left() + kLegRecuo * kPolegada, r.top() + 0.5, r.width() - 2 * kLegRecuo * kPolegada, 3.5), field,
            mask);
    e.font = reportFont(7, bold);
    e.align = Qt::AlignHCenter;
    e.blankWhenZero = blankWhenZero;
}

std::shared_ptr<Report> legendReport(ShippedQuartersData& data, const LayoutVariant& v)
{
    // The legend draws its rows from the Q_Legenda statement, not the report's main data.
    auto l = std::make_shared<Report>();
    l->name = QStringLiteral("ppLegenda");
    l->data = &data.Q_Legenda.rows();
    report::Band& t = l->title;
    t.height = 17;
    t.label(QStringLiteral("ppLabelLegenda"), QRectF(0, 0, 40, 4.5), QStringLiteral("Legenda")).font
        = reportFont(9, true);
    // without weights each "Peças" cell takes its group's whole width
    const double pecas = (v.legendWeights ? kLegPecas : kLegPecas + kLegPesos) * kPolegada;
    const double pesos = v.legendWeights ? kLegPesos * kPolegada : 0;
    // without a status column the row heading takes its room
    const double habilitacao = v.legendStatus ? kLegHabilitacao : kLegHabilitacao + kLegStatus;
    // The title runs from 5 to 17: group captions on 5 to 11, and the Peças and Pesos headings on
    // 11 to 17.
    cell(t, QStringLiteral("pprctLegHabilitacao"), QStringLiteral("pplblLegHabilitacao"), QRectF(0, 5, habilitacao, 12),
        v.legendFirst, {}, {}, true, false);
    if (v.legendStatus)
        cell(t, QStringLiteral("pprctLegStatus"), QStringLiteral("pplblLegStatus"),
            QRectF(kLegHabilitacao, 5, kLegStatus, 12), QStringLiteral("Status"), {}, {}, true, false);
    for (int g = 0; g < 4; ++g) {
        const LegendGroup& lg = kGruposLegenda[g];
        const QString sfx = s(lg.suffix);
        const double x = legendLeft(g);
        // Group 0's caption comes from the version's traseiro text, and the other groups keep
        // their fixed captions.
        cell(t, QStringLiteral("pprctLeg") + sfx, QStringLiteral("pplblLegenda") + sfx, QRectF(x, 5, pecas + pesos, 6),
            g == 0 ? v.traseiro : s(lg.caption), {}, {}, true, false);
        cell(t, QStringLiteral("pprctLegPecas") + sfx, QStringLiteral("pplblLegPecas") + sfx, QRectF(x, 11, pecas, 6),
            QStringLiteral("Peças"), {}, {}, true, false);
        if (v.legendWeights)
            cell(t, QStringLiteral("pprctLegPesos") + sfx, QStringLiteral("pplblLegPesos") + sfx,
                QRectF(x + pecas, 11, pesos, 6), QStringLiteral("Pesos (kg)"), {}, {}, true, false);
    }
    report::Band& d = l->detail;
    d.height = 4.5;
    report::Band& sm = l->summary;
    sm.height = 4.5;
    cell(d, QStringLiteral("pprctLegDetHabilitacao"), QStringLiteral("ppdbtLegDetHabilitacao"),
        QRectF(0, 0, habilitacao, 4.5), {}, QStringLiteral("DESCRICAO_DESTINO"), {}, false, false);
    if (v.legendStatus)
        cell(d, QStringLiteral("pprctLegDetStatus"), QStringLiteral("ppdbtLegDetStatus"),
            QRectF(kLegHabilitacao, 0, kLegStatus, 4.5), {}, QStringLiteral("RESULTADO_CLASSIFICACAO"), {}, false,
            false);
    // The summary's "Total" spans 72 mm even without a status column, matching the wider
    // habilitation cell.
    cell(sm, QStringLiteral("pprctLegSumTotal"), QStringLiteral("pplblLegSumTotal"),
        QRectF(0, 0, kLegHabilitacao + kLegStatus, 4.5), QStringLiteral("Total"), {}, {}, true, false);
    for (int g = 0; g < 4; ++g) {
        const LegendGroup& lg = kGruposLegenda[g];
        const QString sfx = s(lg.suffix);
        const double x = legendLeft(g);
        // Zero counts and weights print blank in the three reference groups but show in the total
        // group.
        const bool porReferencia = g < 3;
        cell(d, QStringLiteral("pprctLegDetPecas") + sfx, QStringLiteral("ppdbtLegDetPecas") + sfx,
            QRectF(x, 0, pecas, 4.5), {}, s(lg.pieces), masks::whole, false, porReferencia);
        if (v.legendWeights)
            cell(d, QStringLiteral("pprctLegDetPesos") + sfx, QStringLiteral("ppdbtLegDetPesos") + sfx,
                QRectF(x + pecas, 0, pesos, 4.5), {}, s(lg.weight), masks::weight3, false, porReferencia);
        // the summary's sums
        sm.shape(QStringLiteral("pprctLegSumPecas") + sfx, QRectF(x, 0, pecas, 4.5), 0.2);
        Element& sp = sm.calc(QStringLiteral("ppdbcLegSumPecas") + sfx,
            QRectF(x + kLegRecuo * kPolegada, 0.5, pecas - 2 * kLegRecuo * kPolegada, 3.5), report::CalcKind::Sum,
            s(lg.pieces), QString(), masks::whole);
        sp.font = reportFont(7, true);
        sp.align = Qt::AlignHCenter;
        sp.blankWhenZero = porReferencia;
        // Without weights, the loop stops after the piece sums, so no Pesos element is built in
        // the summary.
        if (!v.legendWeights)
            continue;
        sm.shape(QStringLiteral("pprctLegSumPesos") + sfx, QRectF(x + pecas, 0, pesos, 4.5), 0.2);
        Element& sw = sm.calc(QStringLiteral("ppdbcLegSumPesos") + sfx,
            QRectF(x + pecas + kLegRecuo * kPolegada, 0.5, pesos - 2 * kLegRecuo * kPolegada, 3.5),
            report::CalcKind::Sum, s(lg.weight), QString(), masks::weight3);
        sw.font = reportFont(7, true);
        sw.align = Qt::AlignHCenter;
        sw.blankWhenZero = porReferencia;
    }
    return l;
}

void setWidth(Report& r, const QString& name, double width)
{
    Element& e = r.element(name);
    // Negative widths are clamped to 0, and any element of width 0 is hidden instead of printed as
    // an empty box.
    e.rect.setWidth(qMax(0.0, width));
    e.visible = width > 0;
}

} // namespace

void ShippedQuartersLayout::ajustaColunas(Report& r, const ColumnBoxes& boxes)
{
    // Columns are found by field. Hidden ones give up their fraction, and the columns left are
    // spread over the printed filter box's current width.
    columns.setVisible(QStringLiteral("CAMARA"), boxes.camara);
    columns.setVisible(QStringLiteral("STATUS"), boxes.conformePara);
    columns.setVisible(QStringLiteral("HORARIO_EXPEDICAO"), boxes.horario);
    columns.setVisible(QStringLiteral("PESO"), boxes.peso);
    columns.layoutFractions(r, r.element(QStringLiteral("ppShapeFiltro")).rect.width());
    // the memo grows with its text only when it is shown
    r.element(QStringLiteral("ppdbtcamaComformePara")).stretch = boxes.conformePara;
}

void ShippedQuartersLayout::ajustaLegenda(bool peso) const
{
    Report& l = *legend;
    for (int g = 0; g < 4; ++g) {
        const QString sfx = s(kGruposLegenda[g].suffix);
        // The group's full width comes from the title's group cell. Without weights, Peças takes
        // all of it and its label takes the group caption's width.
        const double grupo = l.element(QStringLiteral("pprctLeg") + sfx).rect.width();
        const double rotuloGrupo = l.element(QStringLiteral("pplblLegenda") + sfx).rect.width();
        const double pecas = peso ? kLegPecas * kPolegada : grupo;
        const double pesos = peso ? kLegPesos * kPolegada : 0;
        const double rotuloPecas = peso ? kLegLabelPecas * kPolegada : rotuloGrupo;
        const double rotuloPesos = peso ? kLegLabelPesos * kPolegada : 0;
        setWidth(l, QStringLiteral("pprctLegPecas") + sfx, pecas);
        setWidth(l, QStringLiteral("pprctLegPesos") + sfx, pesos);
        setWidth(l, QStringLiteral("pplblLegPecas") + sfx, rotuloPecas);
        setWidth(l, QStringLiteral("pplblLegPesos") + sfx, rotuloPesos);
        // the rows and the summary follow the title's cells
        for (const QString& kind : { QStringLiteral("Det"), QStringLiteral("Sum") }) {
            setWidth(l, QStringLiteral("pprctLeg") + kind + QStringLiteral("Pecas") + sfx, pecas);
            setWidth(l, QStringLiteral("pprctLeg") + kind + QStringLiteral("Pesos") + sfx, pesos);
        }
        setWidth(l, QStringLiteral("ppdbtLegDetPecas") + sfx, rotuloPecas);
        setWidth(l, QStringLiteral("ppdbtLegDetPesos") + sfx, rotuloPesos);
        setWidth(l, QStringLiteral("ppdbcLegSumPecas") + sfx, rotuloPecas);
        setWidth(l, QStringLiteral("ppdbcLegSumPesos") + sfx, rotuloPesos);
    }
}

namespace {

// Fixed columns stand where their fractions put them once and for all.
ShippedQuartersLayout finish(Report& r, ShippedQuartersLayout& out, const LayoutVariant& variant)
{
    // Run-time columns are skipped here, since ajustaColunas lays them out before each request.
    // Fixed ones are placed once, over the whole filter width.
    if (!variant.runTimeColumns)
        out.columns.layoutFractions(r, kLarguraFiltro);
    return std::move(out);
}

} // namespace

ShippedQuartersLayout buildLayout(
    Report& r, ReportForm& form, ShippedQuartersData& data, const LayoutInputs& in, LayoutVariant variant)
{
    ShippedQuartersLayout out;
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("R14 - Mapeamento Expedição Quartos");
    r.page.margins.setLeft(6);
    r.page.margins.setRight(6);
    r.data = &data.Q_Relatorio.rows();
    // W, the filter width, is the page width used for the filter box, the group bars and the
    // column table.
    const double W = kLarguraFiltro;

    // ppRelatorioBeforePrint (the logo is the frame's): the order line and
    // the invoice totals only when breaking by order, the column headings
    // under the order line or at the top; the observation when it has text
    auto quebra = in.quebraPedido;
    // The callbacks are copied into the lambda because the caller's inputs are gone by the time
    // the report prints.
    auto observacao = in.observacao;
    r.beforePrint = [quebra, observacao](PrintContext& c) {
        const bool q = quebra();
        Report& rep = c.report();
        report::Group* nf = rep.group(QStringLiteral("ppGroupNF"));
        nf->footer.visible = q;
        c.element(QStringLiteral("ppRegion1")).visible = q;
        Element& titulos = c.element(QStringLiteral("ppRegion2"));
        // With breaks the headings sit under the order line and the header is 0.2673 in plus 8
        // high. Without breaks ppRegion1 is hidden, the headings move to 0, and the header is 8
        // high.
        titulos.rect.moveTop(q ? kTopoCabecalhoColunas * kPolegada : 0);
        nf->header.height = titulos.rect.bottom();
        if (!observacao)
            return;
        const QString texto = observacao();
        // The observation region only shows when the text has something besides white space, but
        // the memo always gets the text.
        c.element(QStringLiteral("ppRegionObservacao")).visible = !texto.trimmed().isEmpty();
        c.element(QStringLiteral("ppMemoObservacao")).text = texto;
    };
    const double topo = frame(r, form,
        { .title = QStringLiteral("Mapeamento Expedição Quartos"),
            .code = variant.code,
            .sifLine = in.line,
            .echoes = in.echoes,
            .emissionByFlag = variant.emissionByFlag });
    // the filter lines framed: the box whose width the columns fill
    r.pageHeader.shape(QStringLiteral("ppShapeFiltro"), QRectF(0, 15, W, topo - 16), 0.2);

    // ------------------------------------------------------------- groups
    // Each group's bar again at the top of every page the group runs over
    // (the invoice's with the column headings, below): a continued page
    // names its family, date, order and product.
    report::Group* familia = nullptr;
    if (variant.familyGroup) {
        familia = &r.addGroup(QStringLiteral("ppGroupFamilia"), QStringLiteral("GRUPO"));
        familia->keepTogether = true;
        familia->reprintHeader = true;
        familia->header.height = 6;
        familia->header.dbText(QStringLiteral("ppDBTextGrupo"), QRectF(0, 0.5, W, 5), QStringLiteral("GRUPO")).font
            = reportFont(10, true);
    }

    // Each shipping date starts a new page. Its header repeats on every page the date runs over.
    report::Group& data_ = r.addGroup(QStringLiteral("ppGroupData"), QStringLiteral("DATA_SAIDA"));
    data_.newPage = true;
    data_.reprintHeader = true;
    data_.header.height = 6;
    data_.header
        .label(QStringLiteral("ppLabelDataExpedicao"), QRectF(0, 0.5, 28, 4.5), QStringLiteral("Data Expedição:"))
        .font
        = reportFont(9, true);
    data_.header
        .dbText(QStringLiteral("ppDBTextDataSaida"), QRectF(28, 0.5, 25, 4.5), QStringLiteral("DATA_SAIDA"),
            QStringLiteral("dd/mm/yyyy"))
        .font
        = reportFont(9);
    data_.header.label(QStringLiteral("ppLabelPistagem"), QRectF(60, 0.5, 18, 4.5), QStringLiteral("Pistagem:")).font
        = reportFont(9, true);
    data_.header.dbText(QStringLiteral("ppDBTextPistagem"), QRectF(78, 0.5, 60, 4.5), QStringLiteral("PISTAGEM")).font
        = reportFont(9);

    // This group only breaks on each order and prints nothing of its own. The invoice header below
    // carries the order line.
    report::Group& pedido = r.addGroup(QStringLiteral("ppGroupPedido"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    pedido.header.visible = false;
    pedido.footer.visible = false;

    report::Group& nf = r.addGroup(QStringLiteral("ppGroupNF"), QStringLiteral("NOTA_SAIDA"));
    report::Band& hn = nf.header;
    const double topoTitulos = kTopoCabecalhoColunas * kPolegada;
    hn.height = topoTitulos + kAlturaTitulos;
    hn.region(QStringLiteral("ppRegion1"), QRectF(0, 0, W, topoTitulos));
    // Tying the order-line elements to ppRegion1 means that hiding the region in beforePrint hides
    // all of them together.
    const auto naRegiao1 = [&hn](Element& e) -> Element& {
        e.region = QStringLiteral("ppRegion1");
        return e;
    };
    naRegiao1(hn.label(QStringLiteral("ppLabelPedido"), QRectF(0, 1, 14, 4.5), QStringLiteral("Pedido:"))).font
        = reportFont(9, true);
    naRegiao1(hn.dbText(QStringLiteral("ppDBTextPedido"), QRectF(14, 1, 22, 4.5), QStringLiteral("NUMERO_PEDIDO"))).font
        = reportFont(9);
    naRegiao1(hn.label(QStringLiteral("ppLabelNF"), QRectF(38, 1, 8, 4.5), QStringLiteral("NF:"))).font
        = reportFont(9, true);
    naRegiao1(hn.dbText(QStringLiteral("ppDBTextNF"), QRectF(46, 1, 40, 4.5), QStringLiteral("NOTA_SAIDA"))).font
        = reportFont(9);
    naRegiao1(hn.label(QStringLiteral("ppLabelCliente"), QRectF(88, 1, 14, 4.5), QStringLiteral("Cliente:"))).font
        = reportFont(9, true);
    naRegiao1(hn.dbText(QStringLiteral("ppDBTextCliente"), QRectF(102, 1, W - 102, 4.5), QStringLiteral("CLIENTE")))
        .font
        = reportFont(9);
    hn.region(QStringLiteral("ppRegion2"), QRectF(0, topoTitulos, W, kAlturaTitulos));

    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));
    produto.reprintHeader = true;
    produto.header.height = 5.5;
    produto.header.label(QStringLiteral("ppLabelProduto"), QRectF(0, 0.5, 16, 4.5), QStringLiteral("Produto:")).font
        = reportFont(9, true);
    produto.header
        .dbText(QStringLiteral("ppDBTextCodigoProduto"), QRectF(16, 0.5, 18, 4.5), QStringLiteral("CODIGO_PRODUTO"))
        .font
        = reportFont(9);
    produto.header
        .dbText(QStringLiteral("ppDBTextDescricaoProduto"), QRectF(34, 0.5, W - 34, 4.5),
            QStringLiteral("DESCRICAO_PRODUTO"))
        .font
        = reportFont(9);

    // ------------------------------------------ column headings and rows
    out.columns = std::move(variant.columns);
    // the order line and the column headings again on each page an invoice runs over
    out.columns.build(nf, 0, r.detail);
    // Each footer counts the rows (pieces) of its own group: product, invoice, date, and family
    // when that group exists.
    out.columns.addTotals(produto.footer, 0.5, totalsRow(kTotais[0], produto.name));
    out.columns.addTotals(nf.footer, 0.5, totalsRow(kTotais[1], nf.name));
    out.columns.addTotals(data_.footer, 0.5, totalsRow(kTotais[2], data_.name));
    if (familia)
        out.columns.addTotals(familia->footer, 0.5, totalsRow(kTotais[3], familia->name));
    // ------------------------------------------------------------ summary
    report::Band& sm = r.summary;
    out.columns.addTotals(sm, 0.5, totalsRow(kTotais[4], QString()));
    sm.height = 7;
    if (!variant.legend)
        return finish(r, out, variant);
    out.legend = legendReport(data, variant);
    // The legend sits at 7 under the totals line, 17 high, so it ends at 24, within the summary's
    // height of 25.
    sm.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, W, 17), out.legend);
    sm.keepTogether = true;
    auto legenda = in.legenda;
    // ppSummaryBand1BeforePrint: the legend only when asked for and with
    // rows (of the statement the request chose)
    const Report* legend = out.legend.get();
    sm.beforePrint = [legenda, legend](PrintContext& c) {
        // The row count is read at print time, so a statement that returned no legend rows prints
        // no empty legend even when the box is ticked.
        c.element(QStringLiteral("ppSubReportLegenda")).visible
            = legenda() && static_cast<const report::MemoryRows*>(legend->data)->rowCount() > 0;
    };
    sm.height = 25;
    if (!variant.observacao)
        return finish(r, out, variant);
    // The observation region sits at 26 and is 10 high, ending at 36, the summary's final height.
    // Both the region and the memo stretch with a longer text.
    Element& obs = sm.region(QStringLiteral("ppRegionObservacao"), QRectF(0, 26, W, 10));
    obs.stretch = true;
    Element& obsLabel
        = sm.label(QStringLiteral("ppLabelObservacao"), QRectF(0, 0.5, 40, 4.5), QStringLiteral("Observação"));
    obsLabel.region = obs.name;
    obsLabel.font = reportFont(9, true);
    Element& memo = sm.memo(QStringLiteral("ppMemoObservacao"), QRectF(0, 5.5, W, 4), QString());
    memo.region = obs.name;
    memo.wordWrap = true;
    memo.stretch = true;
    memo.font = reportFont(8);
    sm.height = 36;
    return finish(r, out, variant);
}

} // namespace pistagem::reports::shipped_quarters
