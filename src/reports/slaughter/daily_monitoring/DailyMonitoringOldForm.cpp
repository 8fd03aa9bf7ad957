/*
 * Builds the report of the first daily monitoring versions on the shared form and frame. The
 * constructor gives the base a fixed version with no GTA choice, together with the old main
 * statement. openData binds and opens the rows, then copies them into a new row set with four
 * computed fields appended. buildGroups lays out columns that read those appended fields, a group
 * per destination with its totals, a grand total and, when the version asks for it, the reasons
 * legend.
 */
#include "reports/slaughter/daily_monitoring/DailyMonitoringOldForm.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/daily_monitoring/DailyMonitoringSql.h"

namespace pistagem::reports::daily_monitoring {

using report::Report;

namespace {
// Used both as window caption and as printed title.
const QString kCaption = QStringLiteral("Ocorrências Pré-Abate e Monitoramento Diário de Animais");
} // namespace

// Only caption, title, gtaChoice, maker and emissionByFlag are set; every other field of the
// designated-initializer version keeps its default member value. antiga_ keeps the whole old
// version for openData and buildGroups.
DailyMonitoringOldForm::DailyMonitoringOldForm(const DailyMonitoringOldVersion& versao, QWidget* owner)
    : DailyMonitoringForm({ .caption = kCaption,
                              .title = kCaption,
                              .gtaChoice = false,
                              .maker = versao.maker,
                              .emissionByFlag = versao.emissionByFlag },
        owner, sql::kRelatorioAntigo)
    , antiga_(versao)
{
}

void DailyMonitoringOldForm::openData()
{
    // The line and date filters, shared by both statements.
    QVariantMap p = filterValues();
    // POR_PRIORIDADE picks the destination order of kRelatorioAntigo. POR_DATA_ORDEM 1 makes the
    // legend take the lots of the orders whose slaughter date is the filter date, the same lots
    // the old main statement selects through O.DATA_ABATE.
    p.insert(QVariantMap {
        { QStringLiteral("POR_PRIORIDADE"), antiga_.byPriority ? 1 : 0 }, { QStringLiteral("POR_DATA_ORDEM"), 1 } });
    // The same map goes to the main statement and the legend.
    ReportQuery::bind({ &relatorio(), &motivos() }, p);
    // A reference into the query's own rows, later overwritten in place.
    report::MemoryRows& rows = relatorio().open();
    // what each version prints of the lot's documents and findings
    QStringList campos;
    // Field names in their original order, so that the original values keep their positions in the
    // new set.
    for (int i = 0; i < rows.fieldCount(); ++i)
        campos << rows.fieldName(i);
    // The four appended fields must stay in this order, because the loop below appends their
    // values positionally in the same sequence.
    report::MemoryRows linhas(campos
        + QStringList { QStringLiteral("SISBOV"), QStringLiteral("NC_LOTE"), QStringLiteral("RASTR"),
            QStringLiteral("GTA_TEXTO") });
    // One output row per source row; only appended values are computed, the original ones are
    // copied unchanged.
    for (rows.first(); !rows.eof(); rows.next()) {
        QVariantList r;
        for (int i = 0; i < rows.fieldCount(); ++i)
            r << rows.value(i);
        // NC from the statement is the pre-slaughter count plus the lot's sanitary slaughter,
        // while NC_PRE_ABATE is without it. A null value reads as 0.
        const double nc = rows.value(antiga_.sanitaryInNc ? "NC" : "NC_PRE_ABATE").toDouble();
        // Appends SISBOV, NC_LOTE, RASTR and GTA_TEXTO in that order. For example,
        // QUANTIDADE_TOTAL 30 and nc 2 give RASTR 28. GTA_TEXTO is cut to gtaLength characters;
        // the statement already cuts at 500, so the default leaves it whole.
        r << rows.value(antiga_.orderDocuments ? "TOTAL_DIA_ORDEM" : "TOTAL_DIA") << nc
          << rows.value("QUANTIDADE_TOTAL").toDouble() - nc << rows.value("GTA").toString().left(antiga_.gtaLength);
        linhas.append(r);
    }
    // Replaces the query's row set, so any later read of relatorio()'s rows sees the rewritten set
    // with the extra fields.
    rows = std::move(linhas);
    // Moves the cursor back to the first row of the new set after the assignment.
    rows.first();
    // The legend statement is opened only when the legend is printed.
    if (antiga_.legend)
        motivos().open();
}

void DailyMonitoringOldForm::buildGroups(Report& r, double y)
{
    // Body width, used for the rule across the destination footer.
    const double W = r.page.bodyWidth();
    // Every count column is 13 wide. Captions are read as UTF-8 because some carry accents
    // ("Fêmea"); field names are plain Latin-1.
    auto numero = [](const char* caption, const char* field) {
        return countColumn(QString::fromUtf8(caption), QString::fromLatin1(field), 13);
    };
    // Columns in print order; Pecuarista and Propriedade Rural have width 0 and stretch.
    QList<Column> cols {
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("SEQUENCIA"),
            .width = 10,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Curral"), .field = QStringLiteral("CURRAL"), .width = 16, .stretch = true },
        { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("PECUARISTA"), .width = 0, .stretch = true },
        { .caption = QStringLiteral("Propriedade Rural"),
            .field = QStringLiteral("PROPRIEDADE"),
            .width = 0,
            .stretch = true },
        { .caption = QStringLiteral("Cidade"), .field = QStringLiteral("CIDADE"), .width = 28, .stretch = true },
        numero("Macho", "QUANTIDADE_BOI"),
        numero("Fêmea", "QUANTIDADE_VACA"),
        numero("Total", "QUANTIDADE_TOTAL"),
        numero("Total\nSISBOV", "SISBOV"),
    };
    // With splitNc, "Qtde" and "Motivo" both sit before "Total Habili." Otherwise "NC" sits before
    // it and "Qtde  - Motivo" after it. Either way, the reason text comes from QTDE_MOTIVO_NC.
    if (antiga_.splitNc) {
        cols << numero("Qtde", "NC_LOTE");
        cols << Column {
            .caption = QStringLiteral("Motivo"), .field = QStringLiteral("QTDE_MOTIVO_NC"), .width = 26, .stretch = true
        };
    } else {
        cols << numero("NC", "NC_LOTE");
    }
    cols << numero("Total\nHabili.", "RASTR");
    if (!antiga_.splitNc)
        cols << Column { .caption = QStringLiteral("Qtde  - Motivo"),
            .field = QStringLiteral("QTDE_MOTIVO_NC"),
            .width = 26,
            .stretch = true };
    cols << Column {
        .caption = QStringLiteral("GTA"), .field = QStringLiteral("GTA_TEXTO"), .width = 34, .stretch = true
    };
    // The table built once here drives the header captions, the detail cells and both sets of
    // totals below.
    ColumnTable t(cols);
    t.build(r.pageHeader, y, r.detail);
    // Leaves 8 units under the header's own part for the column captions placed at y.
    r.pageHeader.height = y + 8;
    r.detail.height = 4;

    QFont negrito = reportFont(8, true);
    // A new group starts whenever DESTINO changes; the statement builds it as "(class)
    // description".
    report::Group& g = r.addGroup(QStringLiteral("ppGroupDestino"), QStringLiteral("DESTINO"));
    g.header.height = 5;
    // The destination's name is printed in bold as the group heading.
    g.header.dbText(QStringLiteral("ppDBTextDestino"), QRectF(0, 0.5, 120, 4.5), QStringLiteral("DESTINO")).font
        = negrito;
    g.footer.height = 5;
    // A rule across the full body width at the top of the footer, with the group totals just under
    // it at 0.8.
    g.footer.line(QStringLiteral("ppLineDestino"), QRectF(0, 0.2, W, 0));
    // The footer totals are tied to this group by its name, so they cover one destination at a
    // time.
    t.addTotals(g.footer, 0.8, QStringLiteral("destino"), g.name);

    report::Band& s = r.summary;
    // The same bold font, one point smaller, for the summary.
    negrito.setPointSize(7);
    s.label(QStringLiteral("ppLabelTotalGeral"), QRectF(0, 0.5, 30, 4), QStringLiteral("Total Geral")).font = negrito;
    // Grand totals over all rows, 0.5 down, beside the "Total Geral" label.
    t.addTotals(s, 0.5, QStringLiteral("tot"));
    t.layout(r);
    // Without the legend, the summary holds only the grand total row.
    s.height = 6;
    if (antiga_.legend) {
        s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, 100, 5),
            legendTable(QStringLiteral("ppLegenda"), QStringLiteral("Legenda:"), motivos().rows(),
                { { .caption = QStringLiteral("Código"), .field = QStringLiteral("MOTIVO"), .width = 15 },
                    { .caption = QStringLiteral("Motivo Desclassificação"),
                        .field = QStringLiteral("DESCRICAO"),
                        .width = 70 },
                    countColumn(QStringLiteral("Qtde"), QStringLiteral("QTDE"), 15) }));
        // The legend subreport starts at 7 and is 5 high, ending at 12, so the summary needs 13.
        s.height = 13;
    }
}

} // namespace pistagem::reports::daily_monitoring
