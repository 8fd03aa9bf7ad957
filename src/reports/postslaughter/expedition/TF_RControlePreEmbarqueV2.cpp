/*
 * Builds the shipment checklist. openData runs the two insert statements, opens the report rows
 * and reads each distinct product's analysed records once into registros_, keyed by
 * SEQUENCIAL_PRODUTO. buildReport lays out a landscape page: a header that titles the destination,
 * a new page for each AGRUPAMENTO group with the product's code, totals and order, and a detail
 * band holding a sub-report. Each time the sub-report reopens, it points at the cached rows of the
 * current row's product, rewinds them and clears oldTipo, so the type check in its detail band
 * starts afresh for each block. The sub-report only reads this cache, so openData must fill it
 * before printing.
 */
#include "reports/postslaughter/expedition/TF_RControlePreEmbarqueV2.h"

#include "platform/ui/TNumEdit.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/expedition/PreShipmentSql.h"

#include <QLabel>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RControlePreEmbarqueV2)

using report::Element;
using report::PrintContext;

namespace {

// Millimetres per inch. The rule's bounds below are given in inches and converted; for example,
// the type column ends at 2.2866 × 25.4 ≈ 58.08 mm.
constexpr double kPolegada = 25.4;
// The row's rule: the whole row where a type starts, else from the end of
// the type's column.
constexpr double kRegraInicio = 2.2866 * kPolegada;
constexpr double kRegraLarguraToda = 11.1429 * kPolegada;
// The full rule is ≈ 283.03 mm. The shorter one is ≈ 224.78 mm starting at 58.08 mm, so it ends at
// ≈ 282.86 mm, a fraction of a millimetre short of the full one.
constexpr double kRegraLarguraResto = 8.8496 * kPolegada;

// The destination's title is appended to this at print time, hence the trailing space.
const QString kTitulo = QStringLiteral("RELATÓRIO DE PRÉ-EMBARQUE DE CARNE FRESCA EXPORTADAS PARA ");

} // namespace

TF_RControlePreEmbarqueV2::TF_RControlePreEmbarqueV2(QWidget* owner)
    : ReportForm(owner)
    , Q_InsereOP(QStringLiteral("Q_InsereOP"), expedition::sql::kInsereOP)
    , Q_InsereRegistroAbate(QStringLiteral("Q_InsereRegistroAbate"), expedition::sql::kInsereRegistroAbate)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), expedition::sql::kRelatorio)
    , Q_Registros(QStringLiteral("Q_Registros"), expedition::sql::kRegistros)
{
    setObjectName(QStringLiteral("F_RControlePreEmbarqueV2"));
    setWindowTitle(QStringLiteral("R213 - Relatório Controle Pré Embarque"));
    emissionDate = EmissionDate::Always;
    for (ReportQuery* q : { &Q_InsereOP, &Q_InsereRegistroAbate, &Q_Relatorio, &Q_Registros })
        registerQuery(*q);
    filtros_ = expedition::preShipmentFilters(filters(), QStringLiteral("Data Faturamento"), false);
    // Keeps the "all" option in step with the order number as the user edits it.
    connect(filtros_.pedido, &QLineEdit::textChanged, this, [this] { EditPedidoPropertiesChange(); });
}

void TF_RControlePreEmbarqueV2::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    filtros_.carregaDestinos(expedition::sql::kDestinos);
    // Runs after the filters are filled, so the option's visibility matches the order field's
    // starting value.
    EditPedidoPropertiesChange();
}

void TF_RControlePreEmbarqueV2::EditPedidoPropertiesChange()
{
    // The option shows only when no order is given. A value that rounds to 0 counts as none: 0.4
    // shows it, while 0.6 rounds to 1 and hides it.
    filtros_.todos->setVisible(qRound64(filtros_.pedido->Value()) == 0);
}

