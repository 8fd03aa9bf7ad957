/*
 * Groups a list's rows by a destination text into a four-column memory table, and places that
 * table as the "Resumo Geral" subreport of a band. summaryByDestination must fill the output rows
 * before summaryTable's subreport prints them, since the table only reads the rows it is handed.
 */
#include "reports/slaughter/bleeding_rail/CalhaSangriaSummary.h"

#include "reports/common/ReportHelpers.h"

#include <QMap>
#include <array>

namespace pistagem::reports::bleeding_rail {

void summaryByDestination(
    report::MemoryRows& rows, const QString& destinationField, report::MemoryRows& out, const QString& totalField)
{
    out.clear();
    out.setFields({ QStringLiteral("PROCEDENCIA"), totalField, QStringLiteral("TOTAL_CONFORME"),
        QStringLiteral("TOTAL_NAO_CONFORME") });
    // A missing RELATORIO column gives -1, and then no row is skipped as hidden.
    const int destino = rows.fieldIndex(destinationField), situacao = rows.fieldIndex(QStringLiteral("SITUACAO")),
              oculta = rows.fieldIndex(QStringLiteral("RELATORIO"));
    QStringList ordem;
    // The QMap holds the counts but sorts its keys, so ordem keeps each destination in the order
    // first seen: rows "B", "A", "B" give out rows B then A.
    QMap<QString, std::array<qint64, 3>> contas;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (oculta >= 0 && rows.value(oculta).toInt() == 1)
            continue;
        const QString d = rows.value(destino).toString();
        if (!contas.contains(d)) {
            ordem << d;
            // Counts are total, conforming and not conforming, in that order.
            contas[d] = { 0, 0, 0 };
        }
        auto& c = contas[d];
        ++c[0];
        // Only the exact text "Conforme" counts as conforming; any other text, blank included,
        // goes to the third count.
        ++c[rows.value(situacao).toString() == QStringLiteral("Conforme") ? 1 : 2];
    }
    // Rewinds the cursor so the list itself still starts at the first row.
    rows.first();
    for (const QString& d : ordem)
        out.append({ d, contas[d][0], contas[d][1], contas[d][2] });
}

void summaryTable(
    report::Band& band, double y, report::MemoryRows& rows, const QString& totalCaption, const QString& totalField)
{
    auto tabela = legendTable(
        { .name = QStringLiteral("ResumoGeral"),
            .title = QStringLiteral("Resumo Geral"),
            .columns
            = { { .caption = QStringLiteral("Procedência"), .field = QStringLiteral("PROCEDENCIA"), .width = 70 },
                countColumn(totalCaption, totalField, 28),
                countColumn(QStringLiteral("Total Conforme"), QStringLiteral("TOTAL_CONFORME"), 28),
                countColumn(QStringLiteral("Total Não Conforme"), QStringLiteral("TOTAL_NAO_CONFORME"), 32) },
            .step = 1,
            .totalRule = true },
        &rows);
    band.subReport(QStringLiteral("ppSubReportResumoGeral"), QRectF(0, y, 165, 5), tabela);
    // Grows the band so it ends 1 mm below the 5 mm subreport; a taller band is never shrunk.
    band.height = qMax(band.height, y + 6);
}

} // namespace pistagem::reports::bleeding_rail
