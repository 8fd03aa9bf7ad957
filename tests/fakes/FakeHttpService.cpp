/*
 * Runs a scripted HTTP/1.1 server on the loopback address in a thread of its own, so that tests
 * can record requests and serve canned replies. The constructor starts the Worker and blocks on
 * its semaphore until run() has tried to listen, so port() and baseUrl() are settled once
 * construction returns. The server, its sockets and their handlers live in the worker thread,
 * while tests call script, requests and setOnRequest from theirs, and both sides touch the routes,
 * records and hook only under State's mutex. Each socket gathers bytes until a whole request
 * parses, records it, finds its route by method and path, and answers after the reply's delay.
 */
#include "FakeHttpService.h"

#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace fakes {

// Scans the headers in order, so with a repeated name the first one wins; an absent header and an
// empty value both give an empty array.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

// The cut stays None and the body is sent as given, apart from the "%N" substitution done when it
// is served.
Reply Reply::json(int status, const QByteArray& body, int delayMs)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.delayMs = delayMs;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

// Built on json(), so a dropped reply still carries a status, a Content-Type header and a body,
// which the MidBody cut sends half of.
Reply Reply::dropped(Cut cut, const QByteArray& body, int status)
{
    Reply r = json(status, body);
    r.cut = cut;
    return r;
}

// Shared through shared_ptr by the FakeHttpService and its Worker, so either side can reach it
// while the other exists.
struct FakeHttpService::State {
    mutable QMutex mutex;
    struct Route {
        QList<Reply> replies;
        // Incremented once per request on the route; it picks the reply and gives the value that
        // "%N" becomes.
        int served = 0;
    };
    // The path excludes the query, so "POST /auth/get-token?x=1" matches the script for "POST
    // /auth/get-token"; script() and serve() build the key the same way.
    QHash<QByteArray, Route> routes; // "METHOD path"
    QList<RecordedRequest> requests;
    std::function<void(const RecordedRequest&)> hook;
    // Left at 0 when listen fails, which listening() reports.
    quint16 port = 0;
    bool tls = false;
};

namespace {

// Gives the reason phrase for the status line; any code not listed gets a generic word and the
// client has only the number to go on.
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Parses a complete request from the front of buf; false while incomplete.
bool takeRequest(QByteArray& buf, RecordedRequest& r)
{
    // Without the blank line the headers are incomplete, so nothing is consumed and the bytes wait
    // for the next readyRead.
    const int end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    qint64 length = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Starts at 1 to skip the request line; trimmed() strips the '\r' that splitting on '\n'
    // leaves.
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
        // With no Content-Length the length stays 0, so a bodiless request is complete right after
        // the blank line.
        if (line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // Example: headers ending at 60 with Content-Length 10 need at least 74 bytes (60 + 4 + 10);
    // fewer keeps waiting.
    if (buf.size() < end + 4 + length)
        return false;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.raw = buf.left(end + 4 + length);
    r.method = first.value(0);
    r.target = first.value(1);
    const int q = r.target.indexOf('?');
    r.path = q >= 0 ? r.target.left(q) : r.target;
    r.query = q >= 0 ? r.target.mid(q + 1) : QByteArray();
    r.headers = headers;
    r.body = buf.mid(end + 4, length);
    // Drops only the consumed bytes, leaving anything after this request at the front of the
    // buffer.
    buf.remove(0, end + 4 + length);
    return true;
}

} // namespace

// Objects created inside run() belong to this thread, so their signals are handled by its exec()
// loop and not by the test's thread.
class FakeHttpService::Worker : public QThread {
public:
    Worker(std::shared_ptr<State> state, const Options& options)
        : state_(std::move(state))
        , options_(options)
    {
    }
    QSemaphore ready;

protected:
    void run() override
    {
        std::unique_ptr<QTcpServer> owned;
        // A non-null certificate switches to TLS; peers are not asked for a certificate and a
        // stalled handshake gives up after 2000 ms.
        if (!options_.certificate.isNull()) {
            auto ssl = std::make_unique<QSslServer>();
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setLocalCertificate(options_.certificate);
            conf.setPrivateKey(options_.key);
            conf.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(conf);
            ssl->setHandshakeTimeout(2000);
            owned = std::move(ssl);
            state_->tls = true;
        } else
            owned = std::make_unique<QTcpServer>();
        QTcpServer& server = *owned;
        // Port 0 lets the system choose; serverPort() gives the one actually bound. A failed
        // listen leaves port 0 but still releases the semaphore, so the constructor returns.
        if (server.listen(QHostAddress::LocalHost, options_.port))
            state_->port = server.serverPort();
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
            // Loops because one signal can stand for several queued connections.
            while (QTcpSocket* s = server.nextPendingConnection())
                serve(s);
        });
        // Released only after listen, so the constructor's acquire sees the final port and tls
        // flag.
        ready.release();
        exec();
    }

