/*
 * Splits the settings text into lines once, then answers each lookup by scanning those lines.
 */
#include "shell/SettingsText.h"

#include <QRegularExpression>

namespace pistagem::shell {

SettingsText::SettingsText(const QString& text)
{
    // CR LF is tried first, so it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    lines_ = text.split(lineBreak);
    // A final line break ends the last line; it does not start another.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

bool SettingsText::contains(const QString& name) const
{
    for (const QString& line : lines_) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString SettingsText::value(const QString& name) const
{
    for (const QString& line : lines_) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

} // namespace pistagem::shell
