#pragma once
// Raw jobs for the print spooler's default destination: the bytes go to
// CUPS through "lp" started with an argument list (never a shell), so the
// printer gets them unchanged. CUPS_SERVER and the other CUPS variables of
// the process's environment choose the scheduler.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pistagem::print {

struct SpoolCommand {
    QString program = QStringLiteral("lp");
    // Silent, raw, default destination; the data comes on standard input.
    QStringList arguments = { QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-t"),
        QStringLiteral("pistagem") };
};

class Spooler {
public:
    // Submits one job; throws pistagem::Error with lp's own message when
    // the job is not accepted. An empty job is not submitted.
    static void submitRaw(const QByteArray& data);

    static SpoolCommand command();
    static void setCommand(const SpoolCommand& command); // tests, settings
    static void resetCommand();
};

} // namespace pistagem::print