private:
    void serve(QTcpSocket* s)
    {
        // Each connection keeps its own buffer, captured by the lambda, so bytes of a request
        // split over several reads accumulate across calls.
        auto buf = std::make_shared<QByteArray>();
        // Deleting the socket on disconnect also removes the readyRead connection and with it the
        // captured buffer.
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buf] {
            *buf += s->readAll();
            RecordedRequest r;
            if (!takeRequest(*buf, r))
                return;
            Reply reply;
            // The hook is copied under the lock and called after it is released, so a hook may
            // call requests() or script() without deadlocking on the non-recursive mutex.
            std::function<void(const RecordedRequest&)> hook;
            {
                QMutexLocker lock(&state_->mutex);
                state_->requests.append(r);
                hook = state_->hook;
                auto it = state_->routes.find(r.method + ' ' + r.path);
                if (it == state_->routes.end() || it->replies.isEmpty())
                    reply = Reply::json(404, R"({"message":"rota desconhecida"})");
                else {
                    // Clamps to the last reply: with two scripted replies, requests 1, 2 and 3 get
                    // replies 0, 1 and 1, and "%N" becomes 1, 2 and 3.
                    reply = it->replies.at(qMin(it->served, int(it->replies.size()) - 1));
                    ++it->served;
                    reply.body.replace("%N", QByteArray::number(it->served));
                }
            }
            if (hook)
                hook(r);
            // Using the socket as context drops the answer if the socket is gone before the delay
            // ends; a delay of 0 still answers from the event loop after this handler.
            QTimer::singleShot(reply.delayMs, s, [s, reply] { answer(s, reply); });
        });
    }

    static void answer(QTcpSocket* s, const Reply& reply)
    {
        if (reply.cut == Reply::Cut::BeforeReply) {
            // Resets the connection without sending a byte, so the client sees an error and no
            // status.
            s->abort();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
        for (const auto& h : reply.headers)
            head += h.first + ": " + h.second + "\r\n";
        // Content-Length always states the full body, so a MidBody cut shows up to the client as a
        // short body; Connection: close makes each connection carry one exchange.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (reply.cut == Reply::Cut::MidBody) {
            // Example: a 10-byte body sends 5 bytes; the wait lets them leave before abort()
            // throws away anything still buffered.
            s->write(head + reply.body.left(reply.body.size() / 2));
            s->flush();
            s->waitForBytesWritten(1000);
            s->abort();
            return;
        }
        s->write(head + reply.body);
        s->disconnectFromHost();
    }

    std::shared_ptr<State> state_;
    Options options_;
};

FakeHttpService::FakeHttpService()
    : FakeHttpService(Options())
{
}

// start() then acquire() blocks until run() has listened (or failed to), so the object is ready to
// use on return.
FakeHttpService::FakeHttpService(const Options& options)
    : state_(std::make_shared<State>())
    , worker_(std::make_unique<Worker>(state_, options))
{
    worker_->start();
    worker_->ready.acquire();
}

// quit() ends the worker's exec() and wait() joins it, so the server and sockets are destroyed
// before the state goes.
FakeHttpService::~FakeHttpService()
{
    worker_->quit();
    worker_->wait();
}

quint16 FakeHttpService::port() const
{
    return state_->port;
}
QString FakeHttpService::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(state_->tls ? "https" : "http").arg(port());
}

void FakeHttpService::script(const QByteArray& method, const QByteArray& path, const QList<Reply>& replies)
{
    QMutexLocker lock(&state_->mutex);
    // Replaces any earlier script for this key and resets its counter, so "%N" starts again at 1.
    state_->routes[method + ' ' + path] = State::Route { replies, 0 };
}

void FakeHttpService::addTokenRoutes()
{
    // One reply per route, repeated, so the Nth token request on each route gets a token ending in
    // N.
    script("POST", "/Ecotrace/Autenticacao", { Reply::json(200, R"({"token":"eco-%N"})") });
    script("POST", "/auth/get-token", { Reply::json(200, R"({"token":"ia-%N"})") });
}

QList<RecordedRequest> FakeHttpService::requests() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

QList<RecordedRequest> FakeHttpService::requests(const QByteArray& path) const
{
    QList<RecordedRequest> out;
    // Matches the path only, so requests of any method and any query string are included.
    for (const auto& r : requests())
        if (r.path == path)
            out << r;
    return out;
}

void FakeHttpService::clearRequests()
{
    QMutexLocker lock(&state_->mutex);
    // Clears the records only; route counters keep counting.
    state_->requests.clear();
}

void FakeHttpService::setOnRequest(std::function<void(const RecordedRequest&)> hook)
{
    QMutexLocker lock(&state_->mutex);
    state_->hook = std::move(hook);
}

// Binds a port the system chooses and closes it again, so the number returned had nothing
// listening on it just before.
quint16 FakeHttpService::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace fakes
