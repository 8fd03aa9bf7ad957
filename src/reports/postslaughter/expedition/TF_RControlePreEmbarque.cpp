/*
 * Builds the pre-shipment control report for exported fresh meat: a page per product listing, for
 * each of ten record types, the boxes' codes, production dates, counts and weights, with blank
 * result and signature columns. openData requires a destination, opens the main statement and, for
 * each distinct product, runs the codes statement once, keeping its codes joined by '/' in
 * codigos_. buildReport lays out the header, the product and type groups, and print hooks that
 * read codigos_ and ultimoTipo_. openData has to run before printing so that codigos_ matches the
 * rows being printed.
 */
#include "reports/postslaughter/expedition/TF_RControlePreEmbarque.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/expedition/PreShipmentFirstSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RControlePreEmbarque)

using report::Element;
using report::PrintContext;

TF_RControlePreEmbarque::TF_RControlePreEmbarque(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), expedition::sql::kRelatorioPrimeira)
    , Q_BuscaCodigoPistagem(QStringLiteral("Q_BuscaCodigoPistagem"), expedition::sql::kCodigosPistagem)
{
    setObjectName(QStringLiteral("F_RControlePreEmbarque"));
    setWindowTitle(QStringLiteral("Relatório Controle Pré-Embarque"));
    // The emission date is printed whatever the company's flag says.
    emissionDate = EmissionDate::Always;
    // The codes query is reopened once per distinct product in openData, never while printing.
    registerQuery(Q_Relatorio);
    registerQuery(Q_BuscaCodigoPistagem);
    // Shipping-date caption, and the order number shown with its thousands grouped.
    filtros_ = expedition::preShipmentFilters(filters(), QStringLiteral("Data Expedição"), true);
}

void TF_RControlePreEmbarque::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    // Each show reads the destinations again, leaving none chosen.
    filtros_.carregaDestinos(expedition::sql::kDestinosTodos);
}

void TF_RControlePreEmbarque::openData()
{
    // Throws Abort when no destination is chosen, before any statement is bound or opened.
    filtros_.exigeDestino(this);
    const QVariantMap p = filtros_.parametros();
    Q_Relatorio.bind(p);
    report::MemoryRows& linhas = Q_Relatorio.open();
    // the codes memo of each product, read once
    codigos_.clear();
    const int produto = linhas.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"));
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const qint64 id = linhas.value(produto).toLongLong();
        // Rows repeat a product for every type, date and code, so a product already in codigos_ is
        // skipped; a product with ten types and two codes has at least twenty rows but one lookup.
        if (codigos_.count(id))
            continue;
        Q_BuscaCodigoPistagem.restore();
        // The codes statement repeats the box selection, so it needs the same four filter values
        // plus the product.
        QVariantMap q = p;
        q.insert(QStringLiteral("SEQUENCIAL_PRODUTO"), id);
        Q_BuscaCodigoPistagem.bind(q);
        report::MemoryRows& c = Q_BuscaCodigoPistagem.open();
        QStringList textos;
        for (c.first(); !c.eof(); c.next())
            textos << c.value(0).toString();
        // The statement returns distinct, ordered, non-null codes; two codes A and B give "A/B",
        // and none gives an empty memo.
        codigos_[id] = textos.join(QLatin1Char('/'));
    }
    // The loop leaves the rows at eof; rewinding hands the report its first row.
    linhas.first();
}

