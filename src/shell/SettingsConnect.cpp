// Kept apart from the settings text, which is pure and read on its own.
#include "shell/SettingsText.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::shell {

void applySettingsAndConnect(const QString& settingsText)
{
    db::Connection& c = mainConnection();
    {
        const SettingsText settings(settingsText);
        c.close();
        c.setDatabase(settings.value(QStringLiteral("SERVER NAME")));
        c.setUserName(settings.value(QStringLiteral("USER NAME")));
        c.setPassword(settings.value(QStringLiteral("PASSWORD")));
        // The demo's database is started by its script; any other by
        // whoever runs the server.
        const QString database = settings.value(QStringLiteral("SERVER NAME"));
        c.setUnreachableAdvice(database.section(QLatin1Char('/'), -1) == QLatin1String("pistagem_demo")
                ? QStringLiteral("Inicie o banco de demonstração (na pasta do Pistagem: ./scripts/demo-db.sh) e "
                                 "tente de novo.")
                : QString());
        const QString company = settings.value(QStringLiteral("DEFAULT COMPANY"));
        if (company.isEmpty())
            c.removeParam(QStringLiteral("DEFAULT COMPANY"));
        else
            c.setParam(QStringLiteral("DEFAULT COMPANY"), company);
    }
    c.open();
}

} // namespace pistagem::shell
