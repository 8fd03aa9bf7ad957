#pragma once
// Safe completion of a report's SQL.
//
// A report's statement is kept as its design-time text and restored before
// every request; what a request puts into it (a condition in a placeholder,
// an optional block switched on or off) is only ever a text written in the
// code, with ":parameters" for the values. FixedSql accepts string literals
// and nothing else, so a value typed by the user cannot reach the text:
// values are bound, lists as one array ("= ANY(:IDS)").
#include "platform/db/Query.h"
#include "platform/report/RowSource.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstddef>

namespace pistagem::reports {

class FixedSql {
public:
    template <std::size_t N>
    consteval FixedSql(const char (&text)[N])
        : text_(text)
        , size_(N - 1)
    {
    }
    QString text() const { return QString::fromUtf8(text_, qsizetype(size_)); }

private:
    const char* text_;
    std::size_t size_;
};

// One statement of a report: its design-time text, the completion of a
// request and its rows read into memory.
class ReportQuery {
public:
    ReportQuery(QString name, FixedSql designSql);

    const QString& name() const { return name_; }
    db::Query& query() { return query_; }
    void setConnection(db::Connection* c) { query_.setConnection(c); }

    // The design-time text back (every request starts from it).
    void restore();
    // Every occurrence of the placeholder ("/*AND*/") in each line becomes
    // the condition.
    void replace(const QString& placeholder, FixedSql condition);
    // Named blocks /*N(I)*/ ... /*N(F)*/ on or off.
    void setBlocks(const QStringList& names, bool active);

    db::Param& param(const QString& name) { return query_.param(name); }
    // Binds each value to the parameter of its name; names the statement
    // does not hold are skipped.
    void bind(const QVariantMap& values);

    // Runs the statement and reads every row into rows().
    report::MemoryRows& open();
    report::MemoryRows& rows() { return rows_; }

private:
    QString name_;
    QString design_;
    db::Query query_;
    report::MemoryRows rows_;
};

// The rows of an open query, copied into memory (column names as the
// result names them).
void readRows(db::Query& query, report::MemoryRows& rows);
report::MemoryRows readRows(db::Query& query);

} // namespace pistagem::reports
