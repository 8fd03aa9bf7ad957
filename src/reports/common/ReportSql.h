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

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstddef>
#include <initializer_list>

// clang-format off
// The cattle owner a report prints for a lot (the SQL expression LOTE, its
// order aliased O, the order's buyer agent AG): the lot's own owner, else
// the agent when the order has no owner, else the order's owner.
#define REPORT_SQL_PECUARISTA(LOTE) \
    "COALESCE(NULLIF(SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(" LOTE "), 1, 200), ''),\n" \
    "         CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN AG.NOME END,\n" \
    "         VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO))"
// clang-format on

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

    // The parameter of that name, counted as given (the caller sets it).
    db::Param& param(const QString& name);
    // Binds each value to the parameter of its name. A name the completed
    // statement does not hold is an error that names it: a misspelt filter,
    // or one whose condition was left out, would otherwise go unnoticed.
    void bind(const QVariantMap& values);
    // One set of filter values for several statements: each statement takes
    // the names it holds; a name none of them holds is an error.
    static void bind(std::initializer_list<ReportQuery*> queries, const QVariantMap& values);

    // Runs the statement and reads every row into rows(). A parameter not
    // given since restore() is an error that names it (never sent as NULL).
    report::MemoryRows& open();
    // Runs a statement that returns no rows (same check).
    void exec();
    report::MemoryRows& rows() { return rows_; }

private:
    void checkBound();

    QString name_;
    QString design_;
    QSet<QString> given_; // upper-case names given since restore()
    db::Query query_;
    report::MemoryRows rows_;
};

// The rows of an open query, copied into memory (column names as the
// result names them).
void readRows(db::Query& query, report::MemoryRows& rows);
report::MemoryRows readRows(db::Query& query);

} // namespace pistagem::reports
