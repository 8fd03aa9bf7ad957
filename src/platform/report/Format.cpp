/*
 * Formats numbers and dates for reports from masks. A number mask is split on semicolons outside
 * quotes into sections for positive, negative and zero values. Each section is compiled once into
 * a Section and cached per thread, and applySection then writes the digits itself using the
 * locale's separators. Date masks are compiled per thread into DateParts in the same way and
 * rendered with Brazilian Portuguese day and month names. formatValue chooses between the two by
 * the variant's type.
 */
#include "platform/report/Format.h"

#include "platform/base/Dates.h"
#include "platform/base/Locale.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace pistagem::report {
namespace {

// Splits a number mask into its sections, keeping quoted text whole.
QStringList sections(const QString& mask)
{
    // Quote characters stay inside each section, so compileSection can still tell quoted text from
    // placeholders.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Compiled form of one number section: the text before the first placeholder and after the last,
// plus the digit counts the placeholders ask for.
struct Section {
    bool hasNumber = false;
    QString literal; // the whole section when it has no digits
    QString prefix, suffix;
    bool thousands = false;
    int minInt = 0, minDec = 0, maxDec = 0;
};

QString stripQuotes(const QString& s)
{
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

Section compileSection(const QString& sec)
{
    Section out;
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (isDigitPlaceholder(c) || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section with no 0, #, dot or comma outside quotes prints as its literal text, quotes
    // removed.
    if (first < 0) {
        out.literal = stripQuotes(sec);
        return out;
    }
    out.hasNumber = true;
    out.prefix = stripQuotes(sec.left(first));
    out.suffix = stripQuotes(sec.mid(last + 1));
    const QString pat = sec.mid(first, last - first + 1);
    const int dot = pat.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pat : pat.left(dot);
    const QString decPart = dot < 0 ? QString() : pat.mid(dot + 1);
    // For #,##0.00 this gives thousands on, minInt 1, minDec 2 and maxDec 2; for 0.0# it gives
    // minInt 1, minDec 1 and maxDec 2.
    out.thousands = intPart.contains(QLatin1Char(','));
    out.minInt = intPart.count(QLatin1Char('0'));
    out.minDec = decPart.count(QLatin1Char('0'));
    out.maxDec = out.minDec + decPart.count(QLatin1Char('#'));
    return out;
}

const QVector<Section>& compiled(const QString& mask)
{
    // reports apply a handful of masks to every row
    thread_local QHash<QString, QVector<Section>> cache;
    auto it = cache.constFind(mask);
    if (it != cache.constEnd())
        return *it;
    QVector<Section> secs;
    for (const QString& s : sections(mask))
        secs << compileSection(s);
    return *cache.insert(mask, secs);
}

QString applySection(const Section& sec, double absValue, const QLocale& locale)
{
    if (!sec.hasNumber)
        return sec.literal;
    char buf[352];
    int len = 0;
    static constexpr double kPow10[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9 };
    // The integer path needs value times 10^maxDec below 1e15, where a double still holds every
    // integer exactly; larger values or more than nine decimals go through printf.
    if (sec.maxDec <= 9 && absValue < 1e15 / kPow10[sec.maxDec]) {
        // fixed point by integers; halves round away from zero
        unsigned long long n = static_cast<unsigned long long>(std::llround(absValue * kPow10[sec.maxDec]));
        char rev[32];
        int r = 0;
        // Digits come out in reverse, and the loop runs until there are more than maxDec of them,
        // so at least one integer digit exists: 0.05 at two decimals gives n 5 and reversed digits
        // 5, 0, 0, printed as 0.05.
        do {
            rev[r++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0 || r <= sec.maxDec);
        for (int i = r - 1; i >= 0; --i) {
            // The dot goes before the digit at reverse index maxDec-1: 3.14159 at two decimals
            // rounds to 314 and prints as 3.14, and with maxDec 0 no dot is written.
            if (i == sec.maxDec - 1)
                buf[len++] = '.';
            buf[len++] = rev[i];
        }
        buf[len] = 0;
    } else {
        len = std::snprintf(buf, sizeof buf, "%.*f", sec.maxDec, absValue);
        // When printf fails or fills the buffer, Qt's fixed formatting is returned directly,
        // without the mask's prefix, suffix or grouping.
        if (len <= 0 || len >= int(sizeof buf))
            return QString::number(absValue, 'f', sec.maxDec);
    }
    const char* dot = static_cast<const char*>(std::memchr(buf, '.', size_t(len)));
    int intLen = dot ? int(dot - buf) : len;
    const char* dec = dot ? dot + 1 : buf + len;
    int decLen = dot ? len - intLen - 1 : 0;
    // Trailing zeros are dropped down to minDec, so 0.0# shows 2.5 as 2.5 and 2 as 2.0.
    while (decLen > sec.minDec && dec[decLen - 1] == '0')
        --decLen;
    const char* digits = buf;
    // With no 0 before the point, a lone zero integer digit is dropped, so #.00 shows 0.5 as .50.
    if (intLen == 1 && buf[0] == '0' && sec.minInt == 0)
        intLen = 0;
    const QString sep = sec.thousands ? locale.groupSeparator() : QString();
    QString out;
    out.reserve(sec.prefix.size() + qMax(intLen, sec.minInt) * 2 + decLen + 2 + sec.suffix.size());
    out += sec.prefix;
    // Integer digits are padded with zeros up to minInt. A separator goes before each digit whose
    // position from the right is a multiple of three, so 1234567 under #,##0 gives 1,234,567 where
    // the group separator is a comma.
    const int pad = qMax(0, sec.minInt - intLen);
    const int total = pad + intLen;
    for (int i = 0; i < total; ++i) {
        if (sec.thousands && i > 0 && (total - i) % 3 == 0)
            out += sep;
        out += QLatin1Char(i < pad ? '0' : digits[i - pad]);
    }
    if (decLen > 0) {
        out += locale.decimalPoint();
        out += QLatin1String(dec, decLen);
    }
    out += sec.suffix;
    return out;
}

} // namespace

QString formatFloat(const QString& mask, double value, const QLocale& locale)
{
    // Without a mask the value shows up to 15 significant digits and no grouping.
    if (mask.isEmpty()) {
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(value, 'g', 15);
    }
    const QVector<Section>& secs = compiled(mask);
    // A section counts as used when it has placeholders or literal text, so an empty one, as in
    // 0;;zero, leaves negatives to the first section.
    auto used = [](const Section& s) { return s.hasNumber || !s.literal.isEmpty(); };
    if (value == 0 && secs.size() >= 3 && used(secs[2]))
        return applySection(secs[2], 0, locale);
    // The negative section gets the absolute value and adds no sign itself; any sign must come
    // from its own text.
    if (value < 0 && secs.size() >= 2 && used(secs[1]))
        return applySection(secs[1], -value, locale);
    QString out = applySection(secs[0], std::fabs(value), locale);
    if (value < 0) {
        // a negative value that rounds to zero shows no sign
        bool nonzero = false;
        // Every character of the result is checked, so -0.001 under 0.00 gives 0.00 with no sign.
        for (QChar c : out)
            if (c.isDigit() && c != QLatin1Char('0'))
                nonzero = true;
        if (nonzero)
            out.prepend(QLatin1Char('-'));
    }
    return out;
}

namespace {

// A date mask read once into its parts: a field letter with its run
// length, or literal text.
struct DatePart {
    char field = 0; // d, m (month), n (minute), y, h, s, z; 0 = literal
    int run = 0;
    QString literal;
};

QVector<DatePart> compileDateMask(const QString& mask)
{
    QVector<DatePart> out;
    // lastWasHour is left alone by literal parts, so the mm in hh:mm reads as minutes, while any
    // other field clears it.
    bool lastWasHour = false;
    const int n = mask.size();
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        int run = 1;
        // Runs are counted without regard to case, so Dd is one run of two.
        while (i + run < n && mask[i + run].toLower() == lc)
            ++run;
        // Text up to the matching quote, or to the end when none follows, is copied as one literal
        // without its quotes.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = mask.indexOf(c, i + 1);
            out.append({ 0, 0, mask.mid(i + 1, (end < 0 ? n : end) - i - 1) });
            i = end < 0 ? n : end + 1;
            continue;
        }
        const char l = lc.toLatin1();
        // An m run of one or two right after an hour means minutes; mmm and longer still mean the
        // month.
        if (l == 'm' && lastWasHour && run <= 2) {
            out.append({ 'n', run, {} });
            lastWasHour = false;
        } else if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'z') {
            out.append({ l, run, {} });
            lastWasHour = l == 'h';
        } else {
            out.append({ 0, 0, QString(run, c) });
        }
        i += run;
    }
    return out;
}

void appendTwo(QString& out, int v)
{
    // Only the last two digits of v are written, zero-padded.
    out += QLatin1Char(char('0' + (v / 10) % 10));
    out += QLatin1Char(char('0' + v % 10));
}

} // namespace

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    if (mask.isEmpty())
        return displayText(value);
    thread_local QHash<QString, QVector<DatePart>> cache;
    auto it = cache.constFind(mask);
    if (it == cache.constEnd())
        it = cache.insert(mask, compileDateMask(mask));
    int year = 0, month = 0, day = 0;
    value.date().getDate(&year, &month, &day);
    const QTime t = value.time();
    // Day and month names always come from this fixed Brazilian Portuguese locale.
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    out.reserve(mask.size() + 8);
    for (const DatePart& p : *it) {
        switch (p.field) {
        case 0:
            out += p.literal;
            break;
        case 'd':
            // dddd and longer give the full weekday name, ddd the short one, dd the day
            // zero-padded and d the plain day; months follow the same scheme below.
            if (p.run >= 4)
                out += br.dayName(value.date().dayOfWeek());
            else if (p.run == 3)
                out += br.dayName(value.date().dayOfWeek(), QLocale::ShortFormat);
            else if (p.run == 2)
                appendTwo(out, day);
            else
                out += QString::number(day);
            break;
        case 'm':
            if (p.run >= 4)
                out += br.monthName(month);
            else if (p.run == 3)
                out += br.monthName(month, QLocale::ShortFormat);
            else if (p.run == 2)
                appendTwo(out, month);
            else
                out += QString::number(month);
            break;
        case 'y':
            // y and yy both give year%100 as two digits; longer runs give the full year.
            if (p.run <= 2)
                appendTwo(out, year % 100);
            else
                out += QString::number(year);
            break;
        case 'h':
            // hh, nn or mm-as-minutes and ss pad to two digits, while a single letter prints the
            // plain number: hour 9 and minute 7 under hh:mm give 09:07.
            p.run >= 2 ? appendTwo(out, t.hour()) : void(out += QString::number(t.hour()));
            break;
        case 'n':
            p.run >= 2 ? appendTwo(out, t.minute()) : void(out += QString::number(t.minute()));
            break;
        case 's':
            p.run >= 2 ? appendTwo(out, t.second()) : void(out += QString::number(t.second()));
            break;
        case 'z':
            // zzz pads milliseconds to three digits; z or zz prints the plain number.
            out += p.run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            break;
        }
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero, const QLocale& locale)
{
    // Invalid or null values print as nothing, whatever the mask.
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    if (type == QMetaType::QString) {
        QString s = value.toString();
        // Texts are shown as they are and ignore the mask; only blankWhenZero can hide a text that
        // reads 0.
        if (blankWhenZero && s.trimmed() == QLatin1String("0"))
            return QString();
        return s;
    }
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Char: // 8-bit integers: numeric(1-2) columns
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: {
        const double v = value.toDouble();
        if (blankWhenZero && v == 0)
            return QString();
        // Integer types with no mask print all their digits, with no locale grouping and without
        // formatFloat's 15-digit limit.
        if (mask.isEmpty() && type != QMetaType::Double && type != QMetaType::Float)
            return QString::number(value.toLongLong());
        return formatFloat(mask, v, locale);
    }
    case QMetaType::QDateTime:
        return mask.isEmpty() ? displayText(value) : formatDateTime(mask, value.toDateTime());
    case QMetaType::QDate:
        return mask.isEmpty() ? displayText(value) : formatDateTime(mask, midnight(value.toDate()));
    default: {
        // Other types, booleans among them, print their displayText, which is still blanked when
        // it reads 0.
        const QString s = displayText(value);
        if (blankWhenZero && s.trimmed() == QLatin1String("0"))
            return QString();
        return s;
    }
    }
}

} // namespace pistagem::report
