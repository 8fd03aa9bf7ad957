/*
 * Rewrites SQL text for libpq in one pass over its characters. String literals, quoted
 * identifiers, comments and dollar-quoted bodies are copied whole, using the helpers that find
 * where each ends, and every ':name' outside them becomes a '$n' placeholder numbered by the
 * name's first appearance. Separately, quotedIdentifier checks a name that may be qualified and
 * returns it folded and quoted, or an empty string. The identifier helpers follow the server's
 * lexical classes, and isNameChar sets the wider class read after a colon.
 */
#include "platform/db/SqlText.h"

namespace pistagem::db {
namespace {

// Unlike the identifier classes below, this takes Unicode digits and '#', and a digit may come
// first, so ':1' and ':a#b' are names.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// The server's identifier characters: letters (any character above ASCII
// counts as one), digits, '_' and '$'.
bool isIdentStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('$');
}

// The end (one past) of the string literal opening at i; `escapes`: an
// E'...' string, where a backslash escapes the next character.
int endOfString(const QString& sql, int i, bool escapes)
{
    // An unterminated literal runs to the end of the text, so nothing after its quote is
    // rewritten. A doubled quote is content, so 'it''s' ends after the last quote; with escapes, a
    // backslash and the character after it are passed over together.
    const int n = sql.size();
    int j = i + 1;
    while (j < n) {
        if (escapes && sql[j] == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (sql[j] == QLatin1Char('\'')) {
            if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

// The end of the block comment opening at i; block comments nest.
int endOfBlockComment(const QString& sql, int i)
{
    const int n = sql.size();
    int depth = 0;
    int j = i;
    while (j < n) {
        if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
            ++depth;
            j += 2;
        } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
            j += 2;
            if (--depth == 0)
                return j;
        } else {
            ++j;
        }
    }
    return n;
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
            // E'..' only where the E starts a token: the E of ELSE'..' does not
            const bool escapes = i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                && (i == 1 || !isIdentChar(sql[i - 2]));
            copyUntil(endOfString(sql, i, escapes));
        } else if (c == QLatin1Char('"')) {
            // For a doubled quote inside a quoted identifier, this scan ends at the first quote
            // and the second opens a new scan, so every character is still copied unchanged.
            int j = sql.indexOf(QLatin1Char('"'), i + 1);
            copyUntil(j < 0 ? n : j + 1);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            copyUntil(endOfBlockComment(sql, i));
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql[i - 1]))) {
            // dollar quoting: $tag$ ... $tag$, the tag an identifier or nothing
            int j = i + 1;
            // A '$' right after an identifier character was sent to the plain-character branch, so
            // 'a$b' stays one word; '$1' has no tag and no closing '$', so only the '$' is copied
            // here and the digits follow as plain text.
            if (j < n && isIdentStart(sql[j]))
                while (j < n && isIdentChar(sql[j]) && sql[j] != QLatin1Char('$'))
                    ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                // The closing tag is matched literally, e.g. '$fn$ ... $fn$' is copied as one
                // piece; with no closing tag the rest of the text is copied.
                const int end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            } else {
                copyUntil(i + 1);
            }
        } else if (c == QLatin1Char(':')) {
            if (next == QLatin1Char(':') || next == QLatin1Char('=')) {
                copyUntil(i + 2);
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // A colon with no name character after it, e.g. one followed by a blank, is copied as
            // is.
            if (j == i + 1) {
                copyUntil(i + 1);
                continue;
            }
            const QString name = sql.mid(i + 1, j - i - 1);
            int index = -1;
            // Linear search keeps the first spelling: ':Id ... :ID' gives '$1' twice and the
            // single name 'Id'.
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
    // An empty input or a stray dot gives an empty part and so an empty result, as 'a..b' and 'a.'
    // do, while 'Sch.Tab' becomes the quoted parts sch and tab joined by a dot.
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
