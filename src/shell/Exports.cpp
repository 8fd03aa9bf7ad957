// The module's fixed entry points. Failures leave as exceptions
// (pistagem::Error or another std::exception); the host catches and shows
// them.
#include "shell/Exports.h"
#include "platform/base/Error.h"
#include "shell/FormEntry.h"
#include "shell/SettingsText.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"

#include <QString>

extern "C" PISTAGEM_EXPORT void DBSyncXE(void* /*reserved1*/, void* /*reserved2*/, const char* settings)
{
    pistagem::shell::ensureStarted();
    pistagem::shell::applicationWindow();
    // The text comes in the system's code page.
    pistagem::shell::applySettingsAndConnect(settings ? QString::fromLocal8Bit(settings) : QString());
}

extern "C" PISTAGEM_EXPORT void SetEmpresa(double empresa)
{
    pistagem::shell::ensureStarted();
    if (!pistagem::shell::Global_Library)
        throw pistagem::Error(QStringLiteral("A sessão do módulo não foi iniciada."));
    pistagem::shell::Global_Library->SetEmpresa(empresa);
}

extern "C" PISTAGEM_EXPORT void LibExit()
{
    pistagem::shell::libExit();
}

extern "C" PISTAGEM_EXPORT const char* FormCaption(const char* entry)
{
    static QByteArray caption;
    caption = pistagem::shell::formCaption(QString::fromLatin1(entry ? entry : "")).toUtf8();
    return caption.constData();
}
