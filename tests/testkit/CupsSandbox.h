#pragma once
// A CUPS scheduler of the test's own: cupsd started as root with its own
// ServerRoot in a temporary folder, listening on a Unix socket that
// CUPS_SERVER names for this process and its children, and one raw queue,
// the default destination, that sends each job to a TCP listener on
// 127.0.0.1 in the test. A job's bytes arrive there unchanged.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QProcess;

namespace testkit {

class CupsSandbox {
public:
    CupsSandbox();
    ~CupsSandbox();

    // Starts the scheduler and the queue; false (with why()) when this
    // machine cannot run it (not root, cupsd missing, start failure).
    bool start();
    const QString& why() const { return why_; }
    QString socketPath() const;
    QString queueName() const { return QStringLiteral("labels"); }

    // Waits for the next job to reach the listener and returns its bytes
    // (empty after the time-out).
    QByteArray nextJob(int timeoutMs = 20000);
    QString errorLog() const;

private:
    bool run(const QString& program, const QStringList& args, QString* output = nullptr);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> cupsd_;
    int listenFd_ = -1;
    int port_ = 0;
    QString why_;
    QByteArray oldCupsServer_;
    bool hadCupsServer_ = false;
};

} // namespace testkit
