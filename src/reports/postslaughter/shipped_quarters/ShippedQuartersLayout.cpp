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
constexpr double kRecuo = 0.0313; // a heading label starts this far inside its rectangle
constexpr double kEstreitamento = 0.0626; // ... and is this much narrower
constexpr double kTopoCabecalhoColunas = 0.2673; // the headings under the order line

constexpr double kAlturaTitulos = 8; // the column headings (two lines for the loading time)
constexpr double kAlturaLinha = 4.5;

struct ColumnSpec {
    const char* caption;
    const char* field;
    double fraction;
    const char* headingRect;
    const char* headingLabel;
    const char* detailRect;
    const char* detailField;
};

enum { kCamara, kLote, kSequencial, kBanda, kSisbov, kPeso, kSif, kHorario, kHabilitacao, kConformePara };

constexpr ColumnSpec kColunas[10] = {
    { "Câmara", "CAMARA", 0.0675550255, "ppreclblcamaCamara", "pplblcamaCamara", "pprecdbtcamaCamara",
        "ppdbtcamaCamara" },
    { "Lote", "LOTE", 0.0423792376, "ppreclblcamaLote", "pplblcamaLote", "pprecdbtcamaLote", "ppdbtcamaLote" },
    { "Sequêncial", "SEQUENCIA_ABATE", 0.0933830139, "ppreclblcamaSequencial", "pplblcamaSequencial",
        "pprecdbtcamaSequencial", "ppdbtcamaSequencial" },
    { "Banda", "BANDA", 0.0569633946, "ppreclblcamaBanda", "pplblcamaBanda", "pprecdbtcamaBanda", "ppdbtcamaBanda" },
    { "SISBOV", "NUMERO_DIA", 0.1682073186, "ppreclblcamaSisbov", "pplblcamaSisbov", "pprecdbtcamaSisbov",
        "ppdbtcamaSisbov" },
    { "Peso (kg)", "PESO", 0.096271194, "ppreclblcamaPeso", "pplblcamaPeso", "pprecdbtcamaPeso", "ppdbtcamaPeso" },
    { "SIF", "CODIGO_SIF", 0.0410568743, "ppreclblcamaSif", "pplblcamaSif", "pprecdbtcamaSif", "ppdbtccamaSif" },
    { "Horário da", "HORARIO_EXPEDICAO", 0.1099342631, "ppreclblcamaHorarioExpedicao", "pplblcamaHorario",
        "pprecdbtcamaExpedicao", "ppdbtcamaExpedicao" },
    { "Habilitação", "HABILITACAO", 0.0953628236, "ppreclblcamaHabilitacao", "pplblcamaHabilitacao",
        "pprecdbtcamaHabilitacao", "ppdbtcamaHabilitacao" },
    { "Conforme Para", "STATUS", 0.2253868549, "ppreclblcamaComformePara", "pplblcamaComformePara",
        "pprecdbtcamaComformePara", "ppdbtcamaComformePara" },
};

// The totals rows: the footer of each group and the summary.
struct Totals {
    const char* suffix;
    const char* caption;
};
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

// Caption, count of pieces, "Peças", weight and "kg" of one totals row.
void totalsRow(report::Band& band, const Totals& t, const QString& resetGroup)
{
    const QString suffix = s(t.suffix);
    band.height = 5;
    band.label(QStringLiteral("ppLabelTotal") + suffix, QRectF(0, 0.5, 30, 4), s(t.caption)).font = reportFont(8, true);
    // every quarter is a piece: received ones have no slaughter sequence
    Element& n = band.calc(QStringLiteral("ppDBCalcPecas") + suffix, QRectF(30, 0.5, 14, 4), report::CalcKind::RowCount,
        QString(), resetGroup, masks::whole);
    n.font = reportFont(8, true);
    n.align = Qt::AlignRight;
    band.label(QStringLiteral("ppLabelPecas") + suffix, QRectF(45, 0.5, 12, 4), QStringLiteral("Peças")).font
        = reportFont(8, true);
    Element& w = band.calc(QStringLiteral("ppDBCalcPeso") + suffix, QRectF(60, 0.5, 20, 4), report::CalcKind::Sum,
        QStringLiteral("PESO"), resetGroup, masks::weight3);
    w.font = reportFont(8, true);
    w.align = Qt::AlignHCenter;
    band.label(QStringLiteral("ppLabelKg") + suffix, QRectF(82, 0.5, 8, 4), QStringLiteral("kg")).font
        = reportFont(8, true);
}

// ------------------------------------------------------------------ legend

