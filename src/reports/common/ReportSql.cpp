/*
 * Wraps a report statement that keeps its design text, tracks which parameters were given and
 * refuses to run while any is unbound; readRows copies a query's result into memory rows for the
 * report engine.
 */
#include "reports/common/ReportSql.h"

#include "common/U_VANTO7.h"
#include "platform/base/Error.h"

namespace pistagem::reports {

ReportQuery::ReportQuery(QString name, FixedSql designSql)
    : name_(std::move(name))
    , design_(designSql.text())
{
    query_.setSql(design_);
    // A report's filters (a day or a year, blocks on or off, lists) change
    // its best plan from one request to the next: planned for its values.
    query_.setPlannedForValues(true);
}

void ReportQuery::restore()
{
    // The record of given parameters is cleared too, so every request must bind all of them again.
    query_.setSql(design_);
    given_.clear();
}

void ReportQuery::replace(const QString& placeholder, FixedSql condition)
{
    common::SubstituiTextoSQL(query_, placeholder, condition.text());
}

void ReportQuery::setBlocks(const QStringList& names, bool active)
{
    common::AtivaDesativaBlocosSQL(query_, names, active);
}

db::Param& ReportQuery::param(const QString& name)
{
    db::Param& p = query_.param(name);
    // Names are stored upper-cased, so the check in checkBound ignores case.
    given_.insert(name.toUpper());
    return p;
}

void ReportQuery::bind(const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // A key the statement does not hold raises an error rather than being ignored.
        if (!query_.hasParam(it.key()))
            throw Error(QStringLiteral("Parâmetro '%1' não existe na consulta %2.").arg(it.key(), name_));
        param(it.key()).setValue(it.value());
    }
}

// Each value goes to every listed query that holds the parameter, and an error is raised only when
// none of them does.
void ReportQuery::bind(std::initializer_list<ReportQuery*> queries, const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        bool held = false;
        for (ReportQuery* q : queries)
            if (q->query_.hasParam(it.key())) {
                q->param(it.key()).setValue(it.value());
                held = true;
            }
        if (!held)
            throw Error(QStringLiteral("Parâmetro '%1' não existe nas consultas do relatório.").arg(it.key()));
    }
}

void ReportQuery::checkBound()
{
    // The first parameter with no value raises an error naming the parameter and the query.
    for (const db::Param& p : query_.params())
        if (!given_.contains(p.name().toUpper()))
            throw Error(QStringLiteral("Parâmetro '%1' da consulta %2 sem valor.").arg(p.name(), name_));
}

void ReportQuery::exec()
{
    checkBound();
    query_.execSql();
}

report::MemoryRows& ReportQuery::open()
{
    checkBound();
    query_.open();
    // The rows are copied before the query closes, and the returned reference is the member that
    // the next open overwrites.
    readRows(query_, rows_);
    query_.close();
    return rows_;
}

void readRows(db::Query& query, report::MemoryRows& rows)
{
    rows.clear();
    QStringList names;
    for (const db::FieldDef& f : query.fieldDefs())
        names << f.name;
    rows.setFields(names);
    const int n = query.fieldCount();
    rows.reserve(query.recordCount());
    const auto result = query.result();
    // With no result, the field names are still set and no rows are added.
    for (int r = 0; result && r < result->rowCount(); ++r) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << result->value(r, c);
        rows.append(std::move(row));
    }
    // The cursor is left on the first row, ready for the engine.
    rows.first();
}

report::MemoryRows readRows(db::Query& query)
{
    report::MemoryRows rows;
    readRows(query, rows);
    return rows;
}

} // namespace pistagem::reports
