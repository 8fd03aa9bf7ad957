/*
 * Splits a SERVER NAME setting into host, port and database, either to ping the server through
 * libpq or to show its address.
 */
#include "ServerProbe.h"

#include <QByteArray>
#include <libpq-fe.h>

namespace pistagem::host {

namespace {

struct Address {
    QString host, port, database;
};

Address split(const QString& serverName)
{
    Address a;
    const int slash = serverName.lastIndexOf(QLatin1Char('/'));
    a.database = serverName.mid(slash + 1);
    // With no slash, or one at the very start, only the database is set: "/base" gives "base".
    if (slash <= 0)
        return a;
    a.host = serverName.left(slash);
    const int colon = a.host.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    // The text after the last colon counts as a port only when it is a whole number:
    // "srv:5433/base" gives host "srv" and port "5433".
    if (colon > 0 && (a.host.mid(colon + 1).toInt(&ok), ok)) {
        a.port = a.host.mid(colon + 1);
        a.host = a.host.left(colon);
    }
    return a;
}

} // namespace

bool serverAnswers(const QString& serverName)
{
    const Address a = split(serverName);
    const QByteArray host = a.host.toUtf8(), port = a.port.toUtf8(), database = a.database.toUtf8();
    const char* keys[] = { "host", "port", "dbname", "connect_timeout", nullptr };
    const char* values[] = { host.isEmpty() ? nullptr : host.constData(), port.isEmpty() ? nullptr : port.constData(),
        database.isEmpty() ? nullptr : database.constData(), "2", nullptr };
    // Empty parts are passed as null so libpq applies its defaults; every result but no response,
    // a refusal included, counts as answering.
    return PQpingParams(keys, values, 0) != PQPING_NO_RESPONSE;
}

QString serverAddress(const QString& serverName)
{
    const Address a = split(serverName);
    return (a.host.isEmpty() ? QStringLiteral("localhost") : a.host) + QLatin1Char(':')
        + (a.port.isEmpty() ? QStringLiteral("5432") : a.port);
}

} // namespace pistagem::host
