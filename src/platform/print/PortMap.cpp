/*
 * Resolves a layout's printer port name to the spooler, a device path or a file. Names are
 * normalised first. device() consults a process-wide table that is filled once, on first use, from
 * PISTAGEM_PRINTER_PORTS, and falls back to the built-in names PRN, LPTn and COMn. setDevice()
 * adds to that same table, and reset() empties it so that the next lookup reads the environment
 * again.
 */
#include "platform/print/PortMap.h"

#include "platform/base/Environment.h"
#include "platform/serial/PortMap.h"

#include <QHash>
#include <QRegularExpression>

namespace pistagem::print {
namespace {

QString normalised(const QString& port)
{
    // " lpt1: " and "LPT1" give the same key.
    QString n = port.trimmed().toUpper();
    if (n.endsWith(QLatin1Char(':')))
        n.chop(1);
    return n;
}

struct Map {
    bool loaded = false;
    QHash<QString, QString> entries;
};

Map& raw()
{
    static Map m;
    return m;
}

Map& storage()
{
    Map& m = raw();
    if (!m.loaded) {
        m.loaded = true;
        const QString spec = Environment::value(QStringLiteral("PISTAGEM_PRINTER_PORTS"));
        for (const QString& item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int eq = item.indexOf(QLatin1Char('='));
            // Items without '=' or with an empty name are ignored, and a later item for the same
            // name replaces an earlier one.
            if (eq > 0)
                m.entries.insert(normalised(item.left(eq)), item.mid(eq + 1).trimmed());
        }
    }
    return m;
}

QString defaultDevice(const QString& name)
{
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"));
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?)$"));
    if (name == QLatin1String("PRN"))
        return QStringLiteral("/dev/usb/lp0");
    if (const auto m = lpt.match(name); m.hasMatch())
        return QStringLiteral("/dev/usb/lp%1").arg(m.captured(1).toInt() - 1);
    // A printer on a serial port follows the serial readers' map, so a
    // workstation configures its COM ports once.
    if (com.match(name).hasMatch())
        return serial::PortMap::device(name);
    return QString();
}

} // namespace

QString PortMap::device(const QString& port)
{
    const QString name = normalised(port);
    const auto it = storage().entries.constFind(name);
    // An entry from the environment or from setDevice() takes precedence over the built-in
    // defaults.
    if (it != storage().entries.constEnd())
        return *it;
    return defaultDevice(name);
}

PortTarget PortMap::resolve(const QString& port, PrnMeaning prn)
{
    const QString name = normalised(port);
    if (name == QLatin1String("TSPRN") || (prn == PrnMeaning::Spooler && name == QLatin1String("PRN")))
        return { PortTarget::Kind::Spooler, QString() };
    const QString dev = device(port);
    if (!dev.isEmpty())
        return { PortTarget::Kind::Device, dev };
    // An unknown, unmapped name is used as a file path in the caller's own spelling, not in its
    // normalised form.
    return { PortTarget::Kind::File, port };
}

void PortMap::setDevice(const QString& port, const QString& device)
{
    storage().entries.insert(normalised(port), device);
}

void PortMap::reset()
{
    raw().loaded = false;
    raw().entries.clear();
}

} // namespace pistagem::print
