/*
 * Builds R107 from two queries bound to the same panel values: the day's occurrence rows, grouped
 * by lot and then by occurrence type, and a per-type summary printed as a subreport in the
 * report's summary band. Both the main detail and the subreport are laid out by `linhas`, and
 * every total comes from `total`, which sums QUANTIDADE_OCORRENCIA under the count column at x
 * 122. The lot group is added before the type group, so each type's headings, rows and uncaptioned
 * total sit inside a lot, followed by the lot's TOTAL and a rule.
 */
#include "reports/postslaughter/traced_stock/TF_RAnaliseOcorrenciaAbateClassificacaoQualidade.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/traced_stock/TracedStockSql.h"

namespace pistagem::reports {

using report::Band;
using report::CalcKind;
using report::Element;
using report::Report;
using namespace traced_stock;

PISTAGEM_FORM_ENTRY(RAnaliseOcorrenciaAbateClassificacaoQualidade)

namespace {

const QString kTipo = QStringLiteral("ID_TIPO_OCORRENCIA_QUALIDADE");
const QString kQuantidade = QStringLiteral("QUANTIDADE_OCORRENCIA");

// A caption (when given) and the sum of the occurrences under the count column.
void total(Band& band, const QString& nome, const QString& legenda, const QString& grupo, double y = 0.5)
{
    // The caption starts at x 72, under the place column, and its 50 mm end where the sum begins
    // at 122; the type footers pass no caption and print the sum alone.
    if (!legenda.isEmpty())
        band.label(QStringLiteral("ppLabel") + nome, QRectF(72, y, 50, 4), legenda).font = reportFont(8, true);
    // Sums the count field over the group named `grupo`; the lot and type footers pass their own
    // group's name, while the two summary bands pass none.
    Element& e = band.calc(
        QStringLiteral("ppDBCalc") + nome, QRectF(122, y, 26, 4), CalcKind::Sum, kQuantidade, grupo, masks::count);
    e.font = reportFont(8, true);
    e.align = Qt::AlignRight;
}

// The headings and the detail of the rows of one type: the type and the
// place each printed where they change within the type, and the count.
void linhas(Report& r, report::Group& tipo, double y)
{
    const QFont negrito = reportFont(8, true);
    tipo.header.label(QStringLiteral("ppLabelTipo"), QRectF(4, y, 60, 4), QStringLiteral("Tipo Ocorrência")).font
        = negrito;
    tipo.header.label(QStringLiteral("ppLabelLocal"), QRectF(72, y, 60, 4), QStringLiteral("Local Ocorrência")).font
        = negrito;
    Element& q = tipo.header.label(QStringLiteral("ppLabelQuantidade"), QRectF(122, y, 26, 4), "Quantidade");
    q.font = negrito;
    q.align = Qt::AlignRight;
    // With the y of 0.5 that both callers pass, the header is 5 mm high: the 4 mm labels plus half
    // a millimetre above and below.
    tipo.header.height = y + 4.5;
    for (const auto& [nome, campo, x] : { std::tuple { "ppDBTextTipo", "DESCRICAO_TIPO_OCORRENCIA", 4.0 },
             std::tuple { "ppDBTextLocal", "DESCRICAO_LOCAL", 72.0 } }) {
        // Writes into the detail of whichever report `r` is, so the call for the summary subreport
        // lays out that subreport's detail, not the main report's.
        Element& e = r.detail.dbText(QString::fromLatin1(nome), QRectF(x, 0, 66, 4), QString::fromLatin1(campo));
        e.font = reportFont(8);
        e.suppressRepeated = true;
    }
    Element& e
        = r.detail.dbText(QStringLiteral("ppDBTextQuantidade"), QRectF(122, 0, 26, 4), kQuantidade, masks::count);
    e.font = reportFont(8);
    e.align = Qt::AlignRight;
    r.detail.height = 4;
}

} // namespace

TF_RAnaliseOcorrenciaAbateClassificacaoQualidade::TF_RAnaliseOcorrenciaAbateClassificacaoQualidade(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), traced_stock::sql::kRelatorioR107)
    , Q_ResumoGeral(QStringLiteral("Q_ResumoGeral"), traced_stock::sql::kResumoGeralR107)
{
    setObjectName(QStringLiteral("F_RAnaliseOcorrenciaAbateClassificacaoQualidade"));
    setWindowTitle(QStringLiteral("R107 - Análise de Ocorrências Abate por Classificação e Qualidade"));
    registerQuery(Q_Relatorio);
    registerQuery(Q_ResumoGeral);
    // The classification panel is built first and then extended with the occurrence type and place
    // filters; `openData` reads all of them through `filtros.values()`.
    filtros = ClassificationPanel::make(filters());
    filtros.addOccurrences(filters());
    filtros.useReportSearch();
}

void TF_RAnaliseOcorrenciaAbateClassificacaoQualidade::openData()
{
    // Both queries take the same map, so the summary is filtered by the same line, day,
    // classification, quality, type and place as the main list.
    ReportQuery::bind({ &Q_Relatorio, &Q_ResumoGeral }, filtros.values());
    Q_Relatorio.open();
    Q_ResumoGeral.open();
}