void TF_RControlePreEmbarque::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("Relatório Controle Pré-Embarque");
    // The report reads the same rows openData walked and rewound.
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    double y = frame(r, *this,
        { .title = QStringLiteral("RELATÓRIO DE PRÉ-EMBARQUE DE CARNE FRESCA EXPORTADA PARA OS ESTADOS-MEMBROS DA "),
            // the long title whole between the logo and the report's code
            .titlePoints = 7,
            .emissionByFlag = false });
    report::Band& h = r.pageHeader;
    // Four centred lines under the frame, 4.5 apart, and the header ends 1 below the last; a frame
    // returning y = 20 puts them at 20, 24.5, 29 and 33.5, and the height at 39.
    for (const auto& [nome, campo] : { std::pair { "ppDBTextTitulo", "TITULO_RELATORIO" },
             std::pair { "ppDBTextEstabelecimento", "ESTABELECIMENTO" },
             std::pair { "ppDBTextLocalizacao", "LOCALIZACAO" }, std::pair { "ppDBTextSIF2", "SIF" } }) {
        Element& e = h.dbText(QString::fromLatin1(nome), QRectF(0, y, W, 4.5), QString::fromLatin1(campo));
        e.font = reportFont(9, true);
        e.align = Qt::AlignHCenter;
        y += 4.5;
    }
    h.height = y + 1;

    // RESULTADO and RUBRICA are empty in every row, leaving those two columns blank for writing by
    // hand.
    ColumnTable colunas(
        { { .caption = QStringLiteral("Registros Analisados"), .field = QStringLiteral("DESCRICAO_TIPO"), .width = 52 },
            { .caption = QStringLiteral("No. Código de\nPistagem"),
                .field = QStringLiteral("CODIGO_PISTAGEM"),
                .width = 42 },
            { .caption = QStringLiteral("Data de\nProdução"),
                .field = QStringLiteral("DATA_PRODUCAO"),
                .width = 18,
                .mask = QStringLiteral("dd/mm/yyyy"),
                .align = Qt::AlignHCenter },
            { .caption = QStringLiteral("No. de\nVolumes"),
                .field = QStringLiteral("QUANTIDADE_CAIXA"),
                .width = 14,
                .mask = QStringLiteral(",0"),
                .align = Qt::AlignRight },
            { .caption = QStringLiteral("Peso\nLíquido"),
                .field = QStringLiteral("PESO"),
                .width = 20,
                .mask = QStringLiteral("#,##0.000"),
                .align = Qt::AlignRight },
            { .caption = QStringLiteral("Resultado\nConferência"), .field = QStringLiteral("RESULTADO"), .width = 24 },
            { .caption = QStringLiteral("Rubrica Resp.\nRevisão"), .field = QStringLiteral("RUBRICA") } });

    // the product on a page of its own: its totals, codes and revision mask
    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("DESCRICAO_PRODUTO"));
    produto.newPage = true;
    report::Band& gh = produto.header;
    // Bold 8-point label; it returns the element so callers can change it further, as the memo and
    // the revision mask do.
    auto rotulo = [&gh](const char* nome, const QRectF& rect, const QString& t) -> Element& {
        Element& e = gh.label(QString::fromLatin1(nome), rect, t);
        e.font = reportFont(8, true);
        return e;
    };
    // Plain 8-point field with an optional display mask.
    auto campo = [&gh](const char* nome, const QRectF& rect, const char* f, const QString& mask = {}) {
        gh.dbText(QString::fromLatin1(nome), rect, QString::fromLatin1(f), mask).font = reportFont(8);
    };
    rotulo("ppLabelProduto", QRectF(0, 1, 16, 4), QStringLiteral("Produto: "));
    campo("ppDBTextCodigoProduto", QRectF(16, 1, 16, 4), "CODIGO_PRODUTO");
    campo("ppDBTextDescricaoProduto", QRectF(32, 1, 100, 4), "DESCRICAO_PRODUTO");
    rotulo("ppLabelVolume", QRectF(0, 6, 16, 4), QStringLiteral("Volume: "));
    // The totals are partitioned by type and product, but the cross join gives every type the same
    // boxes, so the header shows the product's total whichever type row it reads.
    campo("ppDBTextVolume", QRectF(16, 6, 16, 4), "QUANTIDADE_CAIXA_TOTAL", QStringLiteral(",0"));
    campo("ppDBTextEspecie", QRectF(33, 6, 14, 4), "ESPECIE_VOLUME");
    campo("ppDBTextPeso", QRectF(50, 6, 24, 4), "PESO_TOTAL", QStringLiteral("#,##0.000"));
    rotulo("ppLabelKgs", QRectF(75, 6, 8, 4), QStringLiteral("Kgs"));
    rotulo("ppLabelCodigos", QRectF(0, 11, 36, 4), QStringLiteral("Códigos de Pistagem: "));
    // An empty label that the header's beforePrint fills per product; word wrap and stretch let a
    // long code list take several lines.
    Element& memo = rotulo("ppMemoCodigos", QRectF(36, 11, W - 36, 4), QString());
    memo.font = reportFont(8);
    memo.wordWrap = true;
    memo.stretch = true;
    rotulo("ppLabelRevisao", QRectF(0, 16, 36, 4), QStringLiteral("Revisão dos Registros: "));
    rotulo("ppLabelMascaraRevisao", QRectF(36, 16, 60, 4), QStringLiteral("ssss/dd/mm/yy-OO-O-O")).font = reportFont(8);
    // Column captions sit in the product header at 22, below the revision row at 16, and the cells
    // go in the detail band.
    colunas.build(produto, 22, r.detail);
    // A product missing from codigos_ prints an empty memo rather than the previous product's
    // codes.
    gh.beforePrint = [this](PrintContext& c) {
        const auto it = codigos_.find(c.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong());
        c.element(QStringLiteral("ppMemoCodigos")).text = it == codigos_.end() ? QString() : it->second;
    };

    // each type kept together, its description on its first row only
    report::Group& tipo = r.addGroup(QStringLiteral("ppGroupTipo"), QStringLiteral("DESCRICAO_TIPO"));
    tipo.keepTogether = true;
    // Any hook already on the report is kept and called first; clearing ultimoTipo_ on each run
    // makes the first row show its type again when the report is printed a second time.
    r.beforePrint = [this, anterior = std::move(r.beforePrint)](PrintContext& c) {
        if (anterior)
            anterior(c);
        ultimoTipo_.clear();
    };
    // The detail's existing hook is chained the same way, so this visibility rule adds to it
    // rather than replacing it.
    r.detail.beforePrint = [this, anterior = std::move(r.detail.beforePrint)](PrintContext& c) {
        if (anterior)
            anterior(c);
        // The key joins product and type, so a type's description shows on its first row within
        // each product, even when one product ends and the next starts with the same type; product
        // 7, type 1 with codes A and B gives "7/1" twice, and only the first row shows "Escala de
        // Abate".
        const QString tipoDoProduto = c.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toString() + QLatin1Char('/')
            + c.value(QStringLiteral("TIPO")).toString();
        c.element(QStringLiteral("detDESCRICAO_TIPO")).visible = tipoDoProduto != ultimoTipo_;
        ultimoTipo_ = tipoDoProduto;
    };
    colunas.layout(r);
}

} // namespace pistagem::reports