void TF_RControlePreEmbarqueV2::openData()
{
    filtros_.exigeDestino(this);
    const QVariantMap p = filtros_.parametros();
    // Both insert statements run before the report query opens, in this order. Only Q_InsereOP and
    // Q_Relatorio are bound to the filter parameters.
    Q_InsereOP.bind(p);
    Q_InsereOP.exec();
    Q_InsereRegistroAbate.exec();
    Q_Relatorio.bind(p);
    report::MemoryRows& linhas = Q_Relatorio.open();
    // each product's records, read once for all its orders
    registros_.clear();
    const int produto = linhas.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"));
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const qint64 id = linhas.value(produto).toLongLong();
        // A product that repeats over several rows keeps its first read, so Q_Registros runs once
        // per distinct product.
        if (registros_.count(id))
            continue;
        Q_Registros.restore();
        Q_Registros.bind({ { QStringLiteral("SEQUENCIAL_PRODUTO"), id } });
        registros_[id] = Q_Registros.open();
    }
    // The loop leaves the rows at eof. Rewinding lets the report print from the first row.
    linhas.first();
}

void TF_RControlePreEmbarqueV2::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("Relatório Controle Pré Embarque");
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    // the establishment and the destination's title
    double y = frame(r, *this, { .title = kTitulo, .titlePoints = 11, .emissionByFlag = false });
    report::Band& h = r.pageHeader;
    for (const auto& [nome, campo] : { std::pair { "ppDBTextEstabelecimento", "ESTABELECIMENTO" },
             std::pair { "ppDBTextLocalizacao", "LOCALIZACAO" }, std::pair { "ppDBTextSIF2", "SIF" } }) {
        Element& e = h.dbText(QString::fromLatin1(nome), QRectF(0, y, W, 4.5), QString::fromLatin1(campo));
        e.font = reportFont(9, true);
        e.align = Qt::AlignHCenter;
        y += 4.5;
    }
    // Three 4.5 mm lines sit below the frame's y, so the band ends 1 mm under the SIF line, at y +
    // 14.5.
    h.height = y + 1;
    // The frame's own handler, if there is one, runs first. The title is then rewritten from the
    // current row on each print, so it reads kTitulo followed by that row's TITULO_RELATORIO.
    h.beforePrint = [anterior = std::move(h.beforePrint)](PrintContext& c) {
        if (anterior)
            anterior(c);
        c.element(QStringLiteral("ppLabelTitulo")).text
            = kTitulo + c.value(QStringLiteral("TITULO_RELATORIO")).toString();
    };

    // the analysed records: a sub-report under each order of the product
    auto registros = std::make_shared<report::Report>();
    registros->name = QStringLiteral("ppChildReportRegistros");
    // The sub-report shares the main page's settings, so its cells line up under the headings
    // printed in the group header.
    registros->page = r.page;
    // The type column is as wide as the rule's start, so a shortened rule begins where that column
    // ends.
    const double wTipo = kRegraInicio;
    ColumnTable colunas({ { .caption = QStringLiteral("Registros Analisados"),
                              .field = QStringLiteral("DESCRICAO_TIPO"),
                              .width = wTipo,
                              .stretch = true },
        { .caption = QStringLiteral("Revisão do\nRegistro"),
            .field = QStringLiteral("REVISAO_REGISTRO"),
            .width = 22,
            .mask = QStringLiteral("dd/mm/yyyy"),
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("No. Código de\nPistagem"),
            .field = QStringLiteral("CODIGO_PISTAGEM"),
            .width = 44,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Animais / Meias\nCarcaças\nDesclassificadas"),
            .field = QStringLiteral("NAO_HABILITADO"),
            .width = 26,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Animais / Meias\nCarcaças\nHabilitadas"),
            .field = QStringLiteral("HABILITADO"),
            .width = 26,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Data de\nProdução"),
            .field = QStringLiteral("DATA_PRODUCAO"),
            .width = 22,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("No. de\nVolumes"),
            .field = QStringLiteral("VOLUMES"),
            .width = 18,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Peso Líquido"),
            .field = QStringLiteral("PESO_LIQUIDO"),
            .width = 24,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Resultado\nConferência"), .field = QStringLiteral("RESULTADO"), .width = 24 },
        { .caption = QStringLiteral("Rubrica Resp.\nRevisão"), .field = QStringLiteral("RUBRICA") } });
    colunas.headingHeight = 10;
    colunas.rowHeight = 7;

    // the product on a page of its own: its code, totals and order
    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("AGRUPAMENTO"));
    produto.newPage = true;
    report::Band& gh = produto.header;
    auto texto = [&gh](const QString& nome, const QRectF& rect, const QString& t) {
        gh.label(nome, rect, t).font = reportFont(9, true);
    };
    auto campo = [&gh](const QString& nome, const QRectF& rect, const QString& f, const QString& mask = {}) {
        gh.dbText(nome, rect, f, mask).font = reportFont(9);
    };
    texto(QStringLiteral("ppLabelProduto"), QRectF(0, 1, 16, 5), QStringLiteral("Produto: "));
    campo(QStringLiteral("ppDBTextCodigoProduto"), QRectF(16, 1, 16, 5), QStringLiteral("CODIGO_PRODUTO"));
    campo(QStringLiteral("ppDBTextDescricaoProduto"), QRectF(32, 1, 110, 5), QStringLiteral("DESCRICAO_PRODUTO"));
    texto(QStringLiteral("ppLabelVolume"), QRectF(145, 1, 16, 5), QStringLiteral("Volume: "));
    campo(QStringLiteral("ppDBTextVolume"), QRectF(161, 1, 20, 5), QStringLiteral("QUANTIDADE_CAIXA_TOTAL"),
        QStringLiteral(",0"));
    texto(QStringLiteral("ppLabelPeso"), QRectF(184, 1, 12, 5), QStringLiteral("Peso:"));
    campo(QStringLiteral("ppDBTextPeso"), QRectF(196, 1, 30, 5), QStringLiteral("PESO_TOTAL"),
        QStringLiteral("#,##0.000"));
    texto(QStringLiteral("ppLabelPedido"), QRectF(230, 1, 14, 5), QStringLiteral("Pedido:"));
    campo(QStringLiteral("ppDBTextPedido"), QRectF(244, 1, 30, 5), QStringLiteral("SEQUENCIAL_PEDIDO"));
    // The headings go in the group header at 8 mm, below the product line, and the cells go in the
    // sub-report's detail. Laying out both reports keeps them on the same columns.
    colunas.build(gh, 8, registros->detail);
    colunas.layout(r);
    colunas.layout(*registros);
    // Cells are found by their det-prefixed names; any name not found is skipped.
    for (Column& c : colunas.columns())
        if (Element* e = registros->detail.find(QStringLiteral("det") + c.key()))
            e->font = reportFont(8);

    // the type shown once per block: its rule across the whole row where it
    // starts, from the end of the type's column below it
    registros->detail.line(QStringLiteral("ppLine2"), QRectF(0, 0, kRegraLarguraToda, 0));
    registros->detail.beforePrint = [this](PrintContext& c) {
        newTipo = c.value(QStringLiteral("DESCRICAO_TIPO")).toString();
        Element& linha = c.element(QStringLiteral("ppLine2"));
        // For rows of types A, A, B: the first A shows its description and a full rule, the second
        // A hides it and rules from 58.08 mm, and B shows its description and a full rule again.
        const bool novo = newTipo != oldTipo;
        c.element(QStringLiteral("detDESCRICAO_TIPO")).visible = novo;
        linha.rect.setLeft(novo ? 0 : kRegraInicio);
        linha.rect.setWidth(novo ? kRegraLarguraToda : kRegraLarguraResto);
        oldTipo = newTipo;
    };
    r.detail.height = 2;
    Element& sr = r.detail.subReport(QStringLiteral("ppSubReport1"), QRectF(0, 0, W, 2), registros);
    sr.reopen = [this, registros](PrintContext& c) {
        // each block starts its types afresh: a block opening with the type
        // the last one ended with shows it too
        oldTipo.clear();
        auto it = registros_.find(c.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong());
        // A product missing from the cache falls back to semRegistros_, which nothing in this code
        // fills.
        registros->data = it == registros_.end() ? &semRegistros_ : &it->second;
        // The same cached rows serve every order of a product, and the previous block left them at
        // their end, so they are rewound each time.
        registros->data->first();
    };
}

} // namespace pistagem::reports
