/*
 * Implements a report form shared by the hanging-rail versions, each configured by a
 * HangingRailVersion. The constructor builds the filters, with the company lookup and the
 * slaughter dates only in the newest version. openData binds those filters to the company query
 * and to whichever of the analytic or synthetic queries the radio buttons select, and for the
 * synthetic one it fills resumo_. checkData stops an empty run. requestReport hands out the form's
 * own report for analytic output, or a separate synthetic report that is built once and then kept.
 * The helpers in the anonymous namespace supply the columns, the order group and the sum bands
 * that both layouts share.
 */
#include "reports/slaughter/hanging_rail/HangingRailForm.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/hanging_rail/HangingRailSql.h"

#include <QMap>
#include <QRadioButton>
#include <algorithm>

namespace pistagem::reports {

using report::Element;

namespace {

// Weights print with three decimals, and dates as day/month/year.
const QString kPesoTendal = QStringLiteral("#,##0.000");
const QString kDataTendal = QStringLiteral("dd/mm/yyyy");

// The columns the layouts share.
Column dataAbateTendal(double width)
{
    return { .caption = QStringLiteral("Data Abate"),
        .field = QStringLiteral("DATA_ABATE"),
        .width = width,
        .mask = kDataTendal,
        .align = Qt::AlignHCenter };
}
Column destinoTendal(double width)
{
    return { .caption = QStringLiteral("Destino"),
        .field = QStringLiteral("SIGLA"),
        .width = width,
        .align = Qt::AlignHCenter };
}
Column quantidadeTendal(bool sum = false)
{
    return { .caption = QStringLiteral("Quantidade"),
        .field = QStringLiteral("QTDE_PECAS"),
        .width = 20,
        .mask = masks::heads,
        .align = Qt::AlignRight,
        .sum = sum };
}
Column pesoTendal(double width, bool sum = false)
{
    return { .caption = QStringLiteral("Peso"),
        .field = QStringLiteral("PESO"),
        .width = width,
        .mask = kPesoTendal,
        .align = Qt::AlignRight,
        .sum = sum };
}

// The order's heading: "Pedido", "Cliente" and "Data Expedição".
void cabecalhoPedidoTendal(report::Band& h, double W)
{
    // Every heading label sits at height 1, is 24 wide and uses bold size 8.
    const auto rotulo = [&h](const char* name, double x, const char* text) {
        h.label(QString::fromLatin1(name), QRectF(x, 1, 24, 4), QString::fromUtf8(text)).font = reportFont(8, true);
    };
    const auto campo = [&h](const char* name, const QRectF& rect, const char* field, const QString& mask = {}) {
        h.dbText(QString::fromLatin1(name), rect, QString::fromLatin1(field), mask).font = reportFont(8);
    };
    // A light grey shaded bar the full body width, behind the order's heading.
    h.shape(QStringLiteral("ppShapePedido"), QRectF(0, 0.5, W, 5), 0.2, QColor(0xE8, 0xE8, 0xE8));
    rotulo("ppLabelPedido", 1, "Pedido");
    campo("ppDBTextPedido", QRectF(14, 1, 22, 4), "SEQUENCIAL_PEDIDO");
    rotulo("ppLabelCliente", 38, "Cliente");
    campo("ppDBTextCodigoCliente", QRectF(52, 1, 14, 4), "CODIGO_CLIENTE");
    // The client name ends 50 before the right edge and the date label starts at 48 before it,
    // leaving a gap of 2. With W = 190, the name spans 66 to 140 and the label starts at 142.
    campo("ppDBTextCliente", QRectF(66, 1, W - 66 - 50, 4), "CLIENTE");
    rotulo("ppLabelDataExpedicao", W - 48, "Data Expedição");
    campo("ppDBTextDataExpedicao", QRectF(W - 24, 1, 23, 4), "DATA_SAIDA", kDataTendal);
    h.height = 6.5;
}

// The order's group: its bar again at the top of each page the order goes
// on over, so a page of a later product, and the order's total on it, name
// their order.
report::Group& grupoPedidoTendal(report::Report& r, double W)
{
    report::Group& g = r.addGroup(QStringLiteral("ppGroupPedido"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    g.reprintHeader = true;
    cabecalhoPedidoTendal(g.header, W);
    return g;
}

// A caption and the sums of the quantity and the weight, with their units
// when given, under their columns.
void somasTendal(report::Band& b, const QString& prefix, const QString& caption, const QString& resetGroup,
    const QRectF& qtde, const QRectF& peso, const QString& unidadeQtde = {}, const QString& unidadePeso = {})
{
    // The caption spans the 40 units left of the quantity column, clamped at 0, and ends 2 before
    // it. With qtde.left() = 100 it spans 60 to 98. With 30 it spans 0 to 28.
    const double left = qMax(0.0, qtde.left() - 40);
    b.label(prefix + QStringLiteral("Caption"), QRectF(left, 0.5, qtde.left() - 2 - left, 4), caption).font
        = reportFont(7, true);
    // Both sums reset when resetGroup changes. The summary passes an empty name, so its sums run
    // over the whole report.
    Element& q = b.calc(prefix + QStringLiteral("QTDE_PECAS"), QRectF(qtde.left(), 0.5, qtde.width(), 4),
        report::CalcKind::Sum, QStringLiteral("QTDE_PECAS"), resetGroup, masks::heads);
    q.font = reportFont(7, true);
    q.align = Qt::AlignRight;
    Element& p = b.calc(prefix + QStringLiteral("PESO"), QRectF(peso.left(), 0.5, peso.width(), 4),
        report::CalcKind::Sum, QStringLiteral("PESO"), resetGroup, kPesoTendal);
    p.font = reportFont(7, true);
    p.align = Qt::AlignRight;
    // each unit a word apart from its figure, not read into it
    const QFont fonte = reportFont(7, true);
    const double vao = gutterMm(fonte, fonte);
    // A unit label is added only when one is given. The product footers pass none.
    if (!unidadeQtde.isEmpty())
        b.label(prefix + QStringLiteral("UnidadeQtde"), QRectF(qtde.right() + vao, 0.5, 12, 4), unidadeQtde).font
            = fonte;
    if (!unidadePeso.isEmpty())
        b.label(prefix + QStringLiteral("UnidadePeso"), QRectF(peso.right() + vao, 0.5, 8, 4), unidadePeso).font
            = fonte;
    b.height = 5;
}

} // namespace

// Q_Empresa reads the chosen company in the newest version and the company of the shipping list in
// older ones. resumo_ holds the four columns that the Resumo legend reads.
HangingRailForm::HangingRailForm(QWidget* owner, const HangingRailVersion& version)
    : ReportForm(owner)
    , Q_Analitico(QStringLiteral("Q_Analitico"), version.analitico)
    , Q_Sintetico(QStringLiteral("Q_Sintetico"), version.sintetico)
    , Q_Empresa(QStringLiteral("Q_Empresa"),
          version.newest ? FixedSql(hanging_rail::sql::kEmpresa) : FixedSql(hanging_rail::sql::kEmpresaRomaneio))
    , resumo_(QStringList {
          QStringLiteral("PRODUTO"), QStringLiteral("SIGLA"), QStringLiteral("QTDE_PECAS"), QStringLiteral("PESO") })
    , version_(version)
{
    setWindowTitle(version.caption);
    emissionDate = EmissionDate::Always;
    for (ReportQuery* q : { &Q_Analitico, &Q_Sintetico, &Q_Empresa })
        registerQuery(*q);

    FilterPanel* f = filters();
    // Older versions leave DBLookupComboBoxEmpresa null, which the empresa lambda and the
    // newest-only branches below rely on.
    if (version.newest)
        DBLookupComboBoxEmpresa = f->companyLookup(
            { .caption = QStringLiteral("Empresa"), .style = CompanyStyle::TwoDigitsInParentheses, .todas = false });
    // A missing lookup sends 0 as the company, and the search statements read 0 through DECODE as
    // every company the user may see.
    const auto empresa = [this] {
        return QVariantMap { { QStringLiteral("CODIGO_EMPRESA"),
            DBLookupComboBoxEmpresa ? DBLookupComboBoxEmpresa->company() : 0 } };
    };
    edtRomaneio = f->codeEdit({ .name = QStringLiteral("edtRomaneio"),
        .caption = QStringLiteral("Romaneio"),
        .buttonName = QStringLiteral("spbRomaneio"),
        .labelName = QStringLiteral("lblRomaneio"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = hanging_rail::sql::kPesquisaRomaneio,
        .params = empresa });
    // The order search also sends the shipping list typed in, because kPesquisaPedido matches it
    // exactly.
    edtPedido = f->codeEdit({ .name = QStringLiteral("edtPedido"),
        .caption = QStringLiteral("Pedido"),
        .buttonName = QStringLiteral("spbPedido"),
        .labelName = QStringLiteral("lblPedido"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = hanging_rail::sql::kPesquisaPedido,
        .params =
            [this, empresa] {
                QVariantMap p = empresa();
                p.insert(QStringLiteral("SEQUENCIAL_ROMANEIO"), edtRomaneio->value());
                return p;
            },
        .beforeSearch =
            [this] {
                // The order search has no 0-means-every rule for the shipping list, so it is
                // refused until one is given, and the focus goes back to that field.
                if (edtRomaneio->value() != 0)
                    return true;
                ui::Prompter::information(
                    this, QStringLiteral("Atenção! Informe primeiro o Romaneio para depois selecionar um pedido."));
                edtRomaneio->edit()->setFocus();
                return false;
            } });
    if (version.newest) {
        cxDataAbateInicial
            = f->dateEdit(QStringLiteral("cxDataAbateInicial"), QStringLiteral("Data Abate"), DateSource::Server);
        cxDataAbateFinal = f->dateEdit(QStringLiteral("cxDataAbateFinal"), QStringLiteral("à"), DateSource::Server);
    }
    const QList<QRadioButton*> tipo = f->radios(QStringLiteral("Tipo"),
        { { QStringLiteral("rbAnalitico"), QStringLiteral("Analítico") },
            { QStringLiteral("rbSintetico"), QStringLiteral("Sintético") } });
    rbAnalitico = tipo.value(0);
    rbSintetico = tipo.value(1);
}

bool HangingRailForm::sintetico() const
{
    return rbSintetico->isChecked();
}

void HangingRailForm::openData()
{
    // A 0 in either field means every shipping list or every order, through the statements'
    // DECODE.
    QVariantMap valores { { QStringLiteral("SEQUENCIAL_ROMANEIO"), edtRomaneio->value() },
        { QStringLiteral("SEQUENCIAL_PEDIDO"), edtPedido->value() } };
    // Only the newest statements take the company and the date range. Older ones bind the shipping
    // list alone into Q_Empresa.
    if (version_.newest) {
        Q_Empresa.bind({ { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxEmpresa->company() } });
        valores.insert(QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxEmpresa->company());
        valores.insert(QStringLiteral("DATA_ABATE_INICIAL"), QVariant(cxDataAbateInicial->date()));
        valores.insert(QStringLiteral("DATA_ABATE_FINAL"), QVariant(cxDataAbateFinal->date()));
    } else {
        Q_Empresa.bind({ { QStringLiteral("SEQUENCIAL_ROMANEIO"), edtRomaneio->value() } });
    }
    report::MemoryRows& empresa = Q_Empresa.open();
    // The header's company text is empty when the statement returns no row.
    empresa_ = empresa.eof() ? QString() : empresa.value(0).toString();

    // Only the query matching the selected type is bound and opened.
    ReportQuery& q = sintetico() ? Q_Sintetico : Q_Analitico;
    q.bind(valores);
    q.open();
    // The summary is read after the synthetic rows are open, so it adds up this run's lines.
    if (sintetico())
        readResumo();
}

bool HangingRailForm::checkData()
{
    // Checks the same query that openData chose, using the same radio state.
    if ((sintetico() ? Q_Sintetico : Q_Analitico).rows().rowCount() > 0)
        return true;
    ui::Prompter::information(this, QStringLiteral("Não há dados a serem apresentados."));
    return false;
}

// Adds up the synthetic lines themselves (whatever the shipping list, the
// order and the dates chosen), so the summary's total is the report's.
void HangingRailForm::readResumo()
{
    // ordem records the order in which each key is first seen, used to break ties in the sort.
    struct Soma {
        QString produto, sigla;
        double qtde = 0, peso = 0;
        int ordem = 0;
    };
    QMap<QString, Soma> somasPorChave;
    report::MemoryRows& rows = Q_Sintetico.rows();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString produto = rows.value(QStringLiteral("CODIGO_PRODUTO")).toString() + QStringLiteral(" - ")
            + rows.value(QStringLiteral("DESCRICAO")).toString();
        const QString sigla = rows.value(QStringLiteral("SIGLA")).toString();
        // The 0x1f separator keeps a product text and a code from running together into the same
        // key as another pair.
        Soma& s = somasPorChave[produto + QChar(0x1f) + sigla];
        // produto always contains " - ", so an empty one marks a key seen for the first time. The
        // first key gets ordem 1.
        if (s.produto.isEmpty()) {
            s.produto = produto;
            s.sigla = sigla;
            s.ordem = int(somasPorChave.size());
        }
        s.qtde += rows.value(QStringLiteral("QTDE_PECAS")).toDouble();
        s.peso += rows.value(QStringLiteral("PESO")).toDouble();
    }
    // Rewound so the report starts at the first synthetic row.
    rows.first();
    // QMap yields the values in key order. The sort then puts the largest quantity first and
    // breaks ties by first appearance: two products of quantity 3 first seen at positions 2 and 5
    // keep that order.
    QList<Soma> lista = somasPorChave.values();
    std::stable_sort(lista.begin(), lista.end(),
        [](const Soma& a, const Soma& b) { return a.qtde != b.qtde ? a.qtde > b.qtde : a.ordem < b.ordem; });
    // Rebuilt on every open, so no line from an earlier run stays in the summary.
    resumo_.clear();
    for (const Soma& s : lista)
        resumo_.append({ s.produto, s.sigla, s.qtde, s.peso });
}

report::Report& HangingRailForm::requestReport()
{
    if (!sintetico())
        return report();
    // Built on the first synthetic request and reused afterwards. Its data points at Q_Sintetico's
    // rows, which each openData refills.
    if (!sintetico_) {
        sintetico_ = std::make_unique<report::Report>();
        buildSintetico(*sintetico_);
    }
    return *sintetico_;
}

double HangingRailForm::header(report::Report& r, const QString& tipo)
{
    r.documentName = windowTitle();
    // The company and type echoes read their text through lambdas, so they print the values
    // current at print time. The shipping list is printed from its field.
    QList<FilterEcho> echoes {
        { .caption = QStringLiteral("Empresa:"), .text = [this] { return empresa_; } },
        { .caption = QStringLiteral("Romaneio:"), .field = QStringLiteral("SEQUENCIAL_ROMANEIO") },
        { .caption = QStringLiteral("Tipo:"), .text = [tipo] { return tipo; } },
    };
    if (version_.newest)
        echoes << FilterEcho { .caption = QStringLiteral("Data Abate:"), .text = [this] {
                                  return cxDataAbateInicial->date().toString(QStringLiteral("dd/MM/yyyy"))
                                      + QStringLiteral(" à ")
                                      + cxDataAbateFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
                              } };
    // Returns the height below the heading, where both layouts start their column headings.
    return frame(r, *this,
        { .title = QStringLiteral("Relatório Pistagem e Sequencial de Abate no Tendal") + version_.titleSuffix,
            .echoes = echoes,
            .emissionByFlag = false });
}

// Analytic: a line per box, in two columns, a page per product.
void HangingRailForm::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorioAnalitico");
    r.data = &Q_Analitico.rows();
    const double W = r.page.bodyWidth();
    // Each of the two detail columns is half the body width. The table fits in 3 less, leaving a
    // gap between the columns.
    const double coluna = W / 2;
    const double y = header(r, QStringLiteral("Analítico"));
    ColumnTable colunas({
        dataAbateTendal(18),
        { .caption = QStringLiteral("SEQ"),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 10,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("NUMERO_BRINCO"), .width = 0 },
        pesoTendal(17),
        destinoTendal(12),
    });
    colunas.width = coluna - 3;
    colunas.build(r.pageHeader, y + 1, r.detail);
    colunas.layout(r);
    // the same headings over the second column
    const size_t n = r.pageHeader.elements.size();
    for (size_t i = 0; i < n; ++i) {
        if (!r.pageHeader.elements[i].name.startsWith(QLatin1String("hdr")))
            continue;
        Element copia = r.pageHeader.elements[i];
        copia.name += QStringLiteral("2");
        copia.rect.translate(coluna, 0);
        r.pageHeader.elements.push_back(copia);
    }
    r.pageHeader.line(QStringLiteral("ppLineColunas"), QRectF(0, y + 5.5, W, 0), 0.2);
    r.pageHeader.height = y + 6;
    r.detail.columns = 2;
    r.detail.columnWidth = coluna;
    const QRectF peso = r.detail.find(QStringLiteral("detPESO"))->rect;
    // the pieces, their unit, then the weight: the unit clear of the weight's figures
    const QRectF qtde(peso.left() - 27, 0, 14, 4);

    // Added before the product group, so the order is the outer group and its sums span all of its
    // products.
    report::Group& gp = grupoPedidoTendal(r, W);
    somasTendal(gp.footer, QStringLiteral("ppTotalPedido"), QStringLiteral("Total Pedido"), gp.name, qtde, peso,
        QStringLiteral("Peças"), QStringLiteral("Kg"));

    report::Group& gd = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("DESCRICAO"));
    // Each product starts a new page, and the order's bar is reprinted at the top of it.
    gd.newPage = true;
    report::Band& hd = gd.header;
    hd.label(QStringLiteral("ppLabelProduto"), QRectF(1, 1, 16, 4), QStringLiteral("Produto")).font
        = reportFont(8, true);
    hd.dbText(QStringLiteral("ppDBTextCodigoProduto"), QRectF(18, 1, 18, 4), QStringLiteral("CODIGO_PRODUTO")).font
        = reportFont(8, true);
    hd.dbText(QStringLiteral("ppDBTextDescricao"), QRectF(38, 1, W - 39, 4), QStringLiteral("DESCRICAO")).font
        = reportFont(8, true);
    hd.height = 6;
    somasTendal(gd.footer, QStringLiteral("ppTotalProduto"), QStringLiteral("Total Produto"), gd.name, qtde, peso);

    somasTendal(r.summary, QStringLiteral("ppTotalGeral"), QStringLiteral("Total Geral"), QString(), qtde, peso,
        QStringLiteral("Peças"), QStringLiteral("Kg"));
}

// Synthetic: a line per product, slaughter date and destination code of
// each order, then "Total" and the summary "Resumo".
void HangingRailForm::buildSintetico(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorioSintetico");
    r.data = &Q_Sintetico.rows();
    const double W = r.page.bodyWidth();
    const double y = header(r, QStringLiteral("Sintético"));
    ColumnTable colunas({
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 16 },
        { .caption = QString(), .field = QStringLiteral("DESCRICAO"), .width = 0 },
        dataAbateTendal(20),
        destinoTendal(16),
        quantidadeTendal(),
        pesoTendal(24),
    });
    colunas.build(r.pageHeader, y + 1, r.detail);
    colunas.layout(r);
    r.pageHeader.line(QStringLiteral("ppLineColunas"), QRectF(0, y + 5.5, W, 0), 0.2);
    r.pageHeader.height = y + 6;
    // The sums are placed under the real quantity and weight columns of this layout.
    const QRectF qtde = r.detail.find(QStringLiteral("detQTDE_PECAS"))->rect;
    const QRectF peso = r.detail.find(QStringLiteral("detPESO"))->rect;

