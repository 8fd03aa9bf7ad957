/*
 * Turns query results into dataset rows and writes a dataset's change log back to one table.
 * openSource returns a RowSource. ResultSource hands out the rows of a result already fetched, and
 * CursorSource declares a WITH HOLD cursor and fetches packets from it. Both build rows through
 * appendRows, which reuses converted values for repeated texts. apply resolves the target table,
 * columns and keys, caches them per field list and connection, builds one parameterised statement
 * per change, and runs them in its own transaction or under a savepoint of the caller's. readRow
 * reads a refused row's current values by key for reconciliation.
 */
#include "platform/db/DataSetProvider.h"

#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DataRow.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <array>
#include <memory>
#include <utility>

namespace pistagem::db {

namespace {

// The values of a text column met in the rows being made, by their server
// text: a text seen again a few rows apart (a description, a status, a
// name) shares the value converted the first time, as a text repeated in
// the row above does. A slot keeps the last text whose hash fell on it;
// the texts are the result's own, alive while its rows are made.
class RecentTexts {
public:
    // Returns a value only for the exact same bytes; an empty slot (null view) or another text
    // that hashed to the same slot gives nullptr.
    const QVariant* find(QByteArrayView text) const
    {
        const Slot& s = slots_[slotOf(text)];
        return s.text.data() && s.text == text ? &s.value : nullptr;
    }
    // A collision evicts the earlier text, so a lookup can only miss more often, never return a
    // value of a different text.
    void keep(QByteArrayView text, const QVariant& value)
    {
        Slot& s = slots_[slotOf(text)];
        s.text = text;
        s.value = value;
    }

private:
    struct Slot {
        QByteArrayView text;
        QVariant value;
    };
    static size_t slotOf(QByteArrayView text) { return qHash(text) % kSlots; }
    // Slot choice example: a hash of 125 falls on slot 125 % 61 = 3.
    static constexpr size_t kSlots = 61;
    std::array<Slot, kSlots> slots_;
};

// Values of these types hold their data apart (a string, bytes): worth
// sharing. A number, a flag or a date is held in the value itself, and
// converting it costs less than looking it up.
bool heldApart(FieldType t)
{
    // Any type not listed here, Unknown included, counts as held apart and gets a per-column
    // cache.
    switch (t) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Float:
    case FieldType::Bcd:
    case FieldType::Boolean:
    case FieldType::DateTime:
        return false;
    default:
        return true;
    }
}

} // namespace

int RowSource::appendRows(const Result& r, int columns, std::vector<QVector<QVariant>>& out, int first, int end) const
{
    // Any negative end means through the result's last row.
    if (end < 0)
        end = r.rowCount();
    const QVector<FieldDef>& fields = r.fields();
    // The count is clamped at zero, so an empty or inverted range (end <= first) reserves nothing
    // and the loop makes no row.
    out.reserve(out.size() + size_t(std::max(0, end - first)));
    // Holds one cache per column, only for held-apart types; a null pointer marks a column
    // converted afresh each time it misses the row above.
    std::vector<std::unique_ptr<RecentTexts>> recent(size_t(std::max(0, columns)));
    for (int c = 0; c < columns; ++c)
        if (heldApart(fields[c].type))
            recent[size_t(c)] = std::make_unique<RecentTexts>();
    // Holds the previous row's text per column, local to this call, so the first row of a call
    // never reuses rows appended by an earlier call.
    std::vector<QByteArrayView> textsAbove(size_t(std::max(0, columns))); // null: none
    for (int i = first; i < end; ++i) {
        // Width is the larger of the result's columns and the hint; the values past the result's
        // columns stay null for the dataset's own fields.
        QVector<QVariant> row(std::max(columns, rowWidth_));
        const QVector<QVariant>* above = i > first ? &out.back() : nullptr;
        for (int c = 0; c < columns; ++c) {
            const QByteArrayView text = r.text(i, c);
            // Records this row's text before any continue, so a null text here also makes the next
            // row's comparison fail, since a null text above never matches.
            const QByteArrayView textAbove = std::exchange(textsAbove[size_t(c)], text);
            // A null text leaves the value as the default null QVariant.
            if (text.isNull())
                continue;
            // Same bytes as the row above: the already converted value is copied, so a column
            // repeating one status for 500 rows is converted once.
            if (above && !textAbove.isNull() && textAbove == text) {
                row[c] = (*above)[c];
                continue;
            }
            RecentTexts* seen = recent[size_t(c)].get();
            if (seen) {
                if (const QVariant* v = seen->find(text)) {
                    row[c] = *v;
                    continue;
                }
            }
            // This is the only place a text is converted; held-apart columns remember the result
            // so the same text a few rows later is found in the cache.
            row[c] = convertText(text.data(), int(text.size()), fields[c]);
            if (seen)
                seen->keep(text, row[c]);
        }
        out.push_back(std::move(row));
    }
    // The count is the range length, zero for an empty range, matching the number of rows pushed.
    return std::max(0, end - first);
}

