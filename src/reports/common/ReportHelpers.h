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

// A legend: a small table printed as a sub-report under a group or the
// whole report (legends counted per lot, summaries by habilitation): a bold
// title, the column headings, a line per row and, unless its caption is
// empty, a total row with the sums of the columns that ask for them. Its
// rows are set here or by the caller (the sub-report's reopen handler, or
// once per request).
struct Legend {
    QString name {};
    QString title {}; // empty: the title's line stays blank
    QList<Column> columns {};
    double width = 0; // 0: the columns' widths (and the steps between them)
    double step = 0; // mm from one column's end to the next one's start
    QString totalCaption = QStringLiteral("Total"); // empty: no total row
    int captionColumn = 0; // whose cell holds the caption
    bool totalRule = false; // a rule over the total row
};
std::shared_ptr<report::Report> legendTable(const Legend& legend, report::MemoryRows* rows = nullptr);
// The usual legend: a title, columns of fixed widths and "Total".
std::shared_ptr<report::Report> legendTable(
    const QString& name, const QString& title, report::MemoryRows& rows, const QList<Column>& columns);

// Lines to sign on with their captions under them, spread evenly over the
// band's width from y ("Inspetor da Pistagem", "Supervisor da Pistagem"...).
void signatureBlock(report::Band& band, const QStringList& captions, double y, double width,
    const QString& namePrefix = QStringLiteral("ppAssinatura"));

} // namespace pistagem::reports