struct LegendGroup {
    const char* suffix; // of the element names
    const char* caption;
    const char* pieces; // fields
    const char* weight;
};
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
constexpr double kLegRecuo = (kLegPecas - kLegLabelPecas) / 2;

double legendLeft(int g)
{
    return kLegHabilitacao + kLegStatus + g * (kLegPecas + kLegPesos) * kPolegada;
}

// A cell: its rectangle and its text inside.
void cell(report::Band& band, const QString& rect, const QString& text, const QRectF& r, const QString& value,
    const QString& field, const QString& mask, bool bold, bool blankWhenZero)
{
    band.shape(rect, r, 0.2);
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

std::shared_ptr<Report> legendReport(ShippedQuartersData& data)
{
    auto l = std::make_shared<Report>();
    l->name = QStringLiteral("ppLegenda");
    l->data = &data.Q_Legenda.rows();
    report::Band& t = l->title;
    t.height = 17;
    t.label(QStringLiteral("ppLabelLegenda"), QRectF(0, 0, 40, 4.5), QStringLiteral("Legenda")).font
        = reportFont(9, true);
    const double pecas = kLegPecas * kPolegada, pesos = kLegPesos * kPolegada;
    cell(t, QStringLiteral("pprctLegHabilitacao"), QStringLiteral("pplblLegHabilitacao"),
        QRectF(0, 5, kLegHabilitacao, 12), QStringLiteral("Habilitação"), {}, {}, true, false);
    cell(t, QStringLiteral("pprctLegStatus"), QStringLiteral("pplblLegStatus"),
        QRectF(kLegHabilitacao, 5, kLegStatus, 12), QStringLiteral("Status"), {}, {}, true, false);
    for (int g = 0; g < 4; ++g) {
        const LegendGroup& lg = kGruposLegenda[g];
        const QString sfx = s(lg.suffix);
        const double x = legendLeft(g);
        cell(t, QStringLiteral("pprctLeg") + sfx, QStringLiteral("pplblLegenda") + sfx, QRectF(x, 5, pecas + pesos, 6),
            s(lg.caption), {}, {}, true, false);
        cell(t, QStringLiteral("pprctLegPecas") + sfx, QStringLiteral("pplblLegPecas") + sfx, QRectF(x, 11, pecas, 6),
            QStringLiteral("Peças"), {}, {}, true, false);
        cell(t, QStringLiteral("pprctLegPesos") + sfx, QStringLiteral("pplblLegPesos") + sfx,
            QRectF(x + pecas, 11, pesos, 6), QStringLiteral("Pesos (kg)"), {}, {}, true, false);
    }
    report::Band& d = l->detail;
    d.height = 4.5;
    report::Band& sm = l->summary;
    sm.height = 4.5;
    cell(d, QStringLiteral("pprctLegDetHabilitacao"), QStringLiteral("ppdbtLegDetHabilitacao"),
        QRectF(0, 0, kLegHabilitacao, 4.5), {}, QStringLiteral("DESCRICAO_DESTINO"), {}, false, false);
    cell(d, QStringLiteral("pprctLegDetStatus"), QStringLiteral("ppdbtLegDetStatus"),
        QRectF(kLegHabilitacao, 0, kLegStatus, 4.5), {}, QStringLiteral("RESULTADO_CLASSIFICACAO"), {}, false, false);
    cell(sm, QStringLiteral("pprctLegSumTotal"), QStringLiteral("pplblLegSumTotal"),
        QRectF(0, 0, kLegHabilitacao + kLegStatus, 4.5), QStringLiteral("Total"), {}, {}, true, false);
    for (int g = 0; g < 4; ++g) {
        const LegendGroup& lg = kGruposLegenda[g];
        const QString sfx = s(lg.suffix);
        const double x = legendLeft(g);
        const bool porReferencia = g < 3;
        cell(d, QStringLiteral("pprctLegDetPecas") + sfx, QStringLiteral("ppdbtLegDetPecas") + sfx,
            QRectF(x, 0, pecas, 4.5), {}, s(lg.pieces), masks::whole, false, porReferencia);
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
    e.rect.setWidth(qMax(0.0, width));
    e.visible = width > 0;
}

} // namespace

std::array<ColumnPlace, 10> columnPlaces(double width, const ColumnBoxes& boxes)
{
    const double W = width;
    std::array<double, 10> fracao {};
    for (int i = 0; i < 10; ++i)
        fracao[size_t(i)] = kColunas[i].fraction;
    std::array<bool, 10> mostra {};
    mostra.fill(true);
    int n = 10;
    double liberada = 0;
    const std::pair<int, bool> opcionais[] = { { kCamara, boxes.camara }, { kConformePara, boxes.conformePara },
        { kHorario, boxes.horario }, { kPeso, boxes.peso } };
    for (const auto& [coluna, marcada] : opcionais)
        if (!marcada) {
            liberada += kColunas[coluna].fraction;
            mostra[size_t(coluna)] = false;
            --n;
        }
    const double parte = liberada / n;
    for (int i = 0; i < 10; ++i)
        fracao[size_t(i)] = mostra[size_t(i)] ? kColunas[i].fraction + parte : 0;

    std::array<ColumnPlace, 10> out {};
    const double passo = kPasso * kPolegada;
    for (int i = 0; i < 10; ++i) {
        ColumnPlace& c = out[size_t(i)];
        c.left = i == 0 ? 0 : out[size_t(i - 1)].left + out[size_t(i - 1)].width + passo;
        c.width = W * fracao[size_t(i)];
    }
    ColumnPlace& ultima = out[size_t(boxes.conformePara ? kConformePara : kHabilitacao)];
    ultima.width = W - ultima.left + passo;
    for (ColumnPlace& c : out) {
        c.labelLeft = c.left + kRecuo * kPolegada;
        c.labelWidth = c.width > 0 ? c.width - kEstreitamento * kPolegada : 0;
    }
    return out;
}

void ShippedQuartersLayout::ajustaColunas(Report& r, const ColumnBoxes& boxes) const
{
    const auto places = columnPlaces(r.element(QStringLiteral("ppShapeFiltro")).rect.width(), boxes);
    for (int i = 0; i < 10; ++i) {
        const ColumnSpec& c = kColunas[i];
        const ColumnPlace& p = places[size_t(i)];
        QStringList rects { s(c.headingRect), s(c.detailRect) };
        QStringList labels { s(c.headingLabel), s(c.detailField) };
        if (i == kHorario)
            labels << QStringLiteral("pplblcamaExpedicao");
        for (const QString& n : rects) {
            Element& e = r.element(n);
            e.rect = QRectF(p.left, e.rect.top(), p.width, e.rect.height());
            e.visible = p.shown();
        }
        for (const QString& n : labels) {
            Element& e = r.element(n);
            e.rect = QRectF(p.labelLeft, e.rect.top(), p.labelWidth, e.rect.height());
            e.visible = p.shown();
        }
    }
    // the memo grows with its text only when it is shown
    r.element(QStringLiteral("ppdbtcamaComformePara")).stretch = boxes.conformePara;
    // the weight totals under the weight column, "kg" at the inspection
    // number's column; nothing of the weight when it is not shown
    const ColumnPlace& peso = places[kPeso];
    const ColumnPlace& sif = places[kSif];
    for (const Totals& t : kTotais) {
        Element& w = r.element(QStringLiteral("ppDBCalcPeso") + s(t.suffix));
        w.rect = QRectF(peso.labelLeft, w.rect.top(), peso.labelWidth, w.rect.height());
        w.visible = boxes.peso;
        Element& kg = r.element(QStringLiteral("ppLabelKg") + s(t.suffix));
        kg.rect = QRectF(sif.left, kg.rect.top(), kg.rect.width(), kg.rect.height());
        kg.visible = boxes.peso;
    }
}

void ShippedQuartersLayout::ajustaLegenda(bool peso) const
{
    Report& l = *legend;
    for (int g = 0; g < 4; ++g) {
        const QString sfx = s(kGruposLegenda[g].suffix);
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

ShippedQuartersLayout buildLayout(Report& r, ReportForm& form, ShippedQuartersData& data, const LayoutInputs& in)
{
    ShippedQuartersLayout out;
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("R14 - Mapeamento Expedição Quartos");
    r.page.margins.setLeft(6);
    r.page.margins.setRight(6);
    r.data = &data.Q_Relatorio.rows();
    const double W = kLarguraFiltro;

    // ppRelatorioBeforePrint (the logo is the frame's): the order line and
    // the invoice totals only when breaking by order, the column headings
    // under the order line or at the top; the observation when it has text
    auto quebra = in.quebraPedido;
    auto observacao = in.observacao;
    r.beforePrint = [quebra, observacao](PrintContext& c) {
        const bool q = quebra();
        Report& rep = c.report();
        report::Group* nf = rep.group(QStringLiteral("ppGroupNF"));
        nf->footer.visible = q;
        c.element(QStringLiteral("ppRegion1")).visible = q;
        Element& titulos = c.element(QStringLiteral("ppRegion2"));
        titulos.rect.moveTop(q ? kTopoCabecalhoColunas * kPolegada : 0);
        nf->header.height = titulos.rect.bottom();
        const QString texto = observacao();
        c.element(QStringLiteral("ppRegionObservacao")).visible = !texto.trimmed().isEmpty();
        c.element(QStringLiteral("ppMemoObservacao")).text = texto;
    };
    const double topo = frame(r, form,
        { .title = QStringLiteral("Mapeamento Expedição Quartos"),
            .code = QStringLiteral("R14"),
            // the same on every page: from the first quarter, so that the
            // first page has it too
            .sifText = [&data] { return data.header(QStringLiteral("SIF")).toString(); },
            .echoes = in.echoes });
    // the filter lines framed: the box whose width the columns fill
    r.pageHeader.shape(QStringLiteral("ppShapeFiltro"), QRectF(0, 15, W, topo - 16), 0.2);

    // ------------------------------------------------------------- groups
    report::Group& familia = r.addGroup(QStringLiteral("ppGroupFamilia"), QStringLiteral("GRUPO"));
    familia.keepTogether = true;
    familia.header.height = 6;
    familia.header.dbText(QStringLiteral("ppDBTextGrupo"), QRectF(0, 0.5, W, 5), QStringLiteral("GRUPO")).font
        = reportFont(10, true);

    report::Group& data_ = r.addGroup(QStringLiteral("ppGroupData"), QStringLiteral("DATA_SAIDA"));
    data_.newPage = true;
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

    report::Group& pedido = r.addGroup(QStringLiteral("ppGroupPedido"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    pedido.header.visible = false;
    pedido.footer.visible = false;

    report::Group& nf = r.addGroup(QStringLiteral("ppGroupNF"), QStringLiteral("NOTA_SAIDA"));
    // the order line and the column headings again on each page an invoice runs over
    nf.reprintHeader = true;
    report::Band& hn = nf.header;
    const double topoTitulos = kTopoCabecalhoColunas * kPolegada;
    hn.height = topoTitulos + kAlturaTitulos;
    hn.region(QStringLiteral("ppRegion1"), QRectF(0, 0, W, topoTitulos));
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

    totalsRow(produto.footer, kTotais[0], produto.name);
    totalsRow(nf.footer, kTotais[1], nf.name);
    totalsRow(data_.footer, kTotais[2], data_.name);
    totalsRow(familia.footer, kTotais[3], familia.name);

    // ------------------------------------------ column headings and rows
    report::Band& d = r.detail;
    d.height = kAlturaLinha;
    for (int i = 0; i < 10; ++i) {
        const ColumnSpec& c = kColunas[i];
        Element& hr = hn.shape(s(c.headingRect), QRectF(0, 0, 10, kAlturaTitulos), 0.2);
        hr.region = QStringLiteral("ppRegion2");
        const bool duasLinhas = i == kHorario;
        Element& hl = hn.label(s(c.headingLabel), QRectF(0, duasLinhas ? 0.3 : 2, 10, 4), s(c.caption));
        hl.region = QStringLiteral("ppRegion2");
        hl.font = reportFont(8, true);
        hl.align = Qt::AlignHCenter;
        if (duasLinhas) {
            Element& l2
                = hn.label(QStringLiteral("pplblcamaExpedicao"), QRectF(0, 3.9, 10, 4), QStringLiteral("Expedição"));
            l2.region = QStringLiteral("ppRegion2");
            l2.font = reportFont(8, true);
            l2.align = Qt::AlignHCenter;
        }
        Element& dr = d.shape(s(c.detailRect), QRectF(0, 0, 10, kAlturaLinha), 0.2);
        dr.stretch = true;
        Element& df = i == kConformePara
            ? d.memo(s(c.detailField), QRectF(0, 0.5, 10, 3.5), s(c.field))
            : d.dbText(s(c.detailField), QRectF(0, 0.5, 10, 3.5), s(c.field), i == kPeso ? masks::weight3 : QString());
        df.font = reportFont(8);
        df.align = Qt::AlignHCenter;
        if (i == kConformePara)
            df.wordWrap = true;
    }

    // ------------------------------------------------------------ summary
    report::Band& sm = r.summary;
    totalsRow(sm, kTotais[4], QString());
    out.legend = legendReport(data);
    Element& sub = sm.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, W, 17), out.legend);
    sm.keepTogether = true;
    auto legenda = in.legenda;
    // ppSummaryBand1BeforePrint: the legend only when asked for and with rows
    sm.beforePrint = [legenda, &data](PrintContext& c) {
        c.element(QStringLiteral("ppSubReportLegenda")).visible = legenda() && data.Q_Legenda.rows().rowCount() > 0;
    };
    (void)sub;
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
    return out;
}

} // namespace pistagem::reports::shipped_quarters
