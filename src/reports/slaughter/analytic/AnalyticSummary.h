#pragma once
// Pieces the analytic report's versions share: the summaries counted from
// the rows the report lists, and the lot footer's legends.
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "reports/common/ReportSql.h"

#include <QString>
#include <memory>

namespace pistagem::reports::analytic {

// The situations a row prints.
inline const QString kConforme = QStringLiteral("Conforme");
inline const QString kNaoConforme = QStringLiteral("Não Conforme");

// The rows the situation filter keeps (0 "Conforme", 1 "Não Conforme",
// any other all of them), by the situation the column prints: the
// statement's "/*AND*/" completed.
void keepSituation(ReportQuery& query, int situation);

// The rows counted per value of a column (RESUMO_TOTAL, RESUMO_CONFORME,
// RESUMO_NAO_CONFORME by their SITUACAO), the values ordered by a second
// column (none last), then by their text. The rows' cursor goes back to
// the first row.
void countBySituation(report::MemoryRows& rows, const QString& field, const QString& order, report::MemoryRows& out);

// A legend of the lot footer: "Código" (codeField), "Descrição", "Qtde"
// and, under a rule, "Total".
std::shared_ptr<report::Report> lotLegend(
    const QString& name, const QString& title, const QString& codeField, report::MemoryRows& rows);

// A summary of the report's end: a caption column and the three counts,
// with a "TOTAL" row of their sums.
std::shared_ptr<report::Report> situationSummary(
    const QString& name, const QString& title, const QString& caption, const QString& field, report::MemoryRows& rows);

} // namespace pistagem::reports::analytic
