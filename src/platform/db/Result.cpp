#include "platform/db/Result.h"

#include "platform/base/Clock.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QSet>
#include <QStringDecoder>
#include <array>
#include <charconv>
#include <libpq-fe.h>
#include <limits>

namespace pistagem::db {
namespace {

// The suite's database reports unquoted names in upper case; keep that
// habit so captions and keys read the same. A name written in mixed case
// (a quoted alias) is kept as written.
QString columnName(const char* raw)
{
    QString n = QString::fromUtf8(raw);
    if (n == n.toLower())
        n = n.toUpper();
    return n;
}

// A wall-clock date and time of the local zone as a QDateTime. Making one
// asks the C library for the zone's offset at that moment; the answer for
// a given wall time does not change while the process runs, so recent ones
// are kept (dates repeat: a day's rows, a page shown again).
QDateTime localDateTime(QDate d, QTime t)
{
    struct Slot {
        qint64 day = std::numeric_limits<qint64>::min();
        int msecs = -1;
        QDateTime value;
    };
    static thread_local std::array<Slot, 512> recent;
    const qint64 day = d.toJulianDay();
    const int msecs = t.msecsSinceStartOfDay();
    Slot& slot = recent[static_cast<size_t>((day * 1021 + msecs / 1000 * 7 + msecs % 1000) & 511)];
    if (slot.day != day || slot.msecs != msecs) {
        Clock::pinLocalTimeZone(); // and no zone file read for the ones made
        slot.value = QDateTime(d, t);
        slot.day = day;
        slot.msecs = msecs;
    }
    return slot.value;
}

QDateTime parseTimestamp(const char* s, int len)
{
    // "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+TZ]"
    auto num = [&](int pos, int n) {
        int v = 0;
        for (int i = 0; i < n && pos + i < len; ++i)
            v = v * 10 + (s[pos + i] - '0');
        return v;
    };
    if (len < 10)
        return QDateTime();
    QDate d(num(0, 4), num(5, 2), num(8, 2));
    QTime t(0, 0);
    int pos = 10;
    if (len >= 19 && (s[10] == ' ' || s[10] == 'T')) {
        int msec = 0;
        pos = 19;
        if (len > 19 && s[19] == '.') {
            int digits = 0;
            pos = 20;
            while (pos < len && s[pos] >= '0' && s[pos] <= '9') {
                if (digits < 3)
                    msec = msec * 10 + (s[pos] - '0');
                ++digits;
                ++pos;
            }
            while (digits < 3) {
                msec *= 10;
                ++digits;
            }
        }
        t = QTime(num(11, 2), num(14, 2), num(17, 2), msec);
    }
    if (pos < len && (s[pos] == '+' || s[pos] == '-')) {
        // with a zone: convert to the local time of the process
        const int sign = s[pos] == '-' ? -1 : 1;
        int offset = num(pos + 1, 2) * 3600;
        if (pos + 5 < len + 1 && pos + 3 < len && s[pos + 3] == ':')
            offset += num(pos + 4, 2) * 60;
        return QDateTime(d, t, Qt::OffsetFromUTC, sign * offset).toLocalTime();
    }
    if (!d.isValid() || !t.isValid())
        return QDateTime(d, t);
    return localDateTime(d, t);
}

// A number in the server's text form, read whole by the standard library's
// exact and locale-free reader (most values, and the cheapest way); any
// other text (a sign or blanks the server never writes, a fraction in an
// integer column) is read as Qt reads it, which is what such text always
// gave.
template <typename T> T readNumber(const char* s, int len, T (*qtRead)(const QByteArray&))
{
    T v {};
    const auto [end, error] = std::from_chars(s, s + len, v);
    if (error == std::errc() && end == s + len)
        return v;
    return qtRead(QByteArray::fromRawData(s, len));
}

int readInt(const char* s, int len)
{
    return readNumber<int>(s, len, [](const QByteArray& b) { return b.toInt(); });
}

} // namespace

QVariant convertText(const char* s, int len, const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Int8:
        return QVariant::fromValue<qint8>(static_cast<qint8>(readInt(s, len)));
    case FieldType::Int16:
        return QVariant::fromValue<qint16>(static_cast<qint16>(readInt(s, len)));
    case FieldType::Int32:
        return QVariant(readInt(s, len));
    case FieldType::Int64:
        return QVariant(readNumber<qlonglong>(s, len, [](const QByteArray& b) { return b.toLongLong(); }));
    case FieldType::Float:
    case FieldType::Bcd:
        return QVariant(readNumber<double>(s, len, [](const QByteArray& b) { return b.toDouble(); }));
    case FieldType::Boolean:
        return QVariant(len > 0 && (s[0] == 't' || s[0] == 'T' || s[0] == '1'));
    case FieldType::DateTime:
        return QVariant(parseTimestamp(s, len));
    case FieldType::Blob: {
        size_t out = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &out);
        QByteArray b(reinterpret_cast<const char*>(bytes), static_cast<int>(out));
        PQfreemem(bytes);
        return QVariant(b);
    }
    default:
        // A leading U+FEFF is part of the stored text, not a byte order mark
        // to drop (the plain UTF-8 decoder drops it).
        if (len >= 3 && s[0] == '\xEF' && s[1] == '\xBB' && s[2] == '\xBF') {
            QStringDecoder keepBom(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            return QVariant(QString(keepBom(QByteArrayView(s, len))));
        }
        return QVariant(QString::fromUtf8(s, len));
    }
}

Result::Result(PGresult* res, Connection& conn)
    : res_(res)
{
    rows_ = PQntuples(res);
    const char* tuples = PQcmdTuples(res);
    affected_ = tuples && *tuples ? atoi(tuples) : 0;
    const int n = PQnfields(res);
    fields_.reserve(n);
    QSet<QString> used;
    for (int i = 0; i < n; ++i) {
        QString name = columnName(PQfname(res, i));
        if (used.contains(name.toUpper())) {
            // Duplicate names: X1, then X1_1, X1_2, ...
            int k = 1;
            while (used.contains(QStringLiteral("%1_%2").arg(name).arg(k).toUpper()))
                ++k;
            name = QStringLiteral("%1_%2").arg(name).arg(k);
        }
        used.insert(name.toUpper());
        FieldDef f = conn.describeColumn(name, PQftype(res, i), PQfmod(res, i));
        f.sourceName = QString::fromUtf8(PQfname(res, i));
        f.tableOid = PQftable(res, i);
        f.tableColumn = PQftablecol(res, i);
        fields_.append(f);
    }
}

Result::~Result()
{
    PQclear(res_);
}

int Result::indexOf(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Result::isNull(int row, int column) const
{
    return PQgetisnull(res_, row, column);
}

QByteArrayView Result::text(int row, int column) const
{
    if (PQgetisnull(res_, row, column))
        return QByteArrayView();
    return QByteArrayView(PQgetvalue(res_, row, column), PQgetlength(res_, row, column));
}

QVariant Result::value(int row, int column) const
{
    if (PQgetisnull(res_, row, column))
        return QVariant();
    return convertText(PQgetvalue(res_, row, column), PQgetlength(res_, row, column), fields_[column]);
}

} // namespace pistagem::db
