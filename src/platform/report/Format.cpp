#include "platform/report/Format.h"

#include "platform/base/Locale.h"

#include <QStringList>
#include <cmath>

namespace pistagem::report {
namespace {

// Splits a number mask into its sections, keeping quoted text whole.
QStringList sections(const QString& mask)
{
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

bool isDigitPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

QString applySection(const QString& sec, double absValue, const QLocale& locale)
{
    // Prefix literals, the number pattern, suffix literals.
    QString prefix, suffix;
    int first = -1, last = -1;
    {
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
            if (isDigitPlaceholder(c) || ((c == QLatin1Char('.') || c == QLatin1Char(',')) && first >= 0)) {
                if (first < 0)
                    first = i;
                last = i;
            } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && first < 0) {
                // a separator before the first digit still belongs to the number
                first = i;
                last = i;
            }
        }
    }
    auto literal = [](const QString& s) {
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
    };
    if (first < 0)
        return literal(sec);
    prefix = literal(sec.left(first));
    suffix = literal(sec.mid(last + 1));
    const QString pat = sec.mid(first, last - first + 1);

    const int dot = pat.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pat : pat.left(dot);
    const QString decPart = dot < 0 ? QString() : pat.mid(dot + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = intPart.count(QLatin1Char('0'));
    const int minDec = decPart.count(QLatin1Char('0'));
    const int maxDec = minDec + decPart.count(QLatin1Char('#'));

    QString digits = QString::number(absValue, 'f', maxDec);
    QString ip = digits, dp;
    if (const int d = digits.indexOf(QLatin1Char('.')); d >= 0) {
        ip = digits.left(d);
        dp = digits.mid(d + 1);
    }
    while (dp.size() > minDec && dp.endsWith(QLatin1Char('0')))
        dp.chop(1);
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (thousands) {
        const QString sep = locale.groupSeparator();
        for (int i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, sep);
    }
    QString out = prefix + ip;
    if (!dp.isEmpty())
        out += locale.decimalPoint() + dp;
    return out + suffix;
}

} // namespace

QString formatFloat(const QString& mask, double value, const QLocale& locale)
{
    if (mask.isEmpty()) {
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(value, 'g', 15);
    }
    const QStringList secs = sections(mask);
    if (value == 0 && secs.size() >= 3 && !secs[2].isEmpty())
        return applySection(secs[2], 0, locale);
    if (value < 0 && secs.size() >= 2 && !secs[1].isEmpty())
        return applySection(secs[1], -value, locale);
    QString out = applySection(secs[0], std::fabs(value), locale);
    if (value < 0) {
        // a negative value that rounds to zero shows no sign
        bool nonzero = false;
        for (QChar c : out)
            if (c.isDigit() && c != QLatin1Char('0'))
                nonzero = true;
        if (nonzero)
            out.prepend(QLatin1Char('-'));
    }
    return out;
}

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    if (mask.isEmpty())
        return displayText(value);
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    const int n = mask.size();
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && mask[i + run].toLower() == lc)
            ++run;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = mask.indexOf(c, i + 1);
            out += mask.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (lc == QLatin1Char('d')) {
            if (run >= 4)
                out += QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(d.dayOfWeek());
            else if (run == 3)
                out += QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(d.day()) : QString::number(d.day());
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            if (lastWasHour && run <= 2)
                out += run == 2 ? two(t.minute()) : QString::number(t.minute());
            else if (run >= 4)
                out += QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month());
            else if (run == 3)
                out += QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(d.month()) : QString::number(d.month());
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            lastWasHour = false;
        } else if (lc == QLatin1Char('z')) {
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            lastWasHour = false;
        } else {
            // separators and other characters stand as they are
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero, const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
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
        if (mask.isEmpty() && type != QMetaType::Double && type != QMetaType::Float)
            return QString::number(value.toLongLong());
        return formatFloat(mask, v, locale);
    }
    case QMetaType::QDateTime:
        return mask.isEmpty() ? displayText(value) : formatDateTime(mask, value.toDateTime());
    case QMetaType::QDate:
        return mask.isEmpty() ? displayText(value) : formatDateTime(mask, value.toDate().startOfDay());
    default: {
        const QString s = displayText(value);
        if (blankWhenZero && s.trimmed() == QLatin1String("0"))
            return QString();
        return s;
    }
    }
}

} // namespace pistagem::report
