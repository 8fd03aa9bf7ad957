#include "platform/db/Connection.h"

#include "platform/base/Dates.h"
#include "platform/db/DbError.h"
#include "platform/db/Result.h"
#include "platform/db/StatementRecorder.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pistagem::db {

struct Connection::Encoded {
    Oid oid = 0;
    QByteArray text;
    bool null = true;
    bool binary = false;
};

namespace {

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
              kNumeric = 1700, kName = 19, kChar = 18;
// Arrays a list is bound as.
constexpr Oid kTextArray = 1009, kTimestampArray = 1115, kNumericArray = 1231;

// The statement commit() sends; lost after it went out, the transaction's
// outcome is not known (see execute()).
constexpr const char* kCommit = "COMMIT";

// Statements worth keeping parsed: the first word (after blanks, comments
// and opening parentheses) is one that a prepared statement may hold and
// that plans like any query. The rest (SET, DDL, transaction control,
// cursors, LISTEN) goes as it comes.
bool keepsParsed(const QByteArray& text)
{
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '(') {
            ++i;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            while (i < n && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            int depth = 0;
            while (i < n) {
                if (text[i] == '/' && i + 1 < n && text[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (text[i] == '*' && i + 1 < n && text[i + 1] == '/') {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z')))
        ++j;
    if (j < n && ((text[j] >= '0' && text[j] <= '9') || text[j] == '_' || text[j] == '$' || (text[j] & 0x80)))
        return false;
    const QByteArrayView word(text.constData() + i, j - i);
    for (const char* kept : { "SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES" })
        if (word.compare(QByteArrayView(kept), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The server could not tell a parameter's type (42P18), refusing the
// statement before running it.
bool undeterminedType(PGresult* res)
{
    if (PQresultStatus(res) != PGRES_FATAL_ERROR)
        return false;
    const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    return state && qstrcmp(state, "42P18") == 0;
}

void silentNotices(void*, const char*)
{
}

QString sqlStateOf(PGresult* res)
{
    const char* s = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return s ? QString::fromLatin1(s) : QString();
}

// The text of a server error as the user sees it: the server's message and
// its SQLSTATE ("canceling statement due to statement timeout (SQLSTATE
// 57014)"), so that a support call can name the failure. A message raised
// by the system's own functions (RAISE EXCEPTION, P0001) is the system's
// text for the user and stands alone.
QString errorText(PGresult* res, PGconn* conn)
{
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString msg = primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (msg.isEmpty())
        msg = QStringLiteral("Falha de comunicação com o banco de dados.");
    const QString state = sqlStateOf(res);
    if (primary && !state.isEmpty() && state != QLatin1String("P0001"))
        msg += QStringLiteral(" (SQLSTATE %1)").arg(state);
    return msg;
}

FieldType typeOfVariant(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
        return FieldType::Int8;
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Int16;
    case QMetaType::Int:
    case QMetaType::UInt:
        return FieldType::Int32;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return FieldType::Int64;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

using Encoded = Connection::Encoded;

// Text the server cannot hold is refused before anything is sent: a NUL
// would cut the value short in the protocol, and half of a surrogate pair
// has no UTF-8 form.
void checkText(const QString& text, int position)
{
    const QString where
        = position > 0 ? QStringLiteral("O valor do parâmetro %1").arg(position) : QStringLiteral("O comando SQL");
    if (text.contains(QChar(0)))
        throw DbError(where + QStringLiteral(" contém o caractere NUL, que o banco de dados não aceita em um texto."),
            QStringLiteral("22021"));
    if (!text.isValidUtf16())
        throw DbError(where + QStringLiteral(" contém um caractere inválido (metade de um par substituto UTF-16)."),
            QStringLiteral("22021"));
}

Encoded encode(const BoundValue& b, int position);

bool isList(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QVariantList || v.metaType().id() == QMetaType::QStringList;
}

// A list is bound as one array ("= ANY(:IDS)"): numbers as numeric[], dates
// as timestamp[], anything else as text[]; its type follows the first
// element that is not null (a list without one takes the type the
// statement's context gives it). Elements are quoted in the array's
// own syntax, so no value can end the literal early.
Encoded encodeList(const QVariantList& list, int position)
{
    FieldType elementType = FieldType::Unknown;
    for (const QVariant& v : list)
        if (v.isValid() && !v.isNull()) {
            elementType = typeOfVariant(v);
            break;
        }
    Encoded e;
    switch (elementType) {
    case FieldType::Unknown:
        e.oid = 0; // nothing tells the type: the context does ("= ANY(:IDS)")
        break;
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Float:
    case FieldType::Bcd:
        e.oid = kNumericArray;
        break;
    case FieldType::DateTime:
        e.oid = kTimestampArray;
        break;
    default:
        e.oid = kTextArray;
        break;
    }
    QByteArray text = "{";
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += ',';
        const QVariant& v = list[i];
        if (!v.isValid() || v.isNull()) {
            text += "NULL";
            continue;
        }
        // the element as it would be bound alone, in the array's type
        const FieldType own = typeOfVariant(v);
        FieldType as = FieldType::String;
        if (e.oid == kNumericArray)
            as = isNumericType(own) ? own : FieldType::Float;
        else if (e.oid == kTimestampArray)
            as = FieldType::DateTime;
        const Encoded one = encode({ v, as }, position);
        if (one.null) {
            text += "NULL";
            continue;
        }
        const QByteArray& item = one.text;
        text += '"';
        for (char c : item) {
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    text += '}';
    e.text = text;
    e.null = false;
    return e;
}

Encoded encode(const BoundValue& b, int position)
{
    if (isList(b.value))
        return encodeList(b.value.toList(), position);
    Encoded e;
    FieldType t = b.type != FieldType::Unknown ? b.type : typeOfVariant(b.value);
    const QVariant& v = b.value;
    switch (t) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Float:
    case FieldType::Bcd:
        // numeric converts implicitly to every numeric column and argument type
        e.oid = kNumeric;
        break;
    case FieldType::DateTime:
        e.oid = kTimestamp;
        break;
    case FieldType::Boolean:
        e.oid = kBool;
        break;
    case FieldType::Blob:
        e.oid = kBytea;
        e.binary = true;
        break;
    default:
        e.oid = 0;
        break; // text: the server infers it from the context
    }
    if (!v.isValid() || v.isNull())
        return e;
    switch (t) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64: {
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
            e.text = QByteArray::number(v.toDouble(), 'g', 17);
        else if (v.metaType().id() == QMetaType::QString) {
            e.text = v.toString().trimmed().toUtf8();
            if (e.text.isEmpty())
                return e;
        } else
            e.text = QByteArray::number(v.toLongLong());
        break;
    }
    case FieldType::Float:
    case FieldType::Bcd:
        if (v.metaType().id() == QMetaType::QString) {
            checkText(v.toString(), position);
            e.text = v.toString().trimmed().toUtf8();
            if (e.text.isEmpty())
                return e;
        } else
            e.text = QByteArray::number(v.toDouble(), 'g', 17);
        break;
    case FieldType::DateTime: {
        // A date goes as its 00:00 and a date and time as its own fields,
        // never through the local zone: a day whose clocks jump at midnight
        // has no local 00:00 (startOfDay() would give 01:00, and QDateTime
        // calls the day's 00:00 invalid), yet the row is keyed by that 00:00.
        // A value without a date is null.
        e.text = wallClockText(v.metaType().id() == QMetaType::QDate ? midnight(v.toDate()) : v.toDateTime());
        if (e.text.isEmpty())
            return e;
        break;
    }
    case FieldType::Boolean:
        e.text = v.toBool() ? "t" : "f";
        break;
    case FieldType::Blob:
        e.text = v.toByteArray();
        break;
    default: {
        const QString text = v.toString();
        checkText(text, position);
        e.text = text.toUtf8();
        // Empty text is stored as null, as the suite's database does.
        if (e.text.isEmpty())
            return e;
        break;
    }
    }
    e.null = false;
    return e;
}

// "[host[:port]/]dbname"
void splitDatabase(const QString& database, QString& host, QString& port, QString& dbname)
{
    const int slash = database.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) {
        dbname = database.mid(slash + 1);
        return;
    }
    dbname = database.mid(slash + 1);
    host = database.left(slash);
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = host.mid(colon + 1);
            host = host.left(colon);
        }
    }
}

// Results and datasets hold their rows as many small blocks (a list per
// row, a block per text value), all freed when a dataset closes. The C
// library then hands the top of its heap back to the system at once, and
// the next open takes every page again, a page fault each (costly on a
// virtual machine: most of a thousand-row dataset's open went there, and
// half of a hundred-thousand-row one's). Up to 256 MB freed stays in the
// process for the next open: a dataset of a few hundred thousand rows and
// the result it came from, closed and opened again (a refresh), take their
// pages back without a fault. The process's peak is what it was; only the
// pages it already had are not given back. And since fixing one threshold
// stops the library from adapting the other, blocks below 32 MB (the most
// its own adaptation would reach) come from the heap too.
void keepFreedMemory()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    });
#endif
}

} // namespace

struct Connection::Outgoing {
    int count = 0;
    QVarLengthArray<Oid, 16> types;
    QVarLengthArray<const char*, 16> values;
    QVarLengthArray<int, 16> lengths, formats;
    QByteArray key; // text and parameter types, when it may be kept
    bool kept = false;
};

struct Connection::Ahead {
    quint64 ticket = 0;
    QByteArray text;
    QVector<Encoded> enc;
    Plan plan = Plan::Kept;
    bool onItsWay = false;
    PGresult* res = nullptr;
    Ahead() = default;
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
    ~Ahead() { PQclear(res); }
};

Connection::Connection(QObject* parent)
    : QObject(parent)
{
    keepFreedMemory();
}

Connection::~Connection()
{
    close();
}

void Connection::setParam(const QString& name, const QString& value)
{
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    params_.append({ name, value });
}

void Connection::removeParam(const QString& name)
{
    for (int i = 0; i < params_.size(); ++i)
        if (params_[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            params_.removeAt(i);
            return;
        }
}

bool Connection::hasParam(const QString& name) const
{
    for (const auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Connection::param(const QString& name) const
{
    for (const auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return QString();
}

void Connection::open()
{
    if (isOpen())
        return;
    wantOpen_ = true;
    connectNow();
}

void Connection::connectNow()
{
    ahead_.reset();
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    inTransaction_ = false;
    categories_.clear();
    serverIdentity_.clear();
    forgetPrepared();
    QString host, port, dbname;
    splitDatabase(database_, host, port, dbname);
    const QByteArray bHost = host.toUtf8(), bPort = port.toUtf8(), bDb = dbname.toUtf8(), bUser = user_.toUtf8(),
                     bPass = password_.toUtf8();
    QVector<const char*> keys, values;
    auto add = [&](const char* k, const QByteArray& v) {
        if (!v.isEmpty()) {
            keys << k;
            values << v.constData();
        }
    };
    add("host", bHost);
    add("port", bPort);
    add("dbname", bDb);
    add("user", bUser);
    add("password", bPass);
    keys << "application_name"
         << "client_encoding"
         << "connect_timeout";
    values << "pistagem"
           << "UTF8"
           << "10";
    keys << nullptr;
    values << nullptr;
    PGconn* c = PQconnectdbParams(keys.constData(), values.constData(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        // where libpq looked (the settings', else its defaults and PGHOST)
        const QString where = QString::fromUtf8(PQhost(c) ? PQhost(c) : "") + QLatin1Char(':')
            + QString::fromUtf8(PQport(c) ? PQport(c) : "");
        PQfinish(c);
        wantOpen_ = false;
        // A server that does not answer at all is told in the user's words,
        // with where it was looked for and what to do; a server that
        // answered and refused (login, database) keeps its own words.
        if (PQpingParams(keys.constData(), values.constData(), 0) == PQPING_NO_RESPONSE) {
            msg = QStringLiteral("O banco de dados não responde em %1 (servidor parado ou inacessível).\n%2")
                      .arg(where,
                          unreachableAdvice_.isEmpty()
                              ? QStringLiteral("Inicie o servidor do banco de dados e tente de novo.")
                              : unreachableAdvice_);
        }
        throw DbError(msg.isEmpty() ? QStringLiteral("Não foi possível conectar ao banco de dados.") : msg,
            QStringLiteral("08001"), true);
    }
    PQsetNoticeProcessor(c, silentNotices, nullptr);
    conn_ = c;
    ++connectCount_;
    if (afterConnect_) {
        try {
            afterConnect_(*this);
        } catch (...) {
            PQfinish(conn_);
            conn_ = nullptr;
            wantOpen_ = false;
            throw;
        }
    }
    Q_EMIT connected();
}

void Connection::close()
{
    wantOpen_ = false;
    inTransaction_ = false;
    serverIdentity_.clear();
    forgetPrepared();
    ahead_.reset();
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
}

bool Connection::isOpen() const
{
    return conn_ != nullptr;
}

int Connection::serverProcessId() const
{
    return conn_ ? PQbackendPID(conn_) : 0;
}

QString Connection::serverIdentityExpression()
{
    return QStringLiteral("concat((SELECT system_identifier FROM pg_control_system()), '/', "
                          "(SELECT oid FROM pg_database WHERE datname = current_database()))");
}

QString Connection::serverIdentity()
{
    if (!serverIdentity_.isEmpty() && conn_)
        return serverIdentity_;
    // (a reconnect while this runs clears the cache before the answer comes)
    const auto r = execute(QStringLiteral("SELECT ") + serverIdentityExpression(), {});
    serverIdentity_ = r->value(0, 0).toString();
    return serverIdentity_;
}

namespace {

QHash<const Connection*, StatementRecorder>& recorders()
{
    static QHash<const Connection*, StatementRecorder> r;
    return r;
}

} // namespace

void setStatementRecorder(const Connection& connection, StatementRecorder recorder)
{
    if (recorder)
        recorders().insert(&connection, std::move(recorder));
    else
        recorders().remove(&connection);
}

Connection::Outgoing Connection::outgoing(
    const QString& sql, const QByteArray& text, const QVector<Encoded>& enc, Plan plan)
{
    if (trace_)
        trace_(sql);
    Outgoing o;
    o.count = enc.size();
    o.types.resize(o.count);
    o.values.resize(o.count);
    o.lengths.resize(o.count);
    o.formats.resize(o.count);
    for (int i = 0; i < o.count; ++i) {
        o.types[i] = enc[i].oid;
        o.values[i] = enc[i].null ? nullptr : enc[i].text.constData();
        o.lengths[i] = enc[i].text.size();
        o.formats[i] = enc[i].binary ? 1 : 0;
    }
    // Keyed by the text and the parameters' types: the same text bound with
    // values of other types is another statement to the server. A statement
    // is kept from its second run on: one sent once (built with its values
    // in the text) costs the server nothing to keep.
    if (plan == Plan::Kept && preparedLimit_ > 0 && keepsParsed(text)) {
        o.key.reserve(text.size() + 1 + o.count * int(sizeof(Oid)));
        o.key.append(text).append('\0').append(
            reinterpret_cast<const char*>(o.types.constData()), o.count * sizeof(Oid));
        o.kept = prepared_.contains(o.key) || seenOnce_.remove(o.key);
        if (!o.kept) {
            if (seenOnce_.size() >= 4 * preparedLimit_)
                seenOnce_.clear();
            seenOnce_.insert(o.key);
        }
    }
    if (!recorders().isEmpty()) {
        if (const auto it = recorders().constFind(this); it != recorders().constEnd()) {
            SentStatement s { text, {}, {}, {}, {}, o.kept };
            for (const Encoded& e : enc) {
                s.types << e.oid;
                s.values << e.text;
                s.nulls << e.null;
                s.binary << e.binary;
            }
            it.value()(s);
        }
    }
    return o;
}

PGresult* Connection::run(const QString& sql, const QByteArray& text, const QVector<Encoded>& enc, Plan plan)
{
    Outgoing o = outgoing(sql, text, enc, plan);
    if (o.kept)
        return runPrepared(o.key, text, o);
    PGresult* res = PQexecParams(conn_, text.constData(), o.count, o.types.constData(), o.values.constData(),
        o.lengths.constData(), o.formats.constData(), 0);
    if (undeterminedType(res) && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        // Text sent as "unknown" lets the server read it as whatever the
        // context wants; where nothing in the context says (":p IS NULL"),
        // it is text. The server refused the statement before running it,
        // so sending it again runs it once.
        for (Oid& t : o.types)
            if (t == 0)
                t = kText;
        PQclear(res);
        res = PQexecParams(conn_, text.constData(), o.count, o.types.constData(), o.values.constData(),
            o.lengths.constData(), o.formats.constData(), 0);
    }
    return res;
}

PGresult* Connection::runAfterBegin(
    const QString& begin, const QString& sql, const QByteArray& text, const QVector<Encoded>& enc)
{
    // Seen as one text: what goes out in this round trip.
    const QString both = begin + QStringLiteral("; ") + sql;
    const Outgoing o = outgoing(both, both.toUtf8(), enc, Plan::ForValues);
    // Each statement goes as any other does (the extended protocol), both
    // before the answers are read. Sent as one text of two statements (the
    // simple protocol) they cost no round trip more, yet left the server
    // process that ran them handing about 1 MB of its heap back to the
    // system and faulting it in again, page by page, every few saves
    // (several milliseconds a save at control point 1).
    const QByteArray beginBytes = begin.toUtf8();
    if (!PQenterPipelineMode(conn_))
        return nullptr;
    PGresult* res = nullptr;
    if (PQsendQueryParams(conn_, beginBytes.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)
        && PQsendQueryParams(conn_, text.constData(), o.count, o.types.constData(), o.values.constData(),
            o.lengths.constData(), o.formats.constData(), 0)
        && PQpipelineSync(conn_)) {
        // Each statement's results end with a null; then the pipeline's end.
        // A lost connection answers nothing more.
        int statement = 0;
        while (PQstatus(conn_) != CONNECTION_BAD) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {
                if (++statement > 2)
                    break; // not expected: the end was read already
                continue;
            }
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            // the second statement's rows, or the first failure
            const bool failed = st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK;
            if (!res && (failed || statement == 1))
                res = r;
            else
                PQclear(r);
        }
    }
    PQexitPipelineMode(conn_);
    return res;
}

PGresult* Connection::runPrepared(const QByteArray& key, const QByteArray& text, Outgoing& o)
{
    auto it = prepared_.find(key);
    if (it != prepared_.end()) {
        it->lastUse = ++useClock_;
        PGresult* res = PQexecPrepared(conn_, it->name.constData(), o.count, o.values.constData(),
            o.lengths.constData(), o.formats.constData(), 0);
        const char* where
            = PQresultStatus(res) == PGRES_FATAL_ERROR ? PQresultErrorField(res, PG_DIAG_SOURCE_FUNCTION) : nullptr;
        // Refused before anything ran: the server has no such statement
        // (someone dropped it), or a table it reads changed the statement's
        // result columns.
        const bool gone = where && qstrcmp(where, "FetchPreparedStatement") == 0;
        const bool changed = where && qstrcmp(where, "RevalidateCachedQuery") == 0;
        if (!gone && !changed)
            return res;
        if (changed)
            unused_ << it->name;
        prepared_.erase(it);
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
            return res; // the transaction has failed; its caller decides
        PQclear(res);
    }
    PGresult* failure = nullptr;
    const QByteArray name = preparedName(key, text, o, &failure);
    if (name.isEmpty())
        return failure; // nothing kept: a failed parse leaves no statement behind
    return PQexecPrepared(
        conn_, name.constData(), o.count, o.values.constData(), o.lengths.constData(), o.formats.constData(), 0);
}

QByteArray Connection::preparedName(const QByteArray& key, const QByteArray& text, Outgoing& o, PGresult** failure)
{
    if (const auto it = prepared_.find(key); it != prepared_.end()) {
        it->lastUse = ++useClock_;
        return it->name;
    }
    while (prepared_.size() >= preparedLimit_)
        dropOldest();
    dropUnused();
    const QByteArray name = "pistagem_" + QByteArray::number(++nextName_);
    PGresult* res = PQprepare(conn_, name.constData(), text.constData(), o.count, o.types.constData());
    if (undeterminedType(res) && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        for (Oid& t : o.types)
            if (t == 0)
                t = kText; // as in run()
        PQclear(res);
        res = PQprepare(conn_, name.constData(), text.constData(), o.count, o.types.constData());
    }
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
        *failure = res;
        return QByteArray();
    }
    PQclear(res);
    prepared_.insert(key, { name, ++useClock_ });
    return name;
}

quint64 Connection::sendAhead(const QString& sql, const QVector<BoundValue>& params, Plan plan)
{
    dropAhead();
    if (!conn_ || inTransaction_)
        return 0;
    auto ahead = std::make_unique<Ahead>();
    try {
        checkText(sql, 0);
        ahead->enc.reserve(params.size());
        for (int i = 0; i < params.size(); ++i)
            ahead->enc << encode(params[i], i + 1);
    } catch (const DbError&) {
        return 0; // refused when its taker runs it
    }
    if (brokenWhileIdle()) {
        // nothing of it went out: its taker reconnects, as any statement
        PQfinish(conn_);
        conn_ = nullptr;
        return 0;
    }
    ahead->text = sql.toUtf8();
    ahead->plan = plan;
    Outgoing o = outgoing(sql, ahead->text, ahead->enc, plan);
    int sent = 0;
    if (o.kept) {
        PGresult* failure = nullptr;
        const QByteArray name = preparedName(o.key, ahead->text, o, &failure);
        if (name.isEmpty()) {
            PQclear(failure);
            return 0;
        }
        sent = PQsendQueryPrepared(
            conn_, name.constData(), o.count, o.values.constData(), o.lengths.constData(), o.formats.constData(), 0);
    } else {
        sent = PQsendQueryParams(conn_, ahead->text.constData(), o.count, o.types.constData(), o.values.constData(),
            o.lengths.constData(), o.formats.constData(), 0);
    }
    if (!sent)
        return 0;
    ahead->ticket = ++nextTicket_;
    ahead->onItsWay = true;
    ahead_ = std::move(ahead);
    return ahead_->ticket;
}

void Connection::settleAhead()
{
    if (!ahead_ || !ahead_->onItsWay)
        return;
    ahead_->onItsWay = false;
    if (!conn_) {
        ahead_.reset();
        return;
    }
    while (PGresult* r = PQgetResult(conn_)) {
        if (!ahead_->res)
            ahead_->res = r;
        else
            PQclear(r);
    }
    const ExecStatusType st = PQresultStatus(ahead_->res);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
        ahead_.reset(); // its taker sends it again and meets the failure itself
}

void Connection::dropAhead()
{
    settleAhead();
    ahead_.reset();
}

std::shared_ptr<Result> Connection::takeAhead(
    quint64 ticket, const QString& sql, const QVector<BoundValue>& params, Plan plan)
{
    if (!ahead_ || ticket == 0 || ahead_->ticket != ticket)
        return nullptr;
    bool same = conn_ && ahead_->plan == plan && ahead_->enc.size() == params.size() && ahead_->text == sql.toUtf8();
    for (int i = 0; same && i < params.size(); ++i) {
        const Encoded& a = ahead_->enc[i];
        try {
            const Encoded b = encode(params[i], i + 1);
            same = a.oid == b.oid && a.null == b.null && a.binary == b.binary && a.text == b.text;
        } catch (const DbError&) {
            same = false;
        }
    }
    if (!same) {
        dropAhead();
        return nullptr;
    }
    settleAhead();
    if (!ahead_)
        return nullptr;
    PGresult* res = std::exchange(ahead_->res, nullptr);
    ahead_.reset();
    return std::make_shared<Result>(res, *this);
}

// The least recently run statement leaves the cache (a linear look: the
// cache is small and this runs only when it is full).
void Connection::dropOldest()
{
    auto oldest = prepared_.begin();
    for (auto i = prepared_.begin(); i != prepared_.end(); ++i)
        if (i->lastUse < oldest->lastUse)
            oldest = i;
    unused_ << oldest->name;
    prepared_.erase(oldest);
}

// Statements the server no longer needs to keep go in one round trip, only
// while the session is idle: inside a transaction a failure would fail it.
void Connection::dropUnused()
{
    settleAhead();
    if (unused_.isEmpty() || !conn_ || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    QByteArray sql;
    for (const QByteArray& name : std::as_const(unused_))
        sql += "DEALLOCATE " + name + ";";
    PQclear(PQexec(conn_, sql.constData()));
    unused_.clear();
}

void Connection::forgetPrepared()
{
    prepared_.clear();
    seenOnce_.clear();
    unused_.clear();
}

void Connection::setPreparedLimit(int limit)
{
    preparedLimit_ = qMax(0, limit);
    while (prepared_.size() > preparedLimit_)
        dropOldest();
    if (preparedLimit_ == 0)
        seenOnce_.clear();
    dropUnused();
}

bool Connection::brokenWhileIdle()
{
    if (PQstatus(conn_) != CONNECTION_OK)
        return true;
    // An idle session has nothing to say; bytes waiting on the socket are
    // a notice, or the server's farewell before it closed the connection
    // (the end of the stream then follows).
    const int fd = PQsocket(conn_);
    for (int round = 0; round < 8; ++round) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 0) <= 0)
            return false;
        if (!PQconsumeInput(conn_))
            return true;
        while (PGnotify* n = PQnotifies(conn_))
            PQfreemem(n);
        if (PQstatus(conn_) != CONNECTION_OK)
            return true;
    }
    return false;
}

std::shared_ptr<Result> Connection::execute(const QString& sql, const QVector<BoundValue>& params, Plan plan)
{
    return send(sql, params, plan, {});
}

std::shared_ptr<Result> Connection::send(
    const QString& sql, const QVector<BoundValue>& params, Plan plan, const QString& begin)
{
    checkText(sql, 0);
    QVector<Encoded> enc;
    enc.reserve(params.size());
    for (int i = 0; i < params.size(); ++i)
        enc << encode(params[i], i + 1);
    const QByteArray text = sql.toUtf8();
    settleAhead(); // one statement on its way at a time

    if (conn_ && brokenWhileIdle()) {
        // Found broken before the statement went out: nothing of it ran.
        const QString msg = errorText(nullptr, conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        if (inTransaction_) {
            inTransaction_ = false;
            throw DbError(
                QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita: ") + msg,
                QStringLiteral("08006"), true);
        }
    }
    if (!conn_)
        connectNow(); // a closed connection opens itself, failing with its own error
    PGresult* res = begin.isEmpty() ? run(sql, text, enc, plan) : runAfterBegin(begin, sql, text, enc);
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        QString msg = errorText(res, conn_);
        QString state = sqlStateOf(res);
        const bool lost = PQstatus(conn_) == CONNECTION_BAD;
        PQclear(res);
        if (lost) {
            PQfinish(conn_);
            conn_ = nullptr;
            // The statement went out and the connection died before its
            // answer: it may have run, in part or whole. It is never sent
            // again; the caller learns that its outcome is unknown.
            if (inTransaction_ && sql == QLatin1String(kCommit)) {
                // The server may have carried the COMMIT out (a commit
                // waiting for a standby's answer is already made here)
                // before the answer was lost: the caller must find out.
                inTransaction_ = false;
                msg = QStringLiteral("A conexão com o banco de dados foi perdida durante o COMMIT; não se sabe se a "
                                     "transação foi gravada: ")
                    + msg;
                state = QStringLiteral("08007");
            } else if (inTransaction_ || !begin.isEmpty()) {
                // (a BEGIN sent with the statement: the transaction it opened
                // never reached its COMMIT)
                inTransaction_ = false;
                msg = QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita: ") + msg;
                if (state.isEmpty())
                    state = QStringLiteral("08006");
            } else {
                msg = QStringLiteral("A conexão com o banco de dados foi perdida durante o comando; não se sabe se "
                                     "ele foi executado: ")
                    + msg;
                state = QStringLiteral("08007");
            }
        }
        throw DbError(msg, state, lost);
    }
    return std::make_shared<Result>(res, *this);
}

void Connection::executeDirect(const QString& sql)
{
    execute(sql, {});
}

namespace {

QString beginText(Connection::Isolation isolation)
{
    return isolation == Connection::Isolation::Serializable ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")
                                                            : QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

} // namespace

void Connection::startTransaction(Isolation isolation)
{
    if (inTransaction_)
        throw DbError(QStringLiteral("Já existe uma transação ativa."));
    dropAhead();
    execute(beginText(isolation), {});
    inTransaction_ = true;
}

std::shared_ptr<Result> Connection::startTransaction(
    Isolation isolation, const QString& first, const QVector<BoundValue>& params)
{
    if (inTransaction_)
        throw DbError(QStringLiteral("Já existe uma transação ativa."));
    dropAhead();
    std::shared_ptr<Result> rows;
    try {
        rows = send(first, params, Plan::ForValues, beginText(isolation));
    } catch (const DbError&) {
        // BEGIN ran and the statement failed: the transaction it opened is
        // undone here (a lost connection has undone it already).
        if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
    inTransaction_ = true;
    return rows;
}

void Connection::commit()
{
    if (!inTransaction_)
        return;
    dropAhead();
    // Still in the transaction while COMMIT is sent: a connection lost now
    // must fail the commit, not be reopened to send COMMIT to a new session
    // that has nothing to commit. Found lost before COMMIT went out, the
    // transaction was undone (08006); lost after, its outcome is not known
    // (08007).
    try {
        execute(QLatin1String(kCommit), {});
    } catch (...) {
        inTransaction_ = false;
        throw;
    }
    inTransaction_ = false;
}

void Connection::rollback()
{
    if (!inTransaction_)
        return;
    dropAhead();
    inTransaction_ = false;
    if (conn_ && PQstatus(conn_) == CONNECTION_OK)
        execute(QStringLiteral("ROLLBACK"), {});
}

char Connection::typeCategory(unsigned int oid)
{
    auto it = categories_.constFind(oid);
    if (it != categories_.constEnd())
        return *it;
    char cat = 'U';
    settleAhead();
    if (conn_) {
        const QByteArray q
            = "SELECT t.typcategory, t.typbasetype FROM pg_catalog.pg_type t WHERE t.oid = " + QByteArray::number(oid);
        PGresult* r = PQexec(conn_, q.constData());
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
            cat = PQgetvalue(r, 0, 0)[0];
        PQclear(r);
    }
    categories_.insert(oid, cat);
    return cat;
}

FieldDef Connection::describeColumn(const QString& name, unsigned int oid, int typmod)
{
    FieldDef f;
    f.name = name;
    f.oid = oid;
    switch (oid) {
    case kBool:
        f.type = FieldType::Boolean;
        break;
    case kBytea:
        f.type = FieldType::Blob;
        break;
    case kInt2:
        f.type = FieldType::Int16;
        break;
    case kInt4:
        f.type = FieldType::Int32;
        break;
    case kInt8:
        f.type = FieldType::Int64;
        break;
    case kOid:
        f.type = FieldType::Int64;
        break;
    case kFloat4:
    case kFloat8:
        f.type = FieldType::Float;
        break;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        f.type = FieldType::DateTime;
        break;
    case kNumeric:
        if (typmod >= 4) {
            f.precision = ((typmod - 4) >> 16) & 0xffff;
            f.scale = (typmod - 4) & 0xffff;
        }
        if (f.scale > 0)
            f.type = FieldType::Float;
        else if (f.precision >= 1 && f.precision <= 2)
            f.type = FieldType::Int8;
        else if (f.precision >= 3 && f.precision <= 4)
            f.type = FieldType::Int16;
        else if (f.precision >= 5 && f.precision <= 8)
            f.type = FieldType::Int32;
        else
            f.type = FieldType::Bcd;
        break;
    case kText:
    case kBpchar:
    case kVarchar:
    case kName:
    case kChar:
        f.type = FieldType::String;
        if ((oid == kVarchar || oid == kBpchar) && typmod >= 4)
            f.size = typmod - 4;
        break;
    default: {
        const char cat = typeCategory(oid);
        if (cat == 'N')
            f.type = FieldType::Bcd;
        else if (cat == 'D')
            f.type = FieldType::DateTime;
        else if (cat == 'B')
            f.type = FieldType::Boolean;
        else
            f.type = FieldType::String; // orafce's varchar2, enums, json, ...
        if (cat == 'S' && typmod >= 4)
            f.size = typmod - 4;
        break;
    }
    }
    return f;
}

} // namespace pistagem::db
