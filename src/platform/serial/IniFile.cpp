/*
 * Reads and rewrites single sections of a line-based ini file by sorting each line into blank or
 * comment, section header, key-value pair or foreign, and refusing the whole file on any foreign
 * line. Writing copies every line through, swaps the given keys inside the matching section, and
 * appends the rest at that section's end or in a new section at the file's end.
 */
#include "platform/serial/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace pistagem::serial {
namespace {

enum class LineKind { Blank, Section, Value, Foreign };

LineKind kindOf(const QString& raw, QString* name = nullptr, QString* value = nullptr)
{
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
        return LineKind::Blank;
    if (line.startsWith(QLatin1Char('['))) {
        // A header needs at least one character between the brackets, so "[]" or an unclosed
        // bracket is foreign.
        if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
            return LineKind::Foreign;
        if (name)
            *name = line.mid(1, line.size() - 2).trimmed();
        return LineKind::Section;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line with no '=' or with an empty key before it, as in "=x", is foreign.
    if (eq <= 0)
        return LineKind::Foreign;
    if (name)
        *name = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return LineKind::Value;
}

// The file's lines; false when it exists but cannot be read or is not ini.
bool loadLines(const QString& path, QStringList& lines, bool& exists)
{
    QFile f(path);
    exists = f.exists();
    if (!exists)
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (kindOf(l) == LineKind::Foreign)
            return false;
    }
    // Trailing empty lines are dropped so each rewrite ends with exactly one newline instead of
    // adding a blank line every time.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

} // namespace

bool IniFile::readSection(const QString& path, const QString& section, Values& values)
{
    QStringList lines;
    bool exists = false;
    if (!loadLines(path, lines, exists) || !exists)
        return false;
    bool inside = false, found = false;
    values.clear();
    for (const QString& l : lines) {
        QString name, value;
        switch (kindOf(l, &name, &value)) {
        case LineKind::Section:
            // When a section appears several times, every occurrence is read and its keys are
            // appended in file order, with duplicate keys kept.
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            found = found || inside;
            break;
        case LineKind::Value:
            if (inside)
                values.append({ name, value });
            break;
        default:
            break;
        }
    }
    return found;
}

bool IniFile::writeSection(const QString& path, const QString& section, const Values& values)
{
    QStringList lines;
    bool exists = false;
    if (!loadLines(path, lines, exists))
        return false;
    // Marks which given keys have been emitted, so a key is written once even when the section or
    // the key appears several times; later copies of that key are dropped.
    QList<bool> written(values.size(), false);
    auto pending = [&]() {
        QStringList out;
        for (int i = 0; i < values.size(); ++i)
            if (!written[i]) {
                out << values[i].first + QLatin1Char('=') + values[i].second;
                written[i] = true;
            }
        return out;
    };
    QStringList out;
    bool inside = false, found = false;
    for (const QString& l : lines) {
        QString name, value;
        const LineKind k = kindOf(l, &name, &value);
        if (k == LineKind::Section) {
            // On leaving the matching section, the keys it did not contain go before the next
            // header.
            if (inside)
                out << pending();
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            found = found || inside;
        } else if (k == LineKind::Value && inside) {
            bool replaced = false;
            for (int i = 0; i < values.size(); ++i)
                if (values[i].first.compare(name, Qt::CaseInsensitive) == 0) {
                    if (!written[i])
                        out << values[i].first + QLatin1Char('=') + values[i].second;
                    written[i] = true;
                    replaced = true;
                    break;
                }
            if (replaced)
                continue;
        }
        out << l;
    }
    if (inside)
        out << pending();
    // Example: writing Baud=9600 to section Port in a file holding [Other] and A=1 yields [Other],
    // A=1, a blank line, [Port] and Baud=9600.
    if (!found) {
        if (!out.isEmpty() && !out.last().trimmed().isEmpty())
            out << QString();
        out << QLatin1Char('[') + section + QLatin1Char(']');
        out << pending();
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

} // namespace pistagem::serial
