/*
 * A Query keeps its SQL as editable lines. prepare turns the joined text into server SQL plus an
 * ordered parameter list, re-parsing only when the text has changed. Parameter values survive a
 * text change for names that remain. run either takes the rows of a statement sent ahead or
 * executes afresh, and open keeps the Result so FieldRef can read cells of the current row. The
 * usual order is setSql or sql edits, then param or bind, then open or execSql, then the cursor.
 */
#include "platform/db/Query.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

namespace pistagem::db {

QVariant FieldRef::value() const
{
    return r_->value(row_, col_);
}
bool FieldRef::isNull() const
{
    return r_->isNull(row_, col_);
}
// A QDateTime prints as dd/MM/yyyy HH:mm:ss. SChar, the storage of Int8, would otherwise print as
// a character.
QString FieldRef::asString() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v.metaType().id() == QMetaType::SChar)
        return QString::number(v.toInt()); // an 8-bit integer, not a character
    return v.toString();
}
qint64 FieldRef::asInteger() const
{
    return static_cast<qint64>(qRound64(value().toDouble()));
}
double FieldRef::asFloat() const
{
    return value().toDouble();
}
QDateTime FieldRef::asDateTime() const
{
    return value().toDateTime();
}
const FieldDef& FieldRef::def() const
{
    return r_->fields()[col_];
}

Query::Query(Connection* connection)
    : conn_(connection)
{
}

// For example, "a\r\nb\rc" gives the lines a, b and c. A trailing line break leaves an empty last
// line.
void Query::setSql(const QString& text)
{
    // lines end in CR LF, CR or LF (split by hand: a statement is set for
    // every request, and a pattern would be compiled each time)
    sql_.clear();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        sql_ << text.mid(inicio, i - inicio);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    sql_ << text.mid(inicio);
}

void Query::prepare()
{
    const QString text = sqlText();
    // pgSql_ starts null, so the first call always parses. Later calls re-parse only when the
    // joined text differs.
    if (text == preparedFor_ && !pgSql_.isNull())
        return;
    const ParsedSql parsed = parseNamedParameters(text);
    QList<Param> next;
    // Parameter order follows the parsed names. A kept parameter is matched without regard to case
    // and brings its value and declared type.
    for (const QString& n : parsed.names) {
        Param p(n);
        for (const Param& old : params_)
            if (old.name().compare(n, Qt::CaseInsensitive) == 0) {
                p = old;
                break;
            }
        next << p;
    }
    params_ = next;
    pgSql_ = parsed.text;
    preparedFor_ = text;
}

Param& Query::param(const QString& name)
{
    prepare();
    for (Param& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw DbError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

bool Query::hasParam(const QString& name)
{
    prepare();
    for (const Param& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Both hasParam and param call prepare, but the cached text keeps that cheap.
void Query::bind(const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (hasParam(it.key()))
            param(it.key()).setValue(it.value());
}

QList<Param>& Query::params()
{
    prepare();
    return params_;
}

// Values come in params_ order, which is the parse order. Being const, this does no prepare, so
// callers prepare first.
QVector<BoundValue> Query::boundValues() const
{
    QVector<BoundValue> values;
    values.reserve(params_.size());
    for (const Param& p : params_)
        values.append({ p.value(), p.dataType() });
    return values;
}

// Without a connection this silently does nothing, while run throws.
void Query::sendAhead()
{
    if (!conn_)
        return;
    prepare();
    ahead_ = conn_->sendAhead(
        pgSql_, boundValues(), plannedForValues_ ? Connection::Plan::ForValues : Connection::Plan::Kept);
}

std::shared_ptr<Result> Query::run()
{
    if (!conn_)
        throw DbError(QStringLiteral("Consulta sem conexão."));
    prepare();
    const QVector<BoundValue> values = boundValues();
    const auto plan = plannedForValues_ ? Connection::Plan::ForValues : Connection::Plan::Kept;
    if (ahead_) {
        // std::exchange clears the ticket, so a statement sent ahead is taken at most once. A null
        // result falls through to a fresh execute.
        if (auto r = conn_->takeAhead(std::exchange(ahead_, 0), pgSql_, values, plan))
            return r;
    }
    return conn_->execute(pgSql_, values, plan);
}

void Query::open()
{
    // Closing first means a failing run leaves the query inactive instead of showing the old rows.
    close();
    result_ = run();
    affected_ = result_->rowsAffected();
    row_ = 0;
}

int Query::execSql()
{
    close();
    // The result is not kept, so the query is inactive afterwards.
    affected_ = run()->rowsAffected();
    return affected_;
}

void Query::close()
{
    result_.reset();
    row_ = 0;
}

const QVector<FieldDef>& Query::fieldDefs() const
{
    // The static empty vector lets a reference be returned while the query is closed.
    static const QVector<FieldDef> none;
    return result_ ? result_->fields() : none;
}

FieldRef Query::fieldByName(const QString& name) const
{
    // The name is checked before the cursor, so an unknown field reports that error even with no
    // current row.
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    if (eof())
        throw DbError(QStringLiteral("Sem registro atual para o campo '%1'").arg(name));
    return FieldRef(result_.get(), row_, i);
}

FieldRef Query::field(int column) const
{
    if (eof())
        throw DbError(QStringLiteral("Sem registro atual"));
    return FieldRef(result_.get(), row_, column);
}

} // namespace pistagem::db
