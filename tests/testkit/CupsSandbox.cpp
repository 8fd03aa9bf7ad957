/*
 * Runs a private cupsd for a test. start() checks for root, the CUPS programs and user lp, then
 * opens a loopback TCP listener on a port the kernel chooses and writes a ServerRoot and config
 * files into the temporary folder. It then launches cupsd in the foreground, waits for its Unix
 * socket, points CUPS_SERVER at that socket and adds a raw default queue whose device URI is the
 * listener. nextJob() accepts one connection from cupsd and collects its bytes. The destructor
 * stops cupsd, closes the listener and restores CUPS_SERVER.
 */
#include "testkit/CupsSandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {
namespace {

// True only when the open succeeded and every byte was written; start() ignores the result.
bool writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Copies the regular files of folder that match filters, without recursing; QFile::copy does not
// overwrite an existing target, and failed copies are ignored.
void copyInto(const QString& folder, const QString& targetFolder, const QStringList& filters)
{
    for (const QFileInfo& fi : QDir(folder).entryInfoList(filters, QDir::Files))
        QFile::copy(fi.absoluteFilePath(), targetFolder + QLatin1Char('/') + fi.fileName());
}

} // namespace

CupsSandbox::CupsSandbox() = default;

CupsSandbox::~CupsSandbox()
{
    // cupsd_ is null when start() returned before launching it; cupsd gets 5 s to exit after
    // terminate() before it is killed.
    if (cupsd_) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(5000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(2000);
        }
    }
    if (listenFd_ >= 0)
        ::close(listenFd_);
    // Puts back the value saved by start(); with none saved, the variable is removed.
    if (hadCupsServer_)
        qputenv("CUPS_SERVER", oldCupsServer_);
    else
        qunsetenv("CUPS_SERVER");
}

QString CupsSandbox::socketPath() const
{
    return dir_.path() + QStringLiteral("/cups.sock");
}

QString CupsSandbox::errorLog() const
{
    QFile f(dir_.path() + QStringLiteral("/log/error_log"));
    // Only the last 4000 bytes, so messages built from it stay short; empty when the log does not
    // exist yet.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
}

// Waits up to 30 s with stderr merged into stdout; on timeout, crash or nonzero exit it stores the
// reason and the output in why_ and returns false.
bool CupsSandbox::run(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        why_ = program + QStringLiteral(" did not finish");
        return false;
    }
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (output)
        *output = out;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why_ = program + QStringLiteral(" failed: ") + out;
        return false;
    }
    return true;
}

