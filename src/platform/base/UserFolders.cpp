#include "platform/base/UserFolders.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace pistagem {
namespace {
QString g_root;

QString baseFolder()
{
    if (!g_root.isEmpty())
        return g_root;
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return xdg + QStringLiteral("/pistagem");
}
} // namespace

QString UserFolders::dataFolder()
{
    const QString path = QDir::cleanPath(baseFolder());
    QDir dir;
    if (!dir.mkpath(path))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path + QLatin1Char('/');
}

QString UserFolders::documentsFolder()
{
    QString path = g_root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                    : g_root + QStringLiteral("/Documents");
    if (path.isEmpty())
        path = QDir::homePath();
    return QDir::cleanPath(path) + QLatin1Char('/');
}

void UserFolders::setRoot(const QString& root)
{
    g_root = root;
}
void UserFolders::reset()
{
    g_root.clear();
}

} // namespace pistagem
