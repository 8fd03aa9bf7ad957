/*
 * Finds PostgreSQL's programs and runs a program to its end, feeding it input and collecting its
 * standard output. When the process is root and asked to, runProgram wraps the command in runuser
 * so it runs as postgres.
 */
#include "testkit/Programs.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>
#include <unistd.h>

namespace testkit {

bool runningAsRoot()
{
    return geteuid() == 0;
}

QString serverProgram(const QString& name)
{
    // The fixed install path is tried first, then a PATH search; if neither finds the program, it
    // throws.
    const QString fixed = QStringLiteral("/usr/lib/postgresql/15/bin/") + name;
    if (QFileInfo(fixed).isExecutable())
        return fixed;
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw std::runtime_error("PostgreSQL's " + name.toStdString() + " was not found");
    return found;
}

QByteArray runProgram(const QString& program, const QStringList& args, const QByteArray& input, bool asServerUser)
{
    QProcess p;
    if (asServerUser && runningAsRoot())
        p.start(QStringLiteral("runuser"),
            QStringList { QStringLiteral("-u"), QStringLiteral("postgres"), "--", program } + args);
    else
        p.start(program, args);
    if (!p.waitForStarted())
        throw std::runtime_error(program.toStdString() + " did not start");
    // Closing the write channel gives the child end-of-input, so a program that reads standard
    // input does not wait forever.
    p.write(input);
    p.closeWriteChannel();
    QByteArray out;
    // Output is drained while the child runs, with waits of up to a second each; the read after
    // the loop picks up whatever arrived last.
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(1000);
        out += p.readAllStandardOutput();
    }
    out += p.readAllStandardOutput();
    // A crash or a nonzero exit code throws with the command line and the text of standard error.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            QStringLiteral("%1 %2 failed: ").arg(program, args.join(QLatin1Char(' '))).toStdString()
            + p.readAllStandardError().toStdString());
    return out;
}

} // namespace testkit
