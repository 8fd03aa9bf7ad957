#include "platform/db/SqlText.h"

namespace pistagem::db {
namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}
} // namespace

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql out;
    QString& t = out.text;
    t.reserve(sql.size() + 8);
    const int n = sql.size();
    int i = 0;
    auto copyUntil = [&](int end) {
        t += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            const bool escaped = i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'));
            while (j < n) {
                if (escaped && sql[j] == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j + 1, n));
        } else if (c == QLatin1Char('"')) {
            int j = sql.indexOf(QLatin1Char('"'), i + 1);
            copyUntil(j < 0 ? n : j + 1);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1]))) {
            // dollar quoting: $tag$ ... $tag$
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')) && !sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                int end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            } else {
                copyUntil(i + 1);
            }
        } else if (c == QLatin1Char(':')) {
            if (next == QLatin1Char(':')) {
                copyUntil(i + 2);
                continue;
            }
            if (next == QLatin1Char('=')) {
                copyUntil(i + 2);
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j == i + 1) {
                copyUntil(i + 1);
                continue;
            }
            const QString name = sql.mid(i + 1, j - i - 1);
            int index = -1;
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            if (index < 0) {
                out.names << name;
                index = out.names.size() - 1;
            }
            t += QLatin1Char('$') + QString::number(index + 1);
            i = j;
        } else {
            t += c;
            ++i;
        }
    }
    return out;
}

} // namespace pistagem::db

namespace pistagem::db {

QString quotedIdentifier(const QString& name, int maxParts)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > maxParts)
        return QString();
    QStringList out;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 63)
            return QString();
        for (int i = 0; i < part.size(); ++i) {
            const QChar c = part.at(i);
            const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!(letter || (i > 0 && (digit || c == QLatin1Char('$') || c == QLatin1Char('#')))))
                return QString();
        }
        out << QLatin1Char('"') + part.toLower() + QLatin1Char('"');
    }
    return out.join(QLatin1Char('.'));
}

} // namespace pistagem::db
