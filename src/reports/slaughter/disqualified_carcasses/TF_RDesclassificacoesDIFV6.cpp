/*
 * Builds the R04 report form. The constructor registers the two legend queries and adds the
 * signature checkbox and the observation memo to the filter panel. openData copies those two
 * inputs into named elements of the report, opens the main rows, and writes the pairs the legends
 * are built from before opening both legend queries. buildGroups lays out the columns, a group per
 * lot with its row count, and a summary holding the overall count, both legend subreports, the
 * observation region and the signature region.
 */
#include "reports/slaughter/disqualified_carcasses/TF_RDesclassificacoesDIFV6.h"

#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace pistagem::reports {

using report::Element;

PISTAGEM_FORM_ENTRY(RDesclassificacoesDIFV6)

TF_RDesclassificacoesDIFV6::TF_RDesclassificacoesDIFV6(QWidget* owner)
    : DisqualifiedCarcassesForm(owner,
        { .caption = QStringLiteral("R04 - Desclassificações DIF"),
            .title = QStringLiteral("Relatório do Departamento de Inspeção Final"),
            .code = QStringLiteral("R04"),
            .lotFilter = true },
        disqualified_carcasses::sql::kDesclassificacoesDif)
    , Q_LegendaHabilitacao(QStringLiteral("Q_LegendaHabilitacao"), disqualified_carcasses::sql::kHabilitacoesDif)
    , Q_LegendaMotivo(QStringLiteral("Q_LegendaMotivo"), disqualified_carcasses::sql::kMotivosDif)
{
    setObjectName(QStringLiteral("F_RDesclassificacoesDIFV6"));
    for (ReportQuery* q : { &Q_LegendaHabilitacao, &Q_LegendaMotivo })
        registerQuery(*q);
    FilterPanel* f = filters();
    chkExibirAssinaturas = f->checkBox(QStringLiteral("chkExibirAssinaturas"), QStringLiteral("Exibir Assinaturas"));
    mmObservacao = f->textMemo(QStringLiteral("mmObservacao"), QStringLiteral("Observação"));
    mmObservacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmObservacao->clear();
}

// The rows, then both legends from them: key 5 holds one pair per row (its
// habilitation), key 6 one pair per reason code of each row; the reasons
// are the whole text of the row, not its first 40 characters.
void TF_RDesclassificacoesDIFV6::openData()
{
    // Trimmed, so a memo holding only spaces or line breaks counts as empty and hides the
    // observation region.
    const QString observacao = mmObservacao->toPlainText().trimmed();
    report::Report& r = report();
    r.element(QStringLiteral("ppMemoObservacao")).text = observacao;
    r.element(QStringLiteral("ppRegionObservacao")).visible = !observacao.isEmpty();
    // Whatever signatureBlock adds in buildGroups is tied to this region, so an unchecked box
    // hides every signature line at once.
    r.element(QStringLiteral("ppRegionAssinatura")).visible = chkExibirAssinaturas->isChecked();

    // The main query takes the panel's filter values before it is opened.
    relatorio().bind(filterValues());
    report::MemoryRows& rows = relatorio().open();
    // The lists grow in pairs: siglas with umPorLinha, one entry per row, and codigos with
    // umPorCodigo, one entry per reason code. A row with sigla "X" and two codes adds one sigla
    // and two codes, each weighted 1. A row with no codes adds nothing to the reason lists.
    QStringList siglas, codigos;
    QVariantList umPorLinha, umPorCodigo;
    for (rows.first(); !rows.eof(); rows.next()) {
        siglas << rows.value(QStringLiteral("SIGLA")).toString();
        umPorLinha << 1;
        for (const QString& codigo : splitAnomalyCodes(rows.value(QStringLiteral("ANOMALIAS")).toString())) {
            codigos << codigo;
            umPorCodigo << 1;
        }
    }
    // The loop leaves the rows at eof, so they are rewound for the report to start at the first
    // row.
    rows.first();
    db::Connection& c = shell::mainConnection();
    // Written before either legend query is opened, so both legends read the pairs of this run.
    writePairs(c, 5, siglas, umPorLinha);
    writePairs(c, 6, codigos, umPorCodigo);
    Q_LegendaHabilitacao.open();
    Q_LegendaMotivo.open();
}

