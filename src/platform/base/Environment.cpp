/*
 * Reads environment variables and the host name through process-wide overrides. Tests set and
 * clear these overrides, and each lookup checks them before the real environment or gethostname.
 */
#include "platform/base/Environment.h"

#include <QHash>
#include <QProcessEnvironment>
#include <unistd.h>

namespace pistagem {
namespace {
// name -> value; a present key with nullopt means "unset by the test"
QHash<QString, std::optional<QString>> g_overrides;
std::optional<QString> g_computer;
} // namespace

QString Environment::value(const QString& name)
{
    auto it = g_overrides.constFind(name);
    if (it != g_overrides.constEnd())
        return it->value_or(QString());
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

bool Environment::contains(const QString& name)
{
    auto it = g_overrides.constFind(name);
    if (it != g_overrides.constEnd())
        return it->has_value();
    return qEnvironmentVariableIsSet(name.toLocal8Bit().constData());
}

QString Environment::computerName()
{
    if (g_computer)
        return *g_computer;
    char buf[256] = {};
    QString host;
    // Passing one byte less keeps the zeroed last byte as a terminator. On failure host stays
    // empty, so the result is empty.
    if (gethostname(buf, sizeof buf - 1) == 0)
        host = QString::fromLocal8Bit(buf);
    // Only the first dot-separated label is kept: "pc01.lan" gives "PC01".
    return host.section(QLatin1Char('.'), 0, 0).toUpper();
}

void Environment::set(const QString& name, const std::optional<QString>& value)
{
    g_overrides.insert(name, value);
}

void Environment::setComputerName(const std::optional<QString>& name)
{
    g_computer = name;
}

void Environment::reset()
{
    g_overrides.clear();
    g_computer.reset();
}

} // namespace pistagem
