/*
 * Reads and prints the traced-stock lists: eight statements opened with one shared set of values,
 * each shown as a sub-report placed in a band of the parent report. read binds the filters,
 * decides whether kinds are split and opens each query into a view keyed on ID_GRUPO. build
 * describes each list's columns and groups and turns the list into a sub-report. On each reopen it
 * points that sub-report at its view, filtered by the parent's current group value. A list's
 * position in build must match its query's position in queries_, because views_ is indexed by that
 * position.
 */
#include "reports/postslaughter/traced_stock/StockLists.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/traced_stock/TracedStockSql.h"

namespace pistagem::reports::traced_stock {

using report::PrintContext;

namespace {

// One list: its titles, its columns, whether it breaks by kind, its groups
// (a field and the caption before it) and the caption of their totals.
struct Lista {
    // This name prefixes every element and group name of the sub-report, so the lists never clash
    // inside one report.
    QString name;
    QString titulo;
    QString subtitulo {};
    QList<Column> colunas;
    bool porTipo = false;
    // Each pair is a field to group on and the caption printed before its value; with an empty
    // caption the value starts at the left edge.
    QList<QPair<QString, QString>> grupos {};
    // The caption of the first group's total; an empty caption leaves the first group without a
    // total footer.
    QString totalGrupo = QStringLiteral("Total");
};

// A count column: 17 wide, count mask, right-aligned and summed into every total; blank asks for
// zeros to print empty.
Column contagem(const QString& caption, const QString& field, bool blank = false)
{
    return { .caption = caption,
        .field = field,
        .width = 17,
        .mask = masks::count,
        .align = Qt::AlignRight,
        .blankWhenZero = blank,
        .sum = true };
}

// A weight column, built like a count column but 22 wide and with the weight mask.
Column peso(const QString& caption, const QString& field, bool blank = false)
{
    return { .caption = caption,
        .field = field,
        .width = 22,
        .mask = masks::weight,
        .align = Qt::AlignRight,
        .blankWhenZero = blank,
        .sum = true };
}

// A text column with no mask, no alignment and no sum, and width 0 unless one is given.
Column texto(const QString& caption, const QString& field, double width = 0)
{
    return { .caption = caption, .field = field, .width = width };
}

// A figure's column narrowed, where many stand beside a name that fills the rest.
Column estreita(Column c, double width)
{
    c.width = width;
    return c;
}

// The list as a sub-report: titles and headings, the kind's caption and
// total (shown when the kinds are split), each group's caption and total,
// and the list's total.
std::shared_ptr<report::Report> listaReport(const Lista& l, double width, const bool* split, const QString& total)
{
    auto r = std::make_shared<report::Report>();
    r->name = l.name;
    const QFont negrito = reportFont(8, true);
    // the titles and headings in the header of the group's one value: kept
    // with the first row, again on each page the list runs over
    report::Group& lista = r->addGroup(l.name + QStringLiteral("Lista"), QStringLiteral("ID_GRUPO"));
    report::Band& cabecalho = lista.header;
    // The title sits at y 1 and is 4.5 high, and the next row starts at y 6. With a subtitle, the
    // subtitle occupies 6 to 10 and the headings begin at 10.5; without one they begin at 6.
    cabecalho.label(l.name + QStringLiteral("Titulo"), QRectF(0, 1, width, 4.5), l.titulo).font = reportFont(9, true);
    double y = 6;
    if (!l.subtitulo.isEmpty()) {
        cabecalho.label(l.name + QStringLiteral("Subtitulo"), QRectF(0, y, width, 4), l.subtitulo).font = negrito;
        y += 4.5;
    }
    ColumnTable t(l.colunas);
    t.width = width;
    t.step = 1;
    t.build(lista, y, r->detail);
    // The rule is drawn 0.3 below the bottom of the headings, and the header then grows by 1 so
    // the rule stays inside the band.
    cabecalho.line(l.name + QStringLiteral("Regua"), QRectF(0, cabecalho.height + 0.3, width, 0), 0.2);
    cabecalho.height += 1;
    r->detail.height = 4;
    // The kind break is a group on TIPO, kept together, with the kind's description above the rows
    // and its total below them.
    if (l.porTipo) {
        report::Group& g = r->addGroup(l.name + QStringLiteral("Tipo"), QStringLiteral("TIPO"));
        g.keepTogether = true;
        g.header
            .dbText(
                l.name + QStringLiteral("DescricaoTipo"), QRectF(0, 0.5, width, 4), QStringLiteral("DESCRICAO_TIPO"))
            .font
            = negrito;
        g.header.height = 5;
        // split points at StockLists::split_ and is read each time the band prints, so the latest
        // read decides, even though the sub-report was built earlier. When kinds are not split,
        // both the header and the footer hide, while the group itself remains.
        g.header.beforePrint = [split](PrintContext& ctx) { ctx.band()->visible = *split; };
        t.addTotals(g.footer, 0.5,
            { .prefix = l.name + QStringLiteral("TotTipo"),
                .caption = QStringLiteral("Total"),
                .resetGroup = g.name,
                .boxPrefix = QString() });
        g.footer.height = 5;
        g.footer.beforePrint = [split](PrintContext& ctx) { ctx.band()->visible = *split; };
    }
    int n = 0;
    for (const auto& [campo, legenda] : l.grupos) {
        // n numbers the groups so their band names differ: Grupo0, Grupo1 and so on.
        report::Group& g = r->addGroup(l.name + QStringLiteral("Grupo%1").arg(n), campo);
        g.keepTogether = true;
        double x = 0;
        // With a caption, the caption takes 32 at the left and the value starts at 32; without
        // one, the value takes the full width.
        if (!legenda.isEmpty()) {
            g.header.label(l.name + QStringLiteral("RotuloGrupo%1").arg(n), QRectF(0, 0.5, 32, 4), legenda).font
                = negrito;
            x = 32;
        }
        g.header.dbText(l.name + QStringLiteral("CampoGrupo%1").arg(n), QRectF(x, 0.5, width - x, 4), campo).font
            = negrito;
        g.header.height = 5;
        // Only the first group (n 0) gets totals, reset at that group. So when porDestino adds a
        // destination group to ProdutosDesossado, that group has no total.
        if (n == 0 && !l.totalGrupo.isEmpty()) {
            t.addTotals(g.footer, 0.5,
                { .prefix = l.name + QStringLiteral("TotGrupo%1").arg(n),
                    .caption = l.totalGrupo,
                    .resetGroup = g.name,
                    .boxPrefix = QString() });
            g.footer.height = 5;
        }
        ++n;
    }
    // The list's grand total uses the caption the options supply, and a rule is drawn above it in
    // the summary.
    t.addTotals(
        r->summary, 0.5, { .prefix = l.name + QStringLiteral("Tot"), .caption = total, .boxPrefix = QString() });
    r->summary.line(l.name + QStringLiteral("ReguaTotal"), QRectF(0, 0.3, width, 0), 0.2);
    r->summary.height = 5.5;
    t.layout(*r);
    return r;
}

} // namespace

// The eight statements are listed in the order build lays out the lists: index i here serves list
// i through views_[i].
StockLists::StockLists(ReportForm& form, const StockListsOptions& options)
    : options_(options)
{
    // clang-format off
    queries_ = { {
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("Q_EstoqueCarcaca"), sql::kEstoqueCarcaca)),
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("Q_EstoqueCarneOsso"), sql::kEstoqueCarneOsso)),
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("Q_VendaCarneOsso"), sql::kVendaCarneOsso)),
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("q_DesossaEntrada"), sql::kDesossaEntrada)),
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("Q_ProdutosDesossado"), sql::kProdutosDesossado)),
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("Q_EstoqueDesossados"), sql::kEstoqueDesossados)),
        std::unique_ptr<ReportQuery>(new ReportQuery(QStringLiteral("Q_VendasDesossados"), sql::kVendasDesossados)),
        std::unique_ptr<ReportQuery>(
            new ReportQuery(QStringLiteral("Q_RequisicaoProdutosDesossados"), sql::kRequisicaoProdutosDesossados)),
    } };
    // clang-format on
    for (auto& q : queries_)
        form.registerQuery(*q);
}

