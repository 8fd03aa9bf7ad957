#pragma once
// Programs a test runs: the PostgreSQL server's own (pg_ctl, pg_dump, ...)
// and a few of the system's, waited for; a failure throws with what the
// program wrote on its error output.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testkit {

// The path of a program of PostgreSQL 15's (as db/cluster.sh finds it).
QString serverProgram(const QString& name);
// Runs `program` with `input` on its standard input; its standard output.
// `asServerUser`: as the server's user ("postgres") when the tests run as
// root, as the server refuses root.
QByteArray runProgram(
    const QString& program, const QStringList& args, const QByteArray& input = {}, bool asServerUser = false);
// Whether the tests run as root.
bool runningAsRoot();

} // namespace testkit
