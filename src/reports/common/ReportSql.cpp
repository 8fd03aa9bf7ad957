#include "reports/common/ReportSql.h"

#include "common/U_VANTO7.h"

namespace pistagem::reports {

ReportQuery::ReportQuery(QString name, FixedSql designSql)
    : name_(std::move(name))
    , design_(designSql.text())
{
    query_.setSql(design_);
}

void ReportQuery::restore()
{
    query_.setSql(design_);
}

void ReportQuery::replace(const QString& placeholder, FixedSql condition)
{
    common::SubstituiTextoSQL(query_, placeholder, condition.text());
}

void ReportQuery::setBlocks(const QStringList& names, bool active)
{
    common::AtivaDesativaBlocosSQL(query_, names, active);
}

void ReportQuery::bind(const QVariantMap& values)
{
    query_.bind(values);
}

report::MemoryRows& ReportQuery::open()
{
    query_.open();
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
    for (int r = 0; result && r < result->rowCount(); ++r) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << result->value(r, c);
        rows.append(std::move(row));
    }
    rows.first();
}

report::MemoryRows readRows(db::Query& query)
{
    report::MemoryRows rows;
    readRows(query, rows);
    return rows;
}

} // namespace pistagem::reports
