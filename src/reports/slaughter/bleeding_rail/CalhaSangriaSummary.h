#pragma once
// "Resumo Geral": the rows a list shows counted per lot destination (all,
// conforming, not conforming), read from the list's own rows so that the
// summary counts what the list shows.
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

namespace pistagem::reports::bleeding_rail {

// Rows PROCEDENCIA, <totalField>, TOTAL_CONFORME, TOTAL_NAO_CONFORME of the
// listed rows (a hidden row, RELATORIO = 1, is not listed), one per
// destination text in its first row's order.
void summaryByDestination(
    report::MemoryRows& rows, const QString& destinationField, report::MemoryRows& out, const QString& totalField);

// The summary's "Resumo Geral" table at y: "Procedência", the total's
// caption, "Total Conforme", "Total Não Conforme", with their sums.
void summaryTable(
    report::Band& band, double y, report::MemoryRows& rows, const QString& totalCaption, const QString& totalField);

} // namespace pistagem::reports::bleeding_rail