    report::Group& gp = grupoPedidoTendal(r, W);
    somasTendal(gp.footer, QStringLiteral("ppTotalPedido"), QStringLiteral("Total Pedido"), gp.name, qtde, peso);

    // Only versions with productionDate group the lines by production date and code, inside each
    // order.
    if (version_.productionDate) {
        report::Group& gd = r.addGroup(QStringLiteral("ppGroupDataProducao"), QStringLiteral("DATA_PRODUCAO"));
        report::Band& h = gd.header;
        h.label(QStringLiteral("ppLabelDataProducao"), QRectF(1, 1, 26, 4), QStringLiteral("Data Produção")).font
            = reportFont(8, true);
        h.dbText(
             QStringLiteral("ppDBTextDataProducao"), QRectF(28, 1, 22, 4), QStringLiteral("DATA_PRODUCAO"), kDataTendal)
            .font
            = reportFont(8);
        h.label(QStringLiteral("ppLabelPistagem"), QRectF(55, 1, 18, 4), QStringLiteral("Pistagem")).font
            = reportFont(8, true);
        h.dbText(QStringLiteral("ppDBTextPistagem"), QRectF(74, 1, 60, 4), QStringLiteral("CODIGO_PISTAGEM")).font
            = reportFont(8);
        h.height = 5.5;
    }

    somasTendal(r.summary, QStringLiteral("ppTotal"), QStringLiteral("Total"), QString(), qtde, peso);
    // The summary table sums quantity and weight over resumo_, which readResumo filled from the
    // listed lines, so its Total matches the report's Total above it.
    auto resumo = legendTable({ .name = QStringLiteral("Resumo"),
                                  .title = QStringLiteral("Resumo"),
                                  .columns = {
                                      { .caption = QStringLiteral("Produto"),
                                          .field = QStringLiteral("PRODUTO"),
                                          .width = 0 },
                                      destinoTendal(16),
                                      quantidadeTendal(true),
                                      pesoTendal(24, true),
                                  },
                                  .width = 150,
                                  .totalCaption = QStringLiteral("Total"),
                                  .totalRule = true },
        &resumo_);
    r.summary.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 7, 150, 5), resumo);
    r.summary.height = 13;
    // Keeps the Total line and the Resumo together on one page.
    r.summary.keepTogether = true;
}

} // namespace pistagem::reports