namespace {

// Every row of a result already in memory.
class ResultSource : public RowSource {
public:
    // Fields are copied at construction so fields() stays valid after result_ is released at the
    // end.
    explicit ResultSource(std::shared_ptr<Result> r)
        : result_(std::move(r))
        , fields_(result_->fields())
    {
    }
    const QVector<FieldDef>& fields() const override { return fields_; }
    // Becomes true once the last row was handed out and the result was released.
    bool atEnd() const override { return !result_; }
    int fetch(int maxRows, std::vector<QVector<QVariant>>& out) override
    {
        if (!result_)
            return 0;
        const int total = result_->rowCount();
        // A negative maxRows takes all that remain; otherwise it takes a window, e.g. total 250,
        // next_ 200 and maxRows 100 give end 250 and 50 rows.
        const int end = maxRows < 0 ? total : std::min(total, next_ + maxRows);
        out.reserve(out.size() + size_t(end - next_));
        const int n = appendRows(*result_, fields_.size(), out, next_, end);
        next_ = end;
        if (next_ >= total)
            result_.reset(); // the server's copy is no longer needed
        return n;
    }

private:
    std::shared_ptr<Result> result_;
    QVector<FieldDef> fields_;
    int next_ = 0;
};

// Rows read packet by packet from a server-side cursor.
class CursorSource : public RowSource {
public:
    CursorSource(Connection& conn, const QString& name, int packet)
        : conn_(&conn)
        , name_(name)
        , packet_(packet)
    {
        // The first packet is fetched at once so fields are known before any fetch; a packet
        // shorter than asked (e.g. 37 rows for packet 100) means the cursor is exhausted.
        held_ = conn.execute(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(packet).arg(name_), {});
        fields_ = held_->fields();
        if (held_->rowCount() < packet)
            end_ = true;
    }
    ~CursorSource() override
    {
        // Closes only while the Connection object still exists (the QPointer becomes null when it
        // is destroyed) and is open; errors are swallowed because a destructor must not throw.
        if (conn_ && conn_->isOpen()) {
            try {
                conn_->executeDirect(QStringLiteral("CLOSE %1").arg(name_));
            } catch (...) {
                // the cursor went with its transaction or connection
            }
        }
    }
    const QVector<FieldDef>& fields() const override { return fields_; }
    // Reports the end only after the held first packet has also been handed out.
    bool atEnd() const override { return end_ && !held_; }
    int fetch(int maxRows, std::vector<QVector<QVariant>>& out) override
    {
        int n = 0;
        // The held first packet is given out whole even if larger than maxRows: with 100 held,
        // maxRows 50 returns 100, while maxRows 150 returns 100 and then asks the server for 50
        // more.
        if (held_) {
            n += take(*held_, out);
            held_.reset();
            if (maxRows >= 0 && n >= maxRows)
                return n;
            if (maxRows >= 0)
                maxRows -= n;
        }
        // With the connection destroyed, what was already taken is returned and no more is
        // fetched.
        if (end_ || !conn_)
            return n;
        // A negative maxRows drains the cursor with FETCH ALL; otherwise FETCH FORWARD asks for
        // the rest of the quota.
        const QString sql = maxRows < 0 ? QStringLiteral("FETCH ALL FROM %1").arg(name_)
                                        : QStringLiteral("FETCH FORWARD %1 FROM %2").arg(maxRows).arg(name_);
        auto r = conn_->execute(sql, {});
        const int got = take(*r, out);
        // FETCH ALL, or a reply shorter than asked, means no rows remain on the server.
        if (maxRows < 0 || got < maxRows)
            end_ = true;
        return n + got;
    }

private:
    // Takes every row of a fetched result, with the row width hint applied by appendRows.
    int take(const Result& r, std::vector<QVector<QVariant>>& out) { return appendRows(r, fields_.size(), out); }

