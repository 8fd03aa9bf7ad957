/*
 * Narrows an analytic statement to one situation, counts loaded rows per group, and builds the
 * legend and summary tables the analytic forms print. countBySituation fills rows that a
 * situationSummary table then prints. The caller's rows must therefore name their columns in the
 * order countBySituation appends its values.
 */
#include "reports/slaughter/analytic/AnalyticSummary.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportHelpers.h"

#include <QMap>
#include <algorithm>

namespace pistagem::reports::analytic {

void keepSituation(ReportQuery& query, int situation)
{
    switch (situation) {
    case 0:
        query.replace(QStringLiteral("/*AND*/"), " WHERE A.SITUACAO = 'Conforme'");
        break;
    case 1:
        query.replace(QStringLiteral("/*AND*/"), " WHERE A.SITUACAO = 'Não Conforme'");
        break;
    default:
        break;
    }
}

// Rows with the same text in field share one count, and a group takes its order value from its
// last row.
void countBySituation(report::MemoryRows& rows, const QString& field, const QString& order, report::MemoryRows& out)
{
    struct Conta {
        QVariant ordem;
        qint64 total = 0, conforme = 0, naoConforme = 0;
    };
    QMap<QString, Conta> contas;
    for (rows.first(); !rows.eof(); rows.next()) {
        Conta& c = contas[rows.value(field).toString()];
        c.ordem = rows.value(order);
        ++c.total;
        (rows.value(QStringLiteral("SITUACAO")).toString() == kConforme ? c.conforme : c.naoConforme)++;
    }
    // Leaves rows back on its first record for whoever reads them next.
    rows.first();
    QList<QString> chaves = contas.keys();
    // Groups that have an order value come first, ascending by number, followed by those without
    // one; ties are settled by key text. For example, A with 2, B with none and C with 1 sort as
    // C, A, B.
    std::stable_sort(chaves.begin(), chaves.end(), [&](const QString& a, const QString& b) {
        const QVariant oa = contas[a].ordem, ob = contas[b].ordem;
        if (oa.isNull() != ob.isNull())
            return ob.isNull();
        if (!oa.isNull() && oa.toDouble() != ob.toDouble())
            return oa.toDouble() < ob.toDouble();
        return a < b;
    });
    out.clear();
    // Each output row holds key, total, conforming and non-conforming, by position.
    for (const QString& k : chaves)
        out.append({ k, contas[k].total, contas[k].conforme, contas[k].naoConforme });
}

std::shared_ptr<report::Report> lotLegend(
    const QString& name, const QString& title, const QString& codeField, report::MemoryRows& rows)
{
    // Lays out a code column, a description column and a quantity column that is summed into a
    // total line.
    return legendTable({ .name = name,
                           .title = title,
                           .columns = {
                               { .caption = QStringLiteral("Código"), .field = codeField, .width = 20 },
                               { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 80 },
                               { .caption = QStringLiteral("Qtde"), .field = QStringLiteral("QTDE"), .width = 18,
                                   .mask = masks::count, .align = Qt::AlignRight, .sum = true },
                           },
                           .step = 1,
                           .captionColumn = 1,
                           .totalRule = true },
        &rows);
}

std::shared_ptr<report::Report> situationSummary(
    const QString& name, const QString& title, const QString& caption, const QString& field, report::MemoryRows& rows)
{
    // Each count column is 30 wide, right-aligned and summed into the total line captioned TOTAL,
    // next to an 80-wide name column.
    auto contagem = [](const QString& c, const QString& f) {
        return Column {
            .caption = c, .field = f, .width = 30, .mask = masks::count, .align = Qt::AlignRight, .sum = true
        };
    };
    return legendTable({ .name = name,
                           .title = title,
                           .columns = { { .caption = caption, .field = field, .width = 80 },
                               contagem(QStringLiteral("Total Abatido"), QStringLiteral("RESUMO_TOTAL")),
                               contagem(QStringLiteral("Total Conforme"), QStringLiteral("RESUMO_CONFORME")),
                               contagem(QStringLiteral("Total Não Conforme"), QStringLiteral("RESUMO_NAO_CONFORME")) },
                           .step = 1,
                           .totalCaption = QStringLiteral("TOTAL"),
                           .totalRule = true },
        &rows);
}

} // namespace pistagem::reports::analytic
