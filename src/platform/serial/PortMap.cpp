/*
 * Resolves a settings port name to a device path by trying, in order, the in-code map, the
 * environment variable, the COMn rule, an absolute path and finally a plain name under /dev, with
 * names matched in upper case.
 */
#include "platform/serial/PortMap.h"

#include "platform/base/Environment.h"

#include <QHash>
#include <QRegularExpression>

namespace pistagem::serial {
namespace {
QHash<QString, QString> g_map; // upper-case name -> device

QString fromEnvironment(const QString& key)
{
    const QString spec = Environment::value(QStringLiteral("PISTAGEM_SERIAL_PORTS"));
    for (const QString& entry : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // Only the first entry whose key matches (ignoring case and surrounding spaces) counts,
        // and an empty device there falls through to the later rules.
        if (eq > 0 && entry.left(eq).trimmed().toUpper() == key)
            return entry.mid(eq + 1).trimmed();
    }
    return QString();
}
} // namespace

QString PortMap::device(const QString& portName)
{
    const QString name = portName.trimmed();
    if (name.isEmpty())
        return QString();
    const QString key = name.toUpper();
    if (auto it = g_map.constFind(key); it != g_map.constEnd())
        return *it;
    if (const QString d = fromEnvironment(key); !d.isEmpty())
        return d;
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"));
    // COM1 gives /dev/ttyS0, while COM0 or COM01 do not match here and end up under /dev by the
    // plain-name rule.
    if (const auto m = com.match(key); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (name.startsWith(QLatin1Char('/')))
        return name;
    // a plain device name only: nothing that climbs out of /dev
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    if (!plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return QString();
    return QStringLiteral("/dev/") + name;
}

void PortMap::set(const QString& portName, const QString& device)
{
    g_map.insert(portName.trimmed().toUpper(), device);
}
void PortMap::reset()
{
    g_map.clear();
}

} // namespace pistagem::serial