void TF_RAnaliseOcorrenciaAbateClassificacaoQualidade::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    frame(r, *this,
        { .title = QStringLiteral("Análise de Ocorrências Abate por Classificação e Qualidade"),
            .code = QStringLiteral("R107"),
            .sifLine = [this] { return filtros.DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(filtros.DBLookupComboBoxLinha), dateEcho(filtros.cxDateEditDataAbate),
                { .caption = QStringLiteral("Classificação Abate:"),
                    .text = [this] { return filtros.edtClassificacao->headerText(); } },
                { .caption = QStringLiteral("Qualidade Carcaça:"),
                    .text = [this] { return filtros.edtQualidade->headerText(); } },
                { .caption = QStringLiteral("Tipo Ocorrência:"),
                    .text = [this] { return filtros.edtTipoOcorrencia->headerText(); } },
                { .caption = QStringLiteral("Local Ocorrência:"),
                    .text = [this] { return filtros.edtLocalOcorrencia->headerText(); } } } });
    const QFont negrito = reportFont(8, true);

    // ---------------------------------------------------------------- lot
    report::Group& lote = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("LOTE"));
    Band& h = lote.header;
    h.label(QStringLiteral("ppLabelLote"), QRectF(0, 1, 30, 4), QStringLiteral("Lote:")).font = negrito;
    h.dbText(QStringLiteral("ppDBTextLote"), QRectF(30, 1, 30, 4), QStringLiteral("LOTE")).font = negrito;
    h.dbText(QStringLiteral("ppDBTextDestino"), QRectF(72, 1, W - 72, 4), QStringLiteral("DESTINO")).font = negrito;
    h.label(QStringLiteral("ppLabelPecuarista"), QRectF(0, 5.5, 30, 4), QStringLiteral("Pecuarista:")).font = negrito;
    h.dbText(QStringLiteral("ppDBTextPecuarista"), QRectF(30, 5.5, W - 30, 4), QStringLiteral("PECUARISTA")).font
        = reportFont(8);
    h.label(QStringLiteral("ppLabelPropriedade"), QRectF(0, 10, 30, 4), QStringLiteral("Propriedade Rural:")).font
        = negrito;
    h.dbText(QStringLiteral("ppDBTextPropriedade"), QRectF(30, 10, W - 30, 4), QStringLiteral("PROPRIEDADE_RURAL")).font
        = reportFont(8);
    // The three 4 mm rows start at 1, 5.5 and 10, so the last ends at 14 and the 15 mm header
    // leaves a millimetre below it.
    h.height = 15;
    // The lot total sits at y 1 and the rule at 6 just below it, both within the 7 mm footer.
    total(lote.footer, QStringLiteral("TotalLote"), QStringLiteral("TOTAL"), lote.name, 1);
    lote.footer.line(QStringLiteral("ppLineLote"), QRectF(0, 6, W, 0), 0.2);
    lote.footer.height = 7;

    // ------------------------------------------------------ occurrence type
    report::Group& tipo = r.addGroup(QStringLiteral("ppGroupTipo"), kTipo);
    tipo.keepTogether = true;
    linhas(r, tipo, 0.5);
    total(tipo.footer, QStringLiteral("TotalTipo"), QString(), tipo.name);
    tipo.footer.height = 5;

    // ------------------------------------------------------- the day
    Band& s = r.summary;
    // The day's total over all rows comes first at y 1, the summary heading at 8 and the subreport
    // at 14, which is why the band is 20 mm high.
    total(s, QStringLiteral("TotalGeral"), QStringLiteral("TOTAL"), QString(), 1);
    s.label(QStringLiteral("ppLabelResumo"), QRectF(0, 8, W, 5), QStringLiteral("RESUMO DAS OCORRÊNCIAS")).font
        = reportFont(10, true);
    auto resumo = std::make_shared<Report>();
    resumo->name = QStringLiteral("ppResumo");
    resumo->data = &Q_ResumoGeral.rows();
    // The subreport repeats the main layout over the summary rows, grouped by type only, with a
    // captioned TOTAL in its own summary band.
    report::Group& tipoResumo = resumo->addGroup(QStringLiteral("ppGroupTipoResumo"), kTipo);
    tipoResumo.keepTogether = true;
    linhas(*resumo, tipoResumo, 0.5);
    total(tipoResumo.footer, QStringLiteral("TotalTipoResumo"), QString(), tipoResumo.name);
    tipoResumo.footer.height = 5;
    total(resumo->summary, QStringLiteral("TotalResumo"), QStringLiteral("TOTAL"), QString(), 1);
    resumo->summary.height = 6;
    // The lambda holds a copy of the shared pointer, so the subreport lives as long as the
    // callback. On each reopen it moves the summary rows back to the first and reattaches them, so
    // the subreport reads from the start rather than from where an earlier pass left the cursor.
    s.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 14, W, 5), resumo).reopen
        = [this, resumo](report::PrintContext&) {
              Q_ResumoGeral.rows().first();
              resumo->data = &Q_ResumoGeral.rows();
          };
    s.height = 20;
}

} // namespace pistagem::reports
