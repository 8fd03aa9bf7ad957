/*
 * Reads and writes the printer's port name as one Windows-1252 line "[PORTA] <port>" in PORT.INI,
 * with the path resolved against the current folder on every call.
 */
#include "common/PortFile.h"

#include "platform/base/Error.h"
#include "platform/print/Cp1252.h"

#include <QDir>
#include <QFile>

namespace pistagem::common {

QString PortFile::path()
{
    return QDir::current().absoluteFilePath(fileName());
}

bool PortFile::exists()
{
    return QFile::exists(path());
}

// Only the first line counts, cut at the first CR or LF; mid(7) skips "[PORTA]" and trimming drops
// the blank, so "[PORTA] COM1" followed by CR LF gives "COM1".
QString PortFile::portFrom(const QByteArray& content)
{
    qsizetype end = content.size();
    for (qsizetype i = 0; i < content.size(); ++i)
        if (content[i] == '\r' || content[i] == '\n') {
            end = i;
            break;
        }
    const QString line = print::fromCp1252(content.left(end));
    if (line.size() < 8)
        return QString();
    return line.mid(7).trimmed();
}

QString PortFile::read()
{
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return portFrom(f.readAll());
}

QByteArray PortFile::contentFor(const QString& port)
{
    return print::toCp1252(QStringLiteral("[PORTA] ") + port);
}

void PortFile::write(const QString& port)
{
    const QString p = path();
    // An existing file is deleted first, so a failed delete is reported on its own, before any
    // create.
    if (QFile::exists(p) && !QFile::remove(p))
        throw Error(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(p));
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(p, f.errorString()));
    const QByteArray bytes = contentFor(port);
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    // The error text is taken before close, so it describes the failed write or flush.
    const QString why = f.errorString();
    f.close();
    if (!ok)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(p, why));
}

} // namespace pistagem::common
