#include "platform/base/UserFolders.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A fresh account may have no documents folder yet, and the print
    // dialog refuses a file in a missing folder: the home folder then.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        path = g_root.isEmpty() ? QDir::homePath() : g_root;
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
