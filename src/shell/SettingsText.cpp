#include "shell/SettingsText.h"

#include "shell/TGlobal_Library.h"

#include <QRegularExpression>

namespace pistagem::shell {

SettingsText::SettingsText(const QString& text)
{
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

void applySettingsAndConnect(const QString& settingsText)
{
    db::Connection& c = mainConnection();
    {
        const SettingsText settings(settingsText);
        c.close();
        c.setDatabase(settings.value(QStringLiteral("SERVER NAME")));
        c.setUserName(settings.value(QStringLiteral("USER NAME")));
        c.setPassword(settings.value(QStringLiteral("PASSWORD")));
        const QString company = settings.value(QStringLiteral("DEFAULT COMPANY"));
        if (company.isEmpty())
            c.removeParam(QStringLiteral("DEFAULT COMPANY"));
        else
            c.setParam(QStringLiteral("DEFAULT COMPANY"), company);
    }
    c.open();
}

} // namespace pistagem::shell
