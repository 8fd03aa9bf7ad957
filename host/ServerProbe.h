#pragma once
// Whether the database server of a SERVER NAME setting
// ("[host[:port]/]database") answers, asked without a login (it says
// nothing of the user's right to the database), for the host's status.
#include <QString>

namespace pistagem::host {

bool serverAnswers(const QString& serverName);
// "host:port" of a SERVER NAME setting (libpq's defaults where it names none).
QString serverAddress(const QString& serverName);

} // namespace pistagem::host
