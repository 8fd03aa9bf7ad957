/*
 * Holds the process-wide lp command in a function-local static and runs it once for each raw job.
 * The bytes are piped to the program's standard input, and the write channel is closed to end that
 * input. The exit status is then checked. Each wait is bounded: 10 s to start, 10 s per write, 60
 * s to finish.
 */
#include "platform/print/Spooler.h"

#include "platform/base/Error.h"

#include <QProcess>

namespace pistagem::print {
namespace {
SpoolCommand& current()
{
    static SpoolCommand c;
    return c;
}
} // namespace

SpoolCommand Spooler::command()
{
    return current();
}
void Spooler::setCommand(const SpoolCommand& command)
{
    current() = command;
}
void Spooler::resetCommand()
{
    current() = SpoolCommand();
}

void Spooler::submitRaw(const QByteArray& data)
{
    if (data.isEmpty())
        return;
    const SpoolCommand cmd = current();
    QProcess lp;
    lp.setProgram(cmd.program);
    lp.setArguments(cmd.arguments);
    lp.start(QIODevice::ReadWrite);
    if (!lp.waitForStarted(10000))
        throw Error(QStringLiteral("Não foi possível iniciar %1: %2").arg(cmd.program, lp.errorString()));
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 n = lp.write(data.constData() + written, data.size() - written);
        // A failed write stops the loop and leaves written short, which the check below reports as
        // a failure even when lp exits with 0.
        if (n < 0)
            break;
        written += n;
        lp.waitForBytesWritten(10000);
    }
    lp.closeWriteChannel();
    const bool finished = lp.waitForFinished(60000);
    if (!finished) {
        // A process that does not finish in time is killed before the error is thrown.
        lp.kill();
        lp.waitForFinished(2000);
        throw Error(QStringLiteral("O spooler de impressão não respondeu (%1).").arg(cmd.program));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0 || written != data.size()) {
        // lp's own message on standard error is preferred; without one, the message gives the
        // program and its exit code.
        QString msg = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (msg.isEmpty())
            msg = QStringLiteral("%1 terminou com o código %2").arg(cmd.program).arg(lp.exitCode());
        throw Error(msg);
    }
}

} // namespace pistagem::print