    QPointer<Connection> conn_;
    QString name_;
    int packet_;
    std::shared_ptr<Result> held_;
    QVector<FieldDef> fields_;
    bool end_ = false;
};

bool validIdentifier(const QString& s)
{
    // Accepts 1 to 63 characters, not starting with a digit, each a letter, digit, '_', '$' or
    // '#'; quotes, dots and spaces therefore make quoteIdentifier throw.
    if (s.isEmpty() || s.size() > 63 || s[0].isDigit())
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#')))
            return false;
    return true;
}

QString placeholder(QVector<BoundValue>& params, const QVariant& v, FieldType t)
{
    // Appends the value with its type and returns its 1-based marker: the third bound value yields
    // "$3", so markers follow the order of appending.
    params.append({ v, t });
    return QStringLiteral("$%1").arg(params.size());
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    return compareValues(a, b) == 0;
}

const QString kRowNotFound = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

QString manyRows(UpdateKind kind, int rows, const QString& table)
{
    // Example: Delete, 3 and a table name give a message saying the deletion of one record would
    // reach 3 records of that table and was undone.
    return QStringLiteral("%1 de um registro atingiria %2 registros de %3 e foi desfeita.")
        .arg(kind == UpdateKind::Delete ? QStringLiteral("A exclusão") : QStringLiteral("A alteração"))
        .arg(rows)
        .arg(table);
}

} // namespace

QString quoteIdentifier(const QString& name, bool foldCase)
{
    // Trims, validates and double-quotes; with foldCase a name all in one case is lowered, e.g.
    // CLIENTE becomes "cliente" while Cliente stays "Cliente".
    const QString n = name.trimmed();
    if (!validIdentifier(n))
        throw Error(QStringLiteral("Nome inválido: '%1'").arg(name));
    const bool oneCase = foldCase && (n == n.toUpper() || n == n.toLower());
    return QLatin1Char('"') + (oneCase ? n.toLower() : n) + QLatin1Char('"');
}

QString quoteQualifiedName(const QString& name)
{
    // Allows one to three dot-separated parts, each quoted with case folding; an empty part, as in
    // "a..b", fails validation and throws.
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 3)
        throw Error(QStringLiteral("Nome inválido: '%1'").arg(name));
    QStringList quoted;
    for (const QString& p : parts)
        quoted << quoteIdentifier(p);
    return quoted.join(QLatin1Char('.'));
}

// Holds one entry per ApplyField in the same order, so columns, key and ofTable are indexed like
// the fields list.
struct DataSetProvider::Target {
    QString table; // quoted
    // The catalog oid of the table, matched against each field's tableOid to tell the table's own
    // columns apart.
    unsigned int oid = 0;
    QVector<QString> columns; // quoted; empty: the field is not written nor compared
    // Marks the fields used to locate a row in UPDATE, DELETE and readRow.
    QVector<bool> key;
    QVector<bool> ofTable; // a column of the table itself (not an expression)
};

DataSetProvider::DataSetProvider(QObject* parent)
    : QObject(parent)
{
}
DataSetProvider::~DataSetProvider() = default;

Connection& DataSetProvider::connection() const
{
    // Throws rather than returning when there is no query or it has no connection; every write and
    // catalog read goes through here.
    if (!query_ || !query_->connection())
        throw Error(QStringLiteral("O provedor '%1' não tem consulta ou conexão").arg(objectName()));
    return *query_->connection();
}

bool DataSetProvider::InCallersTransaction() const
{
    // Returns false instead of throwing when there is no query or connection.
    return query_ && query_->connection() && query_->connection()->inTransaction();
}