bool CupsSandbox::start()
{
    // cupsd runs its filters as the User lp named in cups-files.conf, which needs root.
    if (geteuid() != 0) {
        why_ = QStringLiteral("cupsd needs root to start its filters as user lp; this test runs as uid %1")
                   .arg(geteuid());
        return false;
    }
    // Only /usr/sbin is searched for cupsd and lpadmin, while lp is looked up on PATH.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), { QStringLiteral("/usr/sbin") });
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), { QStringLiteral("/usr/sbin") });
    if (cupsd.isEmpty() || lpadmin.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty()) {
        why_ = QStringLiteral("the cups and cups-client packages are not installed");
        return false;
    }
    if (!getpwnam("lp")) {
        why_ = QStringLiteral("there is no user lp");
        return false;
    }
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return false;
    }
    // The listener that plays the network label printer.
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(listenFd_, 4) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        why_ = QStringLiteral("no TCP listener on 127.0.0.1");
        return false;
    }
    port_ = ntohs(addr.sin_port);

    const QString d = dir_.path();
    // Mode 0755, so that user lp can enter the subfolders cupsd uses.
    QFile::setPermissions(d,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const char* sub : { "root", "spool", "spool/tmp", "cache", "state", "log" })
        QDir(d).mkpath(QString::fromLatin1(sub));
    // MIME types and conversion rules, plus any raw.* files of /etc/cups, so cupsd accepts the raw
    // queue's jobs.
    copyInto(QStringLiteral("/usr/share/cups/mime"), d + QStringLiteral("/root"), { QStringLiteral("*") });
    copyInto(QStringLiteral("/etc/cups"), d + QStringLiteral("/root"), { QStringLiteral("raw.*") });
    // Listens only on the Unix socket, with no authentication and every location allowed, so
    // lpadmin and lp need no credentials.
    writeFile(d + QStringLiteral("/root/cupsd.conf"),
        QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            .arg(socketPath())
            .toUtf8());
    // Every file cupsd writes lives under the temporary folder.
    writeFile(d + QStringLiteral("/root/cups-files.conf"),
        QStringLiteral("User lp\nGroup lp\nSystemGroup root\nServerRoot %1/root\nRequestRoot %1/spool\n"
                       "TempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                       "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                       "FileDevice No\n")
            .arg(d)
            .toUtf8());
    // spool and cache must belong to lp; the result of chown is not checked.
    run(QStringLiteral("chown"),
        { QStringLiteral("-R"), QStringLiteral("lp"), d + QStringLiteral("/spool"), d + QStringLiteral("/cache") });

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as this QProcess's child, so the destructor can stop it.
    cupsd_->start(cupsd,
        { QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/root/cupsd.conf"), QStringLiteral("-s"),
            d + QStringLiteral("/root/cups-files.conf") });
    if (!cupsd_->waitForStarted(10000)) {
        why_ = QStringLiteral("cupsd did not start: ") + cupsd_->errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms for up to 10 s; if cupsd exits meanwhile, start() fails at once with its
    // output and the log's tail.
    while (!QFileInfo::exists(socketPath()) && t.elapsed() < 10000) {
        if (cupsd_->state() == QProcess::NotRunning) {
            why_ = QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(cupsd_->readAll()) + errorLog();
            return false;
        }
        QThread::msleep(50);
    }
    if (!QFileInfo::exists(socketPath())) {
        why_ = QStringLiteral("cupsd made no socket: ") + errorLog();
        return false;
    }
    // Saved only once cupsd is up; the new value reaches this process and its children, such as
    // lpadmin.
    hadCupsServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    oldCupsServer_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(port_);
    // Raw queues are deprecated in CUPS but still the way label printers
    // take their own language unchanged; lpadmin warns and goes on.
    if (!run(lpadmin,
            { QStringLiteral("-p"), queueName(), QStringLiteral("-E"), QStringLiteral("-v"), uri, QStringLiteral("-m"),
                QStringLiteral("raw") }))
        return false;
    // Makes the queue the default destination, so jobs sent without a queue name arrive here too.
    if (!run(lpadmin, { QStringLiteral("-d"), queueName() }))
        return false;
    return true;
}

QByteArray CupsSandbox::nextJob(int timeoutMs)
{
    // Waits up to timeoutMs for cupsd to connect; a timeout or poll error gives an empty array.
    pollfd p { listenFd_, POLLIN, 0 };
    if (::poll(&p, 1, timeoutMs) <= 0)
        return QByteArray();
    const int c = ::accept(listenFd_, nullptr, nullptr);
    if (c < 0)
        return QByteArray();
    QByteArray data;
    QElapsedTimer t;
    t.start();
    char buf[65536];
    for (;;) {
        pollfd q { c, POLLIN, 0 };
        // A second timeoutMs, counted from the accept, bounds the reading: with 20000 and a
        // connection after 5 s, reading may still last 20 s. Reading ends when the peer closes, on
        // error or on time-out, and whatever arrived is returned.
        const int left = timeoutMs - static_cast<int>(t.elapsed());
        if (left <= 0 || ::poll(&q, 1, left) <= 0)
            break;
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        data.append(buf, static_cast<int>(n));
    }
    ::close(c);
    return data;
}

} // namespace testkit