StockLists::~StockLists() = default;

// Binds one set of values to every statement and opens the lists to be printed. It must run before
// the report prints, because the sub-reports from build read views_ and split_.
void StockLists::read(int linha, const QDate& dia, qint64 filtroGrupo, qint64 qualidade, bool quebra, bool sequestro)
{
    // Kinds split only when asked and only when the options give a kind mode. For example, quebra
    // true with modoTipo 2 sets split_ and binds MODO_TIPO 2; with modoTipo 0, or with quebra
    // false, MODO_TIPO is 0.
    split_ = quebra && options_.modoTipo != 0;
    const bool v2 = options_.version2;
    const QVariantMap valores {
        { QStringLiteral("ID_LINHA_PRODUCAO"), linha },
        { QStringLiteral("DATA_ABATE"), QVariant(dia) },
        { QStringLiteral("MODO_GRUPO"), options_.modoGrupo },
        { QStringLiteral("FILTRO_GRUPO"), filtroGrupo },
        { QStringLiteral("ID_QUALIDADE"), qualidade },
        { QStringLiteral("MODO_TIPO"), split_ ? options_.modoTipo : 0 },
        { QStringLiteral("POR_MEIA"), options_.porMeia ? 1 : 0 },
        { QStringLiteral("IMPRIME_CARCACA_SEQUESTRO"), sequestro ? 1 : 0 },
        { QStringLiteral("SO_ESTOQUE"), v2 ? 1 : 0 },
        { QStringLiteral("QUALQUER_FAMILIA"), v2 ? 1 : 0 },
        { QStringLiteral("INCLUI_DEV"), v2 ? 1 : 0 },
        { QStringLiteral("SO_VENDA"), v2 ? 1 : 0 },
        { QStringLiteral("POR_DESTINO"), options_.porDestino ? 1 : 0 },
    };
    // version 2 has no requisitions
    const int listas = v2 ? kListas - 1 : kListas;
    ReportQuery::bind({ queries_[0].get(), queries_[1].get(), queries_[2].get(), queries_[3].get(), queries_[4].get(),
                          queries_[5].get(), queries_[6].get(), queries_[7].get() },
        valores);
    // Each opened query is wrapped in a view keyed on ID_GRUPO, and each read replaces the
    // previous views. Indexes from listas on get null, so in version 2 the requisitions statement
    // is bound but not opened.
    for (int i = 0; i < kListas; ++i)
        views_[i] = i < listas ? std::make_unique<report::FilteredRows>(queries_[i]->open(), QStringLiteral("ID_GRUPO"))
                               : nullptr;
}

