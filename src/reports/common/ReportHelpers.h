#pragma once
// Small pieces several reports print: legends counted per group and the
// sign-off block of a summary.
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "reports/common/ColumnTable.h"

#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace pistagem::reports {

// Codes counted per group value (a lot, a chamber...), for the legend a
// group prints at its end. Codes come out in their order.
class LegendCounts {
public:
    void clear() { counts_.clear(); }
    void add(const QVariant& group, const QString& code, double amount = 1);
    // Every code of a text of anomaly codes (splitAnomalyCodes).
    void addCodes(const QVariant& group, const QString& codes, double amount = 1);
    // Rows CODIGO, QUANTIDADE of one group (all groups together for an
    // invalid group value).
    report::MemoryRows rows(const QVariant& group = QVariant()) const;
    QStringList codes(const QVariant& group = QVariant()) const;

private:
    QMap<QString, QMap<QString, double>> counts_;
};

// A detail cell (a column table's "det<FIELD>") put in a region of its own
// whose colours follow its row: white text on red where the condition
// holds, black on white elsewhere.
void alertCell(
    report::Band& detail, const QString& cell, const QString& region, std::function<bool(report::PrintContext&)> alert);

// A legend printed as a sub-report: its bold title, the column headings
// and one row per legend row, then "Total" with the sums of the columns
// that ask for them.
std::shared_ptr<report::Report> legendTable(
    const QString& name, const QString& title, report::MemoryRows& rows, const QList<Column>& columns);

// Lines to sign on with their captions under them, spread evenly over the
// band's width from y ("Inspetor da Pistagem", "Supervisor da Pistagem"...).
void signatureBlock(report::Band& band, const QStringList& captions, double y, double width,
    const QString& namePrefix = QStringLiteral("ppAssinatura"));

} // namespace pistagem::reports
