/*
 * Prints one flat list of the disqualified records with a table counting their reasons in the
 * summary. openData opens only the main query, tallies each row's MOTIVO and keeps the tally in
 * the motivos member. buildGroups puts the column headings in the page header, below the base
 * form's header at y, and binds the summary table straight to that member. So openData must have
 * filled motivos before the summary prints.
 */
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV2.h"

#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesSql.h"

namespace pistagem::reports {

using namespace disqualified_carcasses;

PISTAGEM_FORM_ENTRY(RCarcacasHabilitadasDesclassificadasV2)

TF_RCarcacasHabilitadasDesclassificadasV2::TF_RCarcacasHabilitadasDesclassificadasV2(QWidget* owner)
    : DisqualifiedCarcassesForm(owner,
        { .caption = QStringLiteral("Carcaças Rastreadas Desclassificadas"),
            .title = QStringLiteral("Carcaças Rastreadas Desclassificadas"),
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionAlways = true },
        disqualified_carcasses::sql::kRelatorioV2)
{
    setObjectName(QStringLiteral("F_RCarcacasHabilitadasDesclassificadasV2"));
}

void TF_RCarcacasHabilitadasDesclassificadasV2::openData()
{
    relatorio().bind(filterValues());
    report::MemoryRows& rows = relatorio().open();
    // Each row adds its MOTIVO text once, so the counts are per reason over the whole list.
    LegendCounts contagem;
    for (rows.first(); !rows.eof(); rows.next())
        contagem.add(QVariant(), rows.value(QStringLiteral("MOTIVO")).toString());
    // Rewound after the tally pass so the report starts from the first row.
    rows.first();
    // Copied into the member whose address the summary table holds.
    motivos = contagem.rows();
}

void TF_RCarcacasHabilitadasDesclassificadasV2::buildGroups(report::Report& r, double y)
{
    const double W = r.page.bodyWidth();

    ColumnTable colunas({
        { .caption = QStringLiteral("Cam."), .field = QStringLiteral("CAM"), .width = 10, .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Lote"), .field = QStringLiteral("LOTE"), .width = 10, .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("PECUARISTA"), .width = 40 },
        { .caption = QStringLiteral("Procedência"), .field = QStringLiteral("PROCEDENCIA"), .width = 32 },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"),
            .field = QStringLiteral("PISTAGEM"),
            .width = 32,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("MOTIVO"), .width = 0 },
    });
    report::Band& cabecalho = r.pageHeader;
    // Example with y = 20: headings at 20.5, rule at 24.8, band height 25.5.
    colunas.build(cabecalho, y + 0.5, r.detail);
    colunas.layout(r);
    cabecalho.line(QStringLiteral("ppLineColunas"), QRectF(0, y + 4.8, W, 0), 0.2);
    cabecalho.height = y + 5.5;

    // Bound once to &motivos, so it needs no reopen; the CODIGO field holds the reason text. The
    // reason column takes what is left of the 110 mm after the 20 mm quantity.
    auto resumo = legendTable({ .name = QStringLiteral("Motivos"),
        .columns = {
            { .caption = QStringLiteral("Motivo Desclassificação"), .field = QStringLiteral("CODIGO"), .width = 0 },
            { .caption = QStringLiteral("Quantidade"),
                .field = QStringLiteral("QUANTIDADE"),
                .width = 20,
                .mask = masks::count,
                .align = Qt::AlignRight,
                .sum = true },
        },
        .width = 110,
        .totalRule = true }, &motivos);
    r.summary.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 3, 110, 5), resumo);
    // 3 for the table top, plus 5 for its height, plus 1 gives 9.
    r.summary.height = 9;
    r.summary.keepTogether = true;
}

} // namespace pistagem::reports