// Describes the lists, with different columns and fewer lists in version 2, and places one
// sub-report for each in band starting at y. grupo is the parent's field whose value selects each
// list's rows.
double StockLists::build(report::Band& band, double y, const QString& grupo, double largura)
{
    const bool v2 = options_.version2;
    const bool branco = options_.blankWhenZero;
    QList<Lista> listas;
    // Version 2 shows only stock figures. The other version also shows slaughtered, quartered,
    // boned and sold figures and breaks the lists by kind.
    if (v2) {
        listas << Lista { .name = QStringLiteral("EstoqueCarcaca"),
            .titulo = QStringLiteral("Estoque Carcaça"),
            .colunas = { texto(QStringLiteral("Câmara"), QStringLiteral("NUMERO_CAMARA"), 14),
                texto(QString(), QStringLiteral("CAMARA")),
                contagem(QStringLiteral("Meia Carcaça\nQtde"), QStringLiteral("QUANTIDADE_ESTOQUE")),
                peso(QStringLiteral("Meia Carcaça\nPeso"), QStringLiteral("PESO_ESTOQUE")) } };
        listas << Lista { .name = QStringLiteral("EstoqueCarneOsso"),
            .titulo = QStringLiteral("Estoque Carne com Osso"),
            .colunas = { texto(QStringLiteral("Câmara"), QStringLiteral("NUMERO_CAMARA"), 14),
                texto(QStringLiteral("Produto"), QStringLiteral("PRODUTO")),
                contagem(QStringLiteral("Meia Carcaça\nQtde"), QStringLiteral("ESTOQUE_QUANTIDADE")),
                peso(QStringLiteral("Meia Carcaça\nPeso"), QStringLiteral("ESTOQUE_PESO")) } };
    } else {
        listas << Lista { .name = QStringLiteral("EstoqueCarcaca"),
            .titulo = QStringLiteral("Abatidas"),
            .colunas = { texto(QStringLiteral("Câmara"), QStringLiteral("NUMERO_CAMARA"), 14),
                texto(QString(), QStringLiteral("CAMARA")),
                contagem(QStringLiteral("Abatidas\nMeia Carcaça"), QStringLiteral("TOTAL")),
                peso(QStringLiteral("Abatidas\nPeso"), QStringLiteral("PESO")),
                contagem(QStringLiteral("Estoque\nMeia Carcaça"), QStringLiteral("QUANTIDADE_ESTOQUE"), branco),
                peso(QStringLiteral("Estoque\nPeso"), QStringLiteral("PESO_ESTOQUE"), branco),
                contagem(QStringLiteral("Quarteio\nMeia Carcaça"), QStringLiteral("QUARTEIO_QUANTIDADE"), branco),
                peso(QStringLiteral("Quarteio\nPeso"), QStringLiteral("QUARTEIO_PESO"), branco) },
            .porTipo = true };
        listas << Lista { .name = QStringLiteral("EstoqueCarneOsso"),
            .titulo = QStringLiteral("Carne com Osso"),
            .colunas = { texto(QStringLiteral("Câmara"), QStringLiteral("NUMERO_CAMARA"), 14),
                texto(QStringLiteral("Produto"), QStringLiteral("PRODUTO")),
                estreita(contagem(QStringLiteral("Produção\nPeças"), QStringLiteral("QUANTIDADE")), 14),
                estreita(peso(QStringLiteral("Produção\nPeso"), QStringLiteral("PESO")), 18),
                estreita(contagem(QStringLiteral("Estoque\nPeças"), QStringLiteral("ESTOQUE_QUANTIDADE"), true), 14),
                estreita(peso(QStringLiteral("Estoque\nPeso"), QStringLiteral("ESTOQUE_PESO"), true), 18),
                estreita(contagem(QStringLiteral("Desossado\nPeças"), QStringLiteral("DESOSSADO"), true), 14),
                estreita(peso(QStringLiteral("Desossado\nPeso"), QStringLiteral("DESOSSADO_PESO"), true), 18),
                estreita(contagem(QStringLiteral("Vendido\nPeças"), QStringLiteral("EXPEDIDO"), true), 14),
                estreita(peso(QStringLiteral("Vendido\nPeso"), QStringLiteral("EXPEDIDO_PESO"), true), 18) },
            .porTipo = true,
            .grupos = { { QStringLiteral("DESCRICAO_REFERENCIA"), QString() } } };
    }
    const Column produto = texto(QStringLiteral("Produto"), QStringLiteral("PRODUTO"));
    const QString mercado = v2 ? QStringLiteral("Mercado Destino:") : QStringLiteral("Mercado:");
    listas << Lista { .name = QStringLiteral("VendaCarneOsso"),
        .titulo = QStringLiteral("Venda Carne com Osso"),
        .colunas = { produto, texto(QStringLiteral("Câmara"), QStringLiteral("NUMERO_CAMARA"), 14),
            contagem(QStringLiteral("Meia Carcaça\nQtde"), QStringLiteral("QUANTIDADE")),
            peso(QStringLiteral("Meia Carcaça\nPeso"), QStringLiteral("PESO")) },
        .porTipo = !v2,
        .grupos = { { QStringLiteral("DESTINO"), mercado } } };
    listas << Lista { .name = QStringLiteral("DesossaEntrada"),
        .titulo = QStringLiteral("Desossa"),
        .subtitulo = QStringLiteral("Entrada Desossa"),
        .colunas = { texto(QStringLiteral("Produto"), QStringLiteral("DESCRICAO_PRODUTO")),
            contagem(QStringLiteral("Quantidade"), QStringLiteral("TOTAL_PRODUTO")),
            peso(QStringLiteral("Peso"), QStringLiteral("PESO")) },
        .porTipo = !v2 };
    // One column set is shared by the stock, sales and requisition lists of boned products.
    const QList<Column> caixas { produto, contagem(QStringLiteral("Caixas"), QStringLiteral("CAIXAS")),
        contagem(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE")),
        peso(QStringLiteral("Peso"), QStringLiteral("PESO")) };
    Lista produtos { .name = QStringLiteral("ProdutosDesossado"),
        .titulo = QStringLiteral("Produtos Desossados"),
        .colunas = { produto, contagem(QStringLiteral("Produção\nCaixas"), QStringLiteral("CAIXAS")),
            contagem(QStringLiteral("Produção\nPeças"), QStringLiteral("QUANTIDADE")),
            peso(QStringLiteral("Produção\nPeso"), QStringLiteral("PESO")),
            contagem(QStringLiteral("Aproveitamento Condicional\nPeças"), QStringLiteral("QUANTIDADE_CONDENADA")),
            peso(QStringLiteral("Aproveitamento Condicional\nPeso"), QStringLiteral("PESO_CONDENACAO")) },
        .grupos = { { QStringLiteral("ORDEM_PRODUCAO"), QStringLiteral("Ordem Produção:") } },
        .totalGrupo = QStringLiteral("Total O.P.") };
    // "Aproveitamento Condicional" on one line, a gutter clear of its neighbours
    produtos.colunas[4].width = 34.5;
    produtos.colunas[5].width = 34.5;
    // When porDestino is set, ProdutosDesossado also groups by DESTINO after the production order.
    if (options_.porDestino)
        produtos.grupos << qMakePair(QStringLiteral("DESTINO"), QStringLiteral("Mercado Destino:"));
    listas << produtos;
    listas << Lista { .name = QStringLiteral("EstoqueDesossados"),
        .titulo = QStringLiteral("Estoque Desossados"),
        .colunas = caixas,
        .grupos = { { QStringLiteral("CAMARA"), QString() } } };
    listas << Lista { .name = QStringLiteral("VendasDesossados"),
        .titulo = QStringLiteral("Vendas de Desossados"),
        .colunas = caixas,
        .grupos = { { QStringLiteral("DESTINO"), QStringLiteral("Mercado Destino:") } } };
    // The requisitions list exists only outside version 2, matching the null view that read leaves
    // in version 2.
    if (!v2)
        listas << Lista { .name = QStringLiteral("RequisicaoProdutosDesossados"),
            .titulo = QStringLiteral("Produtos Requisitados"),
            .colunas = caixas,
            .grupos = { { QStringLiteral("TIPO_MOVIMENTACAO"), QStringLiteral("Tipo Movimentação:") } } };

    // Each sub-report is placed at y with height 5 and the next one 6 further down. For example,
    // seven lists starting at y 10 end at 52, the value returned.
    for (int i = 0; i < listas.size(); ++i) {
        auto sub = listaReport(listas[i], largura, &split_, options_.totalCaption);
        report::Element& e
            = band.subReport(QStringLiteral("ppSubReport") + listas[i].name, QRectF(0, y, largura, 5), sub);
        const int lista = i;
        // On each reopen the view is narrowed to the parent's current grupo value and attached as
        // the sub-report's data, and a null view leaves the data null. The lambda holds this and
        // the sub-report, so the StockLists must outlive the report's printing.
        e.reopen = [this, sub, lista, grupo](PrintContext& ctx) {
            report::FilteredRows* v = views_[lista].get();
            if (v)
                v->setKey(ctx.value(grupo));
            sub->data = v;
        };
        y += 6;
    }
    return y;
}

} // namespace pistagem::reports::traced_stock