std::unique_ptr<RowSource> DataSetProvider::openSource(const QString& commandText, int packetRecords)
{
    if (!query_)
        throw Error(QStringLiteral("O provedor '%1' não tem consulta").arg(objectName()));
    // Client text replaces the query's SQL only when allowed; an empty text keeps the query's own
    // SQL.
    if (!commandText.isEmpty()) {
        if (!allowCommandText_)
            throw Error(QStringLiteral("O provedor '%1' não aceita o texto de comando do cliente").arg(objectName()));
        query_->setSql(commandText);
    }
    if (packetRecords > 0) {
        Connection& conn = connection();
        // Makes the cursor name unique per provider object and call from its address in hex plus a
        // counter, e.g. pistagem_cur_55d0a1b2_4.
        const QString name = QStringLiteral("pistagem_cur_%1_%2").arg(quintptr(this), 0, 16).arg(++cursorSerial_);
        Query declare(&conn);
        // A separate Query declares the cursor over the query's text and parameters, so the
        // provider's own query is not opened; WITH HOLD keeps the cursor after the declaring
        // transaction ends.
        declare.setSql(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR\n").arg(name) + query_->sqlText());
        for (const Param& p : query_->params())
            declare.param(p.name()) = p;
        declare.execSql();
        // If the first FETCH fails, the declared cursor is closed before the error is passed on,
        // so the session keeps no named cursor nobody owns.
        try {
            return std::make_unique<CursorSource>(conn, name, packetRecords);
        } catch (...) {
            try {
                conn.executeDirect(QStringLiteral("CLOSE %1").arg(name));
            } catch (...) {
                // the first error is the one thrown; a CLOSE that fails met a
                // lost session, and the cursor went with it
            }
            throw;
        }
    }
    // Without packets the whole result is taken and the query closed; ResultSource keeps the rows
    // alive through the shared result.
    query_->open();
    auto result = query_->result();
    query_->close(); // the rows now belong to the dataset
    return std::make_unique<ResultSource>(std::move(result));
}

std::shared_ptr<const DataSetProvider::Target> DataSetProvider::resolve(const QVector<ApplyField>& fields)
{
    Connection& conn = connection();
    // When set, OnGetTableName is asked at every resolve and overrides UpdateTableName.
    const QString name = OnGetTableName ? OnGetTableName() : updateTable_;
    // everything the answer depends on besides the catalog
    QString key = name + QLatin1Char('\n') + QString::number(int(mode_));
    for (const ApplyField& f : fields)
        key += QStringLiteral("\n%1\t%2\t%3\t%4\t%5")
                   .arg(f.name, f.sourceName)
                   .arg(f.tableOid)
                   .arg(f.tableColumn)
                   .arg(f.flags.testFlag(pfInKey) ? 1 : 0);
    // Reuses the cache only on the same live connection; a QPointer that became null compares
    // unequal to conn.
    if (target_ && targetConnection_ == &conn && targetFor_ == key)
        return target_;
    // Forgets before reading, so a readTarget that throws leaves no stale answer behind.
    forgetTarget();
    auto t = readTarget(conn, name, fields);
    target_ = t;
    targetFor_ = key;
    targetConnection_ = &conn;
    // A connected signal means a new session and clears the cache; forgetTarget cuts the previous
    // link first, so only one link is live at a time.
    targetReset_ = connect(&conn, &Connection::connected, this, [this] { forgetTarget(); });
    return t;
}

void DataSetProvider::forgetTarget()
{
    disconnect(targetReset_);
    target_.reset();
    targetFor_.clear();
    targetConnection_.clear();
}

std::shared_ptr<const DataSetProvider::Target> DataSetProvider::readTarget(
    Connection& conn, const QString& name, const QVector<ApplyField>& fields)
{
    auto target = std::make_shared<Target>();
    Target& t = *target;
    // An explicit name is quoted and looked up with to_regclass, which yields null instead of an
    // error for an unknown relation.
    if (!name.trimmed().isEmpty()) {
        t.table = quoteQualifiedName(name.trimmed());
        Query q(&conn);
        q.setSql(QStringLiteral("SELECT to_regclass(:t)::oid AS oid"));
        q.param(QStringLiteral("t")).setAsString(t.table);
        q.open();
        if (q.fieldByName(QStringLiteral("oid")).isNull())
            throw Error(QStringLiteral("Tabela de atualização '%1' não encontrada").arg(name));
        t.oid = static_cast<unsigned int>(q.fieldByName(QStringLiteral("oid")).asInteger());
    } else {
        // With no name, a key field's table is preferred, else the first field with any table;
        // e.g. oids 0, 16400 (key) and 16385 pick 16400.
        for (const ApplyField& f : fields)
            if (f.flags.testFlag(pfInKey) && f.tableOid) {
                t.oid = f.tableOid;
                break;
            }
        for (const ApplyField& f : fields)
            if (!t.oid && f.tableOid)
                t.oid = f.tableOid;
        if (!t.oid)
            throw Error(QStringLiteral("O provedor '%1' não sabe em que tabela gravar").arg(objectName()));
        Query q(&conn);
        // Reads the schema-qualified name back from the catalog, quoted by quote_ident, so later
        // statements name the table exactly.
        q.setSql(QStringLiteral("SELECT concat(quote_ident(n.nspname), '.', quote_ident(c.relname)) AS name "
                                "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                "WHERE c.oid = :oid::oid"));
        q.param(QStringLiteral("oid")).setAsString(QString::number(t.oid));
        q.open();
        if (q.isEmpty())
            throw Error(QStringLiteral("Tabela de atualização não encontrada"));
        t.table = q.fieldByName(QStringLiteral("name")).asString();
    }

    // attnames maps attnum to name for user columns that are not dropped; pk collects the names of
    // primary key columns.
    QHash<int, QString> attnames;
    QSet<QString> pk;
    {
        Query q(&conn);
        q.setSql(QStringLiteral(
            "SELECT a.attnum, a.attname, "
            "       EXISTS (SELECT 1 FROM pg_catalog.pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary "
            "               AND a.attnum = ANY (i.indkey)) AS pk "
            "FROM pg_catalog.pg_attribute a WHERE a.attrelid = :oid::oid AND a.attnum > 0 AND NOT a.attisdropped"));
        q.param(QStringLiteral("oid")).setAsString(QString::number(t.oid));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString att = q.fieldByName(QStringLiteral("attname")).asString();
            attnames.insert(int(q.fieldByName(QStringLiteral("attnum")).asInteger()), att);
            if (q.fieldByName(QStringLiteral("pk")).value().toBool())
                pk.insert(att);
        }
    }
    // Columns of views (a query over a view that writes to its table): the
    // view's column name, when the table has a column of that name.
    QHash<QPair<unsigned int, int>, QString> viewColumns;
    {
        // Gathers the distinct oids of other relations in the query, as strings for an array
        // literal such as {16390,16402}.
        QStringList others;
        for (const ApplyField& f : fields)
            if (f.tableOid && f.tableOid != t.oid && !others.contains(QString::number(f.tableOid)))
                others << QString::number(f.tableOid);
        if (!others.isEmpty()) {
            Query q(&conn);
            q.setSql(
                QStringLiteral("SELECT a.attrelid::bigint AS rel, a.attnum, a.attname "
                               "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                               "WHERE a.attrelid = ANY (:oids::oid[]) AND c.relkind IN ('v', 'm') AND a.attnum > 0"));
            q.param(QStringLiteral("oids"))
                .setAsString(QLatin1Char('{') + others.join(QLatin1Char(',')) + QLatin1Char('}'));
            q.open();
            for (q.first(); !q.eof(); q.next())
                viewColumns.insert({ unsigned(q.fieldByName(QStringLiteral("rel")).asInteger()),
                                       int(q.fieldByName(QStringLiteral("attnum")).asInteger()) },
                    q.fieldByName(QStringLiteral("attname")).asString());
        }
    }
    // Lists the table's column names, used to accept a view column only when the table has a
    // column of the same name.
    const QList<QString> tableColumns = attnames.values();
    bool anyKey = false;
    for (const ApplyField& f : fields) {
        QString col;
        // A field of the table itself must name an existing column number; otherwise it goes to
        // the view lookup and, with no match there, stays unwritten.
        bool ofTable = f.tableOid == t.oid && f.tableColumn > 0 && attnames.contains(f.tableColumn);
        if (ofTable) {
            col = QLatin1Char('"') + attnames.value(f.tableColumn) + QLatin1Char('"');
        } else if (f.tableOid == 0) {
            // With no table reported the column is an expression, named by its reported name
            // without case folding; ofTable stays false, so readRow never selects it.
            col = quoteIdentifier(f.sourceName.isEmpty() ? f.name : f.sourceName, false); // an expression
        } else {
            const QString viewColumn = viewColumns.value({ f.tableOid, f.tableColumn });
            if (!viewColumn.isEmpty() && tableColumns.contains(viewColumn)) {
                col = QLatin1Char('"') + viewColumn + QLatin1Char('"');
                ofTable = true;
            }
            // else: a column of another table of the query; never written here
        }
        t.ofTable.append(ofTable);
        t.columns.append(col);
        // Only a field with a column can be a key, so a pfInKey field of a joined table drops out
        // of the key.
        const bool key = !col.isEmpty() && f.flags.testFlag(pfInKey);
        t.key.append(key);
        anyKey = anyKey || key;
    }
    if (!anyKey) {
        for (int i = 0; i < fields.size(); ++i) {
            // Strips the surrounding quotes to compare with catalog names, e.g. "id" becomes id.
            const QString bare = t.columns[i].mid(1, t.columns[i].size() - 2);
            if (!t.columns[i].isEmpty() && pk.contains(bare)) {
                t.key[i] = true;
                anyKey = true;
            }
        }
    }
    // Other modes may go on without a key; whereClause then locates rows by pfInWhere fields and
    // throws if no term results.
    if (!anyKey && mode_ == UpdateMode::WhereKeyOnly)
        throw Error(QStringLiteral("Não há campo-chave para localizar os registros de %1").arg(t.table));
    return target;
}

namespace {

struct Statement {
    QString sql;
    QVector<BoundValue> params;
    // Set only for a Modify with no changed written field, which apply counts as written without
    // running anything.
    bool empty = false; // nothing to write
};

QString whereClause(const QVector<ApplyField>& fields, const QVector<QString>& columns, const QVector<bool>& key,
    UpdateMode mode, const RowChange& c, QVector<BoundValue>& params)
{
    QStringList terms;
    // Key fields are always used; pfInWhere non-blob fields are used always under WhereAll, and
    // under WhereChanged only when a Modify changed them. Example: WhereChanged with price 10 to
    // 12 and key id 5 gives WHERE "id" = $2 AND "price" = $3, because SET took $1.
    for (int i = 0; i < fields.size(); ++i) {
        if (columns[i].isEmpty())
            continue;
        bool use = key[i];
        if (!use && fields[i].flags.testFlag(pfInWhere) && fields[i].type != FieldType::Blob) {
            if (mode == UpdateMode::WhereAll)
                use = true;
            else if (mode == UpdateMode::WhereChanged)
                use = c.kind == UpdateKind::Modify && !sameValue(c.oldValues[i], c.newValues[i]);
        }
        if (!use)
            continue;
        const QVariant& old = c.oldValues[i];
        // A null original needs IS NULL, since = NULL never matches a row.
        if (old.isNull())
            terms << columns[i] + QStringLiteral(" IS NULL");
        else
            terms << columns[i] + QStringLiteral(" = ") + placeholder(params, old, fields[i].type);
    }
    if (terms.isEmpty())
        throw Error(QStringLiteral("Não há campos para localizar o registro"));
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

Statement buildStatement(const QString& table, const QVector<ApplyField>& fields, const QVector<QString>& columns,
    const QVector<bool>& key, UpdateMode mode, const RowChange& c)
{
    Statement s;
    switch (c.kind) {
    case UpdateKind::Insert: {
        QStringList cols, vals;
        for (int i = 0; i < fields.size(); ++i) {
            // An Insert skips null values so column defaults apply; with nothing left it becomes
            // DEFAULT VALUES.
            if (columns[i].isEmpty() || !fields[i].flags.testFlag(pfInUpdate) || c.newValues[i].isNull())
                continue;
            cols << columns[i];
            vals << placeholder(s.params, c.newValues[i], fields[i].type);
        }
        s.sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
        break;
    }
    case UpdateKind::Modify: {
        QStringList sets;
        for (int i = 0; i < fields.size(); ++i) {
            // A Modify sets only changed pfInUpdate fields; SET markers are numbered before
            // WHERE's because both append to s.params in order.
            if (columns[i].isEmpty() || !fields[i].flags.testFlag(pfInUpdate)
                || sameValue(c.oldValues[i], c.newValues[i]))
                continue;
            sets << columns[i] + QStringLiteral(" = ") + placeholder(s.params, c.newValues[i], fields[i].type);
        }
        if (sets.isEmpty()) {
            s.empty = true;
            return s;
        }
        s.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")))
            + whereClause(fields, columns, key, mode, c, s.params);
        break;
    }
    case UpdateKind::Delete:
        s.sql = QStringLiteral("DELETE FROM %1").arg(table) + whereClause(fields, columns, key, mode, c, s.params);
        break;
    }
    return s;
}

} // namespace

std::vector<RowOutcome> DataSetProvider::apply(
    const QVector<ApplyField>& fields, const std::vector<RowChange>& changes, int maxErrors)
{
    std::vector<RowOutcome> out(changes.size());
    Connection& conn = connection();
    const auto target = resolve(fields);
    const Target& t = *target;
    // own means no caller transaction, so apply starts and commits its own; otherwise a savepoint
    // bounds its work inside the caller's.
    const bool own = !conn.inTransaction();
    if (own)
        conn.startTransaction();
    else
        conn.executeDirect(QStringLiteral("SAVEPOINT pistagem_apply"));

    // Swallows its own errors because it runs while another error or a give-up is already being
    // handled.
    auto undoAll = [&] {
        try {
            if (!own)
                conn.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_apply"));
            else if (conn.inTransaction())
                conn.rollback();
        } catch (...) {
            // the transaction is already gone with its connection
        }
    };

    int errors = 0;
    bool tooMany = false;
    bool written = false; // a row of this apply stands in the transaction
    // done is copied to written only after the commit or release, so a give-up or a thrown error
    // reports nothing written.
    std::vector<bool> done(changes.size(), false);
    try {
        for (size_t i = 0; i < changes.size() && !tooMany; ++i) {
            const RowChange& c = changes[i];
            Statement s;
            try {
                // A build failure becomes this row's refusal; s stays default, not empty, so the
                // row is neither executed nor counted as done.
                s = buildStatement(t.table, fields, t.columns, t.key, mode_, c);
            } catch (const Error& e) {
                out[i].error = ReconcileError { e.message(), QString(), QString(), c.kind };
            }
            if (!out[i].error && s.empty) {
                done[i] = true;
                continue;
            }
            if (!out[i].error) {
                // A refused row is undone alone only when rows written
                // before it are kept after it (more refusals allowed);
                // otherwise going back to the apply's start loses nothing
                // and spares two statements a row.
                const bool rowSavepoint = written && maxErrors != 0;
                // Without a row savepoint, no earlier row was written or this refusal ends the
                // apply (maxErrors 0), so undoing back to the start loses nothing; an own
                // transaction is started again only when more refusals may follow.
                auto undoRow = [&] {
                    if (rowSavepoint) {
                        conn.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_row"));
                    } else if (!own) {
                        conn.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_apply"));
                    } else {
                        conn.rollback();
                        if (maxErrors != 0)
                            conn.startTransaction();
                    }
                };
                if (rowSavepoint)
                    conn.executeDirect(QStringLiteral("SAVEPOINT pistagem_row"));
                try {
                    const int n = conn.execute(s.sql, s.params)->rowsAffected();
                    // An Insert trusts the count; an UPDATE or DELETE must hit exactly one row.
                    if (n != 1 && c.kind != UpdateKind::Insert) {
                        // One row's change that met no row, or more than
                        // one (a key the kept catalog answer no longer
                        // knows, a table without a unique key), is undone
                        // with what its triggers did; the table is read
                        // again at the next write.
                        undoRow();
                        forgetTarget();
                        out[i].error = ReconcileError { n == 0 ? kRowNotFound : manyRows(c.kind, n, t.table), s.sql,
                            QString(), c.kind };
                    } else {
                        if (rowSavepoint)
                            conn.executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_row"));
                        done[i] = true;
                        written = true;
                    }
                } catch (const DbError& e) {
                    forgetTarget(); // a column renamed or a table replaced: read afresh next time
                    // A lost connection goes to the outer catch, which undoes everything and
                    // passes the error on.
                    if (e.connectionLost())
                        throw;
                    undoRow();
                    out[i].error = ReconcileError { e.message(), s.sql, e.sqlState(), c.kind };
                }
            }
            if (out[i].error) {
                ++errors;
                {
                    // An Insert is looked up by its new values, the others by their originals.
                    const QVector<QVariant>& keyValues = c.kind == UpdateKind::Insert ? c.newValues : c.oldValues;
                    bool haveKey = false;
                    for (int k = 0; k < fields.size(); ++k)
                        haveKey = haveKey || (t.key[k] && !keyValues[k].isNull());
                    // The read runs only when some key field has a value; otherwise found stays
                    // false and current stays empty.
                    if (haveKey) {
                        // outside a transaction (ours undone, the apply ends
                        // here) the read needs no savepoint
                        const bool guard = conn.inTransaction();
                        if (guard)
                            conn.executeDirect(QStringLiteral("SAVEPOINT pistagem_row"));
                        try {
                            // readRow resolves again, and after the forgetTarget above that
                            // re-reads the catalog under this savepoint, so a failing read cannot
                            // spoil the transaction.
                            auto row = readRow(fields, keyValues);
                            if (guard)
                                conn.executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_row"));
                            if (row) {
                                out[i].found = true;
                                out[i].current = *row;
                            }
                        } catch (const DbError& e) {
                            if (e.connectionLost())
                                throw;
                            // A failed read leaves current empty; only the savepoint is undone, so
                            // the apply goes on with the next row.
                            if (guard)
                                conn.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_row"));
                        }
                    }
                }
                // A negative maxErrors never gives up; maxErrors 2 gives up at the third refusal.
                if (maxErrors >= 0 && errors > maxErrors)
                    tooMany = true;
            }
        }
        if (tooMany) {
            undoAll();
            // After rolling back to it, the caller's savepoint still exists, so it is released to
            // leave the caller's transaction as it was.
            if (!own)
                conn.executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_apply"));
            return out; // nothing written
        }
        if (own)
            conn.commit();
        else
            conn.executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_apply"));
    } catch (...) {
        undoAll();
        throw;
    }
    // Written flags are set only here, after the commit or release succeeded.
    for (size_t i = 0; i < changes.size(); ++i)
        out[i].written = done[i];
    return out;
}

std::optional<QVector<std::optional<QVariant>>> DataSetProvider::readRow(
    const QVector<ApplyField>& fields, const QVector<QVariant>& keyValues)
{
    Connection& conn = connection();
    const auto target = resolve(fields);
    const Target& t = *target;
    QStringList cols, where;
    QVector<int> which;
    QVector<BoundValue> params;
    // Selects only the table's own columns, keeping each one's field index in which, and locates
    // the row by the key fields with their given values.
    for (int i = 0; i < fields.size(); ++i) {
        if (t.columns[i].isEmpty())
            continue;
        if (t.ofTable[i]) {
            cols << t.columns[i];
            which << i;
        }
        if (t.key[i]) {
            if (keyValues[i].isNull())
                where << t.columns[i] + QStringLiteral(" IS NULL");
            else
                where << t.columns[i] + QStringLiteral(" = ") + placeholder(params, keyValues[i], fields[i].type);
        }
    }
    if (where.isEmpty())
        throw Error(QStringLiteral("Não há campo-chave para localizar o registro em %1").arg(t.table));
    // With no selectable column, SELECT 1 still tells whether the row exists.
    if (cols.isEmpty())
        cols << QStringLiteral("1");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(cols.join(QStringLiteral(", ")), t.table, where.join(QStringLiteral(" AND ")));
    auto r = conn.execute(sql, params);
    // Zero matches and several matches both count as not found.
    if (r->rowCount() != 1)
        return std::nullopt;
    // Fields not selected stay nullopt (unknown), unlike a null read from the database; fields id,
    // name and a joined column give two values and nullopt.
    QVector<std::optional<QVariant>> row(fields.size());
    for (int c = 0; c < which.size(); ++c)
        row[which[c]] = coerceToFieldType(r->value(0, c), fields[which[c]].type);
    return row;
}

} // namespace pistagem::db
