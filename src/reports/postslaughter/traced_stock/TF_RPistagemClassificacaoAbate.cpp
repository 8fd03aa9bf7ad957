/*
 * Builds R105 from four queries bound to one set of filter values. Q_Relatorio feeds one detail
 * line per record, grouped by lot. The three summaries are each read once and wrapped in a
 * FilteredRows keyed on ID_LOTE_ABATE. Each lot footer holds three subreports whose reopen hook
 * re-keys those rows to the current lot. The report summary re-keys them to 0 for the day.
 * openData must run before printing, because the hooks read the rows it creates.
 */
#include "reports/postslaughter/traced_stock/TF_RPistagemClassificacaoAbate.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/traced_stock/TracedStockSql.h"

namespace pistagem::reports {

using report::PrintContext;
using namespace traced_stock;

PISTAGEM_FORM_ENTRY(RPistagemClassificacaoAbate)

TF_RPistagemClassificacaoAbate::TF_RPistagemClassificacaoAbate(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), traced_stock::sql::kRelatorioR105)
    , Q_ResumoClassificacao(QStringLiteral("Q_ResumoClassificacao"), traced_stock::sql::kResumoClassificacao)
    , Q_ResumoQualidade(QStringLiteral("Q_ResumoQualidade"), traced_stock::sql::kResumoQualidade)
    , Q_ResumoOcorrencia(QStringLiteral("Q_ResumoOcorrencia"), traced_stock::sql::kResumoOcorrencia)
{
    setObjectName(QStringLiteral("F_RPistagemClassificacaoAbate"));
    setWindowTitle(QStringLiteral("R105 - Relatório Pistagem por Classificação Abate - Analítico"));
    // Each query is registered with the form so it takes part in the form's data handling.
    for (ReportQuery* q : { &Q_Relatorio, &Q_ResumoClassificacao, &Q_ResumoQualidade, &Q_ResumoOcorrencia })
        registerQuery(*q);
    filtros = ClassificationPanel::make(filters());
}

void TF_RPistagemClassificacaoAbate::openData()
{
    // A single bind gives the detail and the three summaries the same line, day, quality and
    // classification, so each lot's totals match its listed records.
    ReportQuery::bind(
        { &Q_Relatorio, &Q_ResumoClassificacao, &Q_ResumoQualidade, &Q_ResumoOcorrencia }, filtros.values());
    Q_Relatorio.open();
    const QString lote = QStringLiteral("ID_LOTE_ABATE");
    // Each summary holds rows for every lot plus the day's rows under lot 0. Filtering on
    // ID_LOTE_ABATE shows one key's rows at a time. Each openData replaces all three objects.
    classificacoes_ = std::make_unique<report::FilteredRows>(Q_ResumoClassificacao.open(), lote);
    qualidades_ = std::make_unique<report::FilteredRows>(Q_ResumoQualidade.open(), lote);
    ocorrencias_ = std::make_unique<report::FilteredRows>(Q_ResumoOcorrencia.open(), lote);
}

namespace {

// The three summaries side by side from y: per classification (0 mm), per
// quality (96 mm) and the occurrences (192 mm), each with its "TOTAL".
void resumos(report::Band& band, double y, const QString& sufixo, const std::function<QVariant(PrintContext&)>& lote,
    const std::function<report::FilteredRows*(int)>& rows)
{
    // Shared by the classification and quality tables; the occurrence table has its own "Total"
    // column on the same field.
    const Column cabecas { .caption = QStringLiteral("Cabeça"),
        .field = QStringLiteral("QTDE_CABECAS"),
        .width = 16,
        .mask = masks::count,
        .align = Qt::AlignRight,
        .sum = true };
    const Column peso { .caption = QStringLiteral("Peso"),
        .field = QStringLiteral("PESO"),
        .width = 22,
        .mask = masks::carcasses,
        .align = Qt::AlignRight,
        .sum = true };
    const QList<Legend> legendas {
        { .name = QStringLiteral("ResumoClassificacao") + sufixo,
            .columns = { { .caption = QStringLiteral("Classificação Abate"),
                             .field = QStringLiteral("LINHA_ABATE"),
                             .width = 50 },
                cabecas, peso },
            .step = 1,
            .totalCaption = QStringLiteral("TOTAL"),
            .totalRule = true },
        { .name = QStringLiteral("ResumoQualidade") + sufixo,
            .columns
            = { { .caption = QStringLiteral("Qualidade"), .field = QStringLiteral("DESCRICAO_QUALIDADE"), .width = 50 },
                cabecas, peso },
            .step = 1,
            .totalCaption = QStringLiteral("TOTAL"),
            .totalRule = true },
        { .name = QStringLiteral("ResumoOcorrencia") + sufixo,
            .columns
            = { { .caption = QStringLiteral("Ocorrências"), .field = QStringLiteral("OCORRENCIA"), .width = 50 },
                { .caption = QStringLiteral("Total"),
                    .field = QStringLiteral("QTDE_CABECAS"),
                    .width = 16,
                    .mask = masks::count,
                    .align = Qt::AlignRight,
                    .sum = true } },
            .step = 1,
            .totalCaption = QStringLiteral("TOTAL"),
            .totalRule = true },
    };
    // Left edges of the three 90 mm tables, which leaves 6 mm between them.
    const double x[] = { 0, 96, 192 };
    for (int i = 0; i < legendas.size(); ++i) {
        auto tabela = legendTable(legendas[i]);
        // The suffix keeps the names distinct between the lot footer and the day summary, for
        // example "ppSubReportResumoQualidadeLote" and "ppSubReportResumoQualidadeGeral".
        report::Element& e
            = band.subReport(QStringLiteral("ppSubReport") + legendas[i].name, QRectF(x[i], y, 90, 5), tabela);
        // Runs at print time, so the key comes from the band being printed. rows(i) is called on
        // each run rather than captured, so it returns whatever object the latest openData
        // created.
        e.reopen = [tabela, lote, rows, i](PrintContext& ctx) {
            report::FilteredRows* r = rows(i);
            r->setKey(lote(ctx));
            tabela->data = r;
        };
    }
}

} // namespace