void TF_RDesclassificacoesDIFV6::buildGroups(report::Report& r, double headerBottom)
{
    const double W = r.page.bodyWidth();
    // Motivo has width 0 and stretch, so it takes whatever body width the fixed columns leave.
    ColumnTable colunas({
        { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("DESCRICAO"), .width = 30 },
        { .caption = QStringLiteral("Lote"), .field = QStringLiteral("LOTE"), .width = 12, .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Banda"),
            .field = QStringLiteral("BANDA"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("SIGLA"),
            .width = 20,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("PISTAGEM"), .width = 34 },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"), .width = 0, .stretch = true },
    });
    // Headings go into the page header one unit below the frame's heading, and the matching fields
    // go into the detail band.
    colunas.build(r.pageHeader, headerBottom + 1, r.detail);
    colunas.layout(r);
    // The rule sits 5.5 below the heading's bottom, and the header ends half a unit under it.
    r.pageHeader.line(QStringLiteral("ppLineColunas"), QRectF(0, headerBottom + 5.5, W, 0), 0.2);
    r.pageHeader.height = headerBottom + 6;
    // The reasons column wraps, so a long list of codes grows the row instead of being cut off.
    if (Element* e = r.detail.find(QStringLiteral("detANOMALIAS")))
        e->wordWrap = true;

    // ---------------------------------------------------------------- lot
    report::Group& gl = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("LOTE"));
    // Keeps each lot on one page.
    gl.keepTogether = true;
    report::Band& fl = gl.footer;
    fl.label(QStringLiteral("ppLabelTotalLote"), QRectF(70, 0.5, 28, 4), QStringLiteral("Total por Lote:")).font
        = reportFont(7, true);
    // Counts rows and resets at each lot, so a lot of 7 listed halves prints 7.
    Element& totalLote = fl.calc(QStringLiteral("ppDBCalcTotalLote"), QRectF(98, 0.5, 16, 4),
        report::CalcKind::RowCount, QString(), gl.name, masks::count);
    totalLote.font = reportFont(7, true);
    totalLote.align = Qt::AlignRight;
    fl.line(QStringLiteral("ppLineLote"), QRectF(0, 5, W, 0), 0.1);
    fl.height = 5.5;

    // ------------------------------------------------------------ summary
    report::Band& s = r.summary;
    s.label(QStringLiteral("ppLabelTotal"), QRectF(70, 1, 28, 4), QStringLiteral("TOTAL:")).font = reportFont(8, true);
    // No reset group is given, so this count runs over every row of the report.
    Element& total = s.calc(
        QStringLiteral("ppDBCalcTotal"), QRectF(98, 1, 16, 4), report::CalcKind::RowCount, QString(), {}, masks::count);
    total.font = reportFont(8, true);
    total.align = Qt::AlignRight;

    // both legends: a code, its description and the lines counted
    const auto legenda = [&s](const QString& name, const QString& title, const QString& codigo, const QString& campo,
                             report::MemoryRows& rows, double y) {
        s.subReport(QStringLiteral("ppSubReport") + name, QRectF(0, y, 110, 5),
            legendTable({ .name = QStringLiteral("Legenda") + name,
                            .title = title,
                            .columns = {
                                { .caption = codigo, .field = campo, .width = 16 },
                                { .caption = QStringLiteral("Descrição"),
                                    .field = QStringLiteral("DESCRICAO"),
                                    .width = 0 },
                                { .caption = QStringLiteral("Qtde"),
                                    .field = QStringLiteral("QTDE"),
                                    .width = 16,
                                    .mask = masks::whole,
                                    .align = Qt::AlignRight,
                                    .sum = true },
                            },
                            .width = 110,
                            .totalCaption = QStringLiteral("TOTAL"),
                            .totalRule = true },
                &rows));
    };
    legenda(QStringLiteral("Habilitacoes"), QStringLiteral("Habilitações"), QStringLiteral("Sigla"),
        QStringLiteral("SIGLA"), Q_LegendaHabilitacao.rows(), 7);
    legenda(QStringLiteral("Motivos"), QStringLiteral("Resumo destinações no DIF"), QStringLiteral("Código"),
        QStringLiteral("CODIGO"), Q_LegendaMotivo.rows(), 13);

    // the observation follows the reasons legend and grows with its text
    s.region(QStringLiteral("ppRegionObservacao"), QRectF(0, 19, W, 10)).stretch = true;
    Element& titulo
        = s.label(QStringLiteral("ppLabelObservacao"), QRectF(0, 19.5, 30, 4), QStringLiteral("Observaçâo:"));
    titulo.font = reportFont(8, true);
    // Tied to the region, so hiding the region in openData hides this label and the memo together.
    titulo.region = QStringLiteral("ppRegionObservacao");
    Element& texto = s.add(report::ElementKind::Memo, QStringLiteral("ppMemoObservacao"), QRectF(0, 24, W, 4));
    texto.font = reportFont(8);
    texto.wordWrap = true;
    texto.stretch = true;
    texto.region = QStringLiteral("ppRegionObservacao");

    s.region(QStringLiteral("ppRegionAssinatura"), QRectF(0, 30, W, 18));
    // The element count before signatureBlock marks where its additions start, so all of them,
    // however many, get the signature region.
    const size_t antes = s.elements.size();
    signatureBlock(s, { QStringLiteral("Inspetor da Pistagem"), QStringLiteral("Supervisor da Pistagem") }, 42, W);
    for (size_t i = antes; i < s.elements.size(); ++i)
        s.elements[i].region = QStringLiteral("ppRegionAssinatura");
    // 48 is where the signature region ends: it starts at 30 and is 18 high.
    s.height = 48;
}

} // namespace pistagem::reports