void TF_RPistagemClassificacaoAbate::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ReportRelatorio");
    r.documentName = windowTitle();
    // Landscape, so the three 90 mm summaries fit side by side.
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    frame(r, *this,
        { .title = QStringLiteral("Relatório Pistagem por Classificação Abate - Analítico"),
            .code = QStringLiteral("R105"),
            .sifLine = [this] { return filtros.DBLookupComboBoxLinha->lineId(); },
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text = [this] { return filtros.DBLookupComboBoxLinha->headerText(); } },
                dateEcho(filtros.cxDateEditDataAbate),
                { .caption = QStringLiteral("Qualidade Carcaça:"),
                    .text = [this] { return filtros.edtQualidade->headerText(); } },
                { .caption = QStringLiteral("Classificação Abate:"),
                    .text = [this] { return filtros.edtClassificacao->headerText(); } } } });

    // Indexes match the order of the legends in resumos: 0 classification, 1 quality, 2
    // occurrences. The lambda reads the members at call time, so it never holds a pointer from an
    // earlier request.
    auto linhas = [this](int i) {
        return i == 0 ? classificacoes_.get() : i == 1 ? qualidades_.get() : ocorrencias_.get();
    };

    // ---------------------------------------------------------------- lot
    report::Group& g = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("ID_LOTE_ABATE"));
    // Each lot starts on its own page.
    g.newPage = true;
    report::Band& h = g.header;
    const QFont negrito = reportFont(8, true);
    h.label(QStringLiteral("ppLabelLote"), QRectF(1, 1, 12, 4), QStringLiteral("Lote:")).font = negrito;
    h.dbText(QStringLiteral("ppDBTextLote"), QRectF(13, 1, 20, 4), QStringLiteral("SEQUENCIA")).font = negrito;
    h.dbText(QStringLiteral("ppDBTextDestino"), QRectF(164, 1, W - 164, 4), QStringLiteral("DESTINO")).font = negrito;
    h.label(QStringLiteral("ppLabelPecuarista"), QRectF(1, 5.5, 30, 4), QStringLiteral("Pecuarista:")).font = negrito;
    h.dbText(QStringLiteral("ppDBTextPecuarista"), QRectF(31, 5.5, W - 32, 4), QStringLiteral("PECUARISTA")).font
        = reportFont(8);
    h.label(QStringLiteral("ppLabelPropriedade"), QRectF(1, 10, 30, 4), QStringLiteral("Propriedade Rural:")).font
        = negrito;
    h.dbText(QStringLiteral("ppDBTextPropriedade"), QRectF(31, 10, W - 32, 4), QStringLiteral("PROPRIEDADE_RURAL")).font
        = reportFont(8);
    ColumnTable colunas({
        { .caption = QStringLiteral("Sequência"),
            .field = QStringLiteral("SEQUENCIA_COLUNA"),
            .width = 18,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Classificação Abate"), .field = QStringLiteral("LINHA_ABATE"), .width = 38 },
        { .caption = QStringLiteral("Qualidade"), .field = QStringLiteral("DESCRICAO_QUALIDADE"), .width = 36 },
        { .caption = QStringLiteral("Espécie"), .field = QStringLiteral("DESCRICAO_ESPECIE"), .width = 41 },
        { .caption = QStringLiteral("Idade"), .field = QStringLiteral("DESCRICAO_IDADE"), .width = 34 },
        { .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO"),
            .width = 22,
            .mask = masks::carcasses,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Ocorrências"), .field = QStringLiteral("OCORRENCIAS_QUALIDADE"), .width = 0 },
    });
    colunas.step = 1;
    // The column captions sit at 15 mm, below the producer (5.5 mm) and property (10 mm) lines and
    // above the rule at 19.5 mm.
    colunas.build(g, 15, r.detail);
    colunas.layout(r);
    h.line(QStringLiteral("ppLineLote"), QRectF(0, 19.5, W, 0), 0.2);
    h.height = 20;
    r.detail.height = 4;

    // In the lot footer, the current row still belongs to the lot being closed, so its
    // ID_LOTE_ABATE selects that lot's summary rows.
    auto doLote = [](PrintContext& ctx) { return ctx.value(QStringLiteral("ID_LOTE_ABATE")); };
    g.footer.line(QStringLiteral("ppLineResumoLote"), QRectF(0, 1, W, 0), 0.2);
    resumos(g.footer, 2, QStringLiteral("Lote"), doLote, linhas);
    // Tall enough for the rule at 1 mm and the 5 mm tables at 2 mm.
    g.footer.height = 8;
    g.footer.keepTogether = true;

    // ------------------------------------------------------------ the day
    r.summary.newPage = true;
    r.summary.label(QStringLiteral("ppLabelTotalGeral"), QRectF(0, 1, 60, 5), QStringLiteral("TOTAL GERAL")).font
        = reportFont(10, true);
    // Key 0 selects the day's rows. The grouping set without a lot yields a null lot, which
    // COALESCE turns into 0. Example: with lots 7 and 9 both of classification "X", the rows are
    // (7, X), (9, X) and (0, X). Lot 7's footer shows (7, X), and this summary shows (0, X).
    resumos(
        r.summary, 8, QStringLiteral("Geral"), [](PrintContext&) { return QVariant(0); }, linhas);
    r.summary.height = 14;
}

} // namespace pistagem::reports
