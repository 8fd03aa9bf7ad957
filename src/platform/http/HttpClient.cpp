/*
 * Performs one HTTP/1.1 exchange on a blocking socket, with no event loop. exchange connects,
 * writes the whole request with 'Connection: close', and reads until parseHead has the headers and
 * completeBody finds the body complete for the framing they announce. A Budget cuts every wait so
 * that one overall deadline holds. Transport failures throw HttpTransportError with a kind, and
 * send turns any status outside 2xx into HttpStatusError.
 */
#include "platform/http/HttpClient.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>
#include <memory>
#include <optional>

namespace pistagem::http {

QByteArray headerValue(const HeaderList& headers, const QByteArray& name)
{
    // The first match wins, and an absent header reads as an empty value, the same as a header
    // sent empty.
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

namespace {

using Kind = HttpTransportError::Kind;

QString socketText(const QAbstractSocket& s)
{
    return QStringLiteral("Socket Error # %1 %2").arg(int(s.error())).arg(s.errorString());
}

// Time left of a wait: the per-wait limit, cut by the whole request's deadline.
class Budget {
public:
    explicit Budget(int totalMs)
        : total_(totalMs)
    {
        clock_.start();
    }
    int cut(int waitMs) const
    {
        // A total of zero or less means there is no overall deadline. Otherwise the wait is the
        // smaller of its own limit and the time left, never negative: with 10000 ms in total, 9200
        // elapsed and a 3000 ms wait, it gets 800.
        if (total_ <= 0)
            return waitMs;
        const qint64 left = total_ - clock_.elapsed();
        return int(qBound<qint64>(qint64(0), left, qint64(waitMs)));
    }
    // Asked after a wait failed: true when the deadline, not the wait's own limit, bounded that
    // wait.
    bool totalRanOut(int waitMs) const { return total_ > 0 && cut(waitMs) < waitMs; }

private:
    int total_;
    QElapsedTimer clock_;
};

// What we know of the reply so far.
struct Parsed {
    bool headersDone = false;
    int headerEnd = 0;
    HttpResponse response;
    // UntilClose is the default, so a reply with neither chunked encoding nor Content-Length is
    // read until the server closes.
    enum class Length { Fixed, Chunked, UntilClose, None } length = Length::UntilClose;
    qint64 contentLength = 0;
};

bool parseHead(const QByteArray& buf, Parsed& p, const QByteArray& method)
{
    const int end = buf.indexOf("\r\n\r\n");
    // Returns false until the blank line that ends the head has arrived; the caller tries again
    // with more data.
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    // HTTP/1.1 200 OK
    const QList<QByteArray> parts = statusLine.split(' ');
    bool ok = false;
    const int status = parts.value(1).toInt(&ok);
    if (!statusLine.startsWith("HTTP/") || !ok)
        throw HttpTransportError(Kind::BadReply, QStringLiteral("Resposta HTTP inválida do servidor."));
    p.response.status = status;
    // The reason is whatever follows the version, the status and two spaces: 'HTTP/1.1 404 Not
    // Found' gives 'Not Found'.
    p.response.reason = statusLine.mid(parts.value(0).size() + parts.value(1).size() + 2);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Lines without a colon, or starting with one, are ignored.
        if (colon > 0)
            p.response.headers.append(Header(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    p.headerEnd = end + 4;
    p.headersDone = true;
    const QByteArray te = headerValue(p.response.headers, "Transfer-Encoding").toLower();
    const QByteArray cl = headerValue(p.response.headers, "Content-Length");
    // Framing is chosen in this order: replies that carry no body by rule, then chunked, then
    // Content-Length; a bad or negative length throws.
    if (method == "HEAD" || status == 204 || status == 304 || (status >= 100 && status < 200))
        p.length = Parsed::Length::None;
    else if (te.contains("chunked"))
        p.length = Parsed::Length::Chunked;
    else if (!cl.isEmpty()) {
        p.contentLength = cl.trimmed().toLongLong(&ok);
        if (!ok || p.contentLength < 0)
            throw HttpTransportError(Kind::BadReply, QStringLiteral("Resposta HTTP inválida do servidor."));
        p.length = Parsed::Length::Fixed;
    }
    return true;
}

// Decodes a chunked body; nullopt while it is incomplete.
std::optional<QByteArray> dechunk(const QByteArray& data)
{
    QByteArray out;
    int pos = 0;
    // The body is decoded again from the start on each call, so partial input only means a later
    // retry. Sizes are hex and extensions after ';' are dropped: a chunk of size 5 holding
    // 'hello', then the zero-size chunk and a final CRLF, yields 'hello'.
    for (;;) {
        const int eol = data.indexOf("\r\n", pos);
        if (eol < 0)
            return std::nullopt;
        QByteArray sizeText = data.mid(pos, eol - pos);
        const int semi = sizeText.indexOf(';');
        if (semi >= 0)
            sizeText.truncate(semi);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            throw HttpTransportError(Kind::BadReply, QStringLiteral("Resposta HTTP inválida do servidor."));
        pos = eol + 2;
        if (size == 0) {
            // trailers end with an empty line
            return data.indexOf("\r\n", pos) >= 0 ? std::optional<QByteArray>(out) : std::nullopt;
        }
        // The chunk and its trailing CRLF must both be present; those two bytes are skipped, not
        // checked.
        if (data.size() < pos + size + 2)
            return std::nullopt;
        out.append(data.mid(pos, size));
        pos += int(size) + 2;
    }
}

// The body once the reply is complete; nullopt while more must be read.
std::optional<QByteArray> completeBody(const QByteArray& buf, const Parsed& p, bool closed)
{
    const QByteArray rest = buf.mid(p.headerEnd);
    switch (p.length) {
    case Parsed::Length::None:
        return QByteArray();
    case Parsed::Length::Fixed:
        if (rest.size() >= p.contentLength)
            return rest.left(p.contentLength);
        return std::nullopt;
    case Parsed::Length::Chunked:
        return dechunk(rest);
    case Parsed::Length::UntilClose:
        if (closed)
            return rest;
        return std::nullopt;
    }
    return std::nullopt;
}

QByteArray hostHeader(const QUrl& url, bool tls)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port(-1);
    if (port >= 0 && port != (tls ? 443 : 80))
        host += ':' + QByteArray::number(port);
    return host;
}

} // namespace

HttpResponse HttpClient::exchange(const HttpRequest& request) const
{
    const QUrl url(request.url, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // The message shows the URL without its user info, so credentials stay out of the error text.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw HttpTransportError(Kind::InvalidUrl,
            QStringLiteral("Endereço de serviço inválido: %1").arg(url.toString(QUrl::RemoveUserInfo)));
    const bool tls = scheme == QLatin1String("https");
    const quint16 port = quint16(url.port(tls ? 443 : 80));
    const Budget budget(totalTimeoutMs_);

    std::unique_ptr<QTcpSocket> socket;
    QSslSocket* ssl = nullptr;
    if (tls) {
        auto s = std::make_unique<QSslSocket>();
        ssl = s.get();
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Certificates given to the client replace the default CA list rather than adding to it.
        if (!cas_.isEmpty())
            conf.setCaCertificates(cas_);
        s->setSslConfiguration(conf);
        s->setPeerVerifyName(url.host());
        socket = std::move(s);
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(url.host(), port);
    }
    // Throws the given timeout kind when the socket reports a timeout or the deadline cut the
    // wait; otherwise it returns and the caller throws its own error.
    const auto timeoutOr = [&](int waitMs, Kind kind, const QString& what) {
        if (socket->error() == QAbstractSocket::SocketTimeoutError || budget.totalRanOut(waitMs))
            throw HttpTransportError(kind, what);
    };
    if (!socket->waitForConnected(budget.cut(connectTimeoutMs_))) {
        timeoutOr(connectTimeoutMs_, Kind::ConnectTimeout, QStringLiteral("Tempo de conexão esgotado."));
        throw HttpTransportError(Kind::Socket, socketText(*socket));
    }
    const QString readTimedOut = QStringLiteral("Tempo de leitura esgotado.");
    if (ssl && !ssl->waitForEncrypted(budget.cut(readTimeoutMs_))) {
        // Certificate errors are reported before the timeout check.
        if (!ssl->sslHandshakeErrors().isEmpty()) {
            QStringList texts;
            for (const auto& e : ssl->sslHandshakeErrors())
                texts << e.errorString();
            throw HttpTransportError(Kind::Tls,
                QStringLiteral("Certificado do servidor recusado: %1").arg(texts.join(QStringLiteral("; "))));
        }
        timeoutOr(readTimeoutMs_, Kind::ReadTimeout, readTimedOut);
        throw HttpTransportError(Kind::Tls, QStringLiteral("Falha na conexão segura: %1").arg(ssl->errorString()));
    }

    QByteArray head = request.method + ' ';
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    head += target + " HTTP/1.1\r\nHost: " + hostHeader(url, tls) + "\r\n";
    for (const auto& h : request.headers)
        head += h.first + ": " + h.second + "\r\n";
    // Every method other than GET and HEAD sends Content-Length and the body, even when it is
    // empty, e.g. 'Content-Length: 0' for an empty POST.
    if (request.method != "GET" && request.method != "HEAD")
        head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    // Asking the server to close is what lets a reply without length framing end at the close.
    head += "Connection: close\r\n\r\n";
    socket->write(head + (request.method != "GET" && request.method != "HEAD" ? request.body : QByteArray()));
    while (socket->bytesToWrite() > 0) {
        if (!socket->waitForBytesWritten(budget.cut(readTimeoutMs_))) {
            timeoutOr(readTimeoutMs_, Kind::ReadTimeout, readTimedOut);
            throw HttpTransportError(Kind::Socket, socketText(*socket));
        }
    }

    QByteArray buf;
    Parsed parsed;
    for (;;) {
        // Reading before the state check keeps data that arrived together with the close.
        buf += socket->readAll();
        const bool closed = socket->state() != QAbstractSocket::ConnectedState;
        if (!parsed.headersDone)
            parseHead(buf, parsed, request.method);
        if (parsed.headersDone) {
            if (auto body = completeBody(buf, parsed, closed)) {
                parsed.response.body = *body;
                // The socket is dropped at once, since the reply is complete and the connection is
                // not reused.
                socket->abort();
                return parsed.response;
            }
        }
        // A close before the head or the body is complete makes the request fail as dropped.
        if (closed)
            throw HttpTransportError(
                Kind::Dropped, QStringLiteral("Conexão encerrada pelo servidor antes do fim da resposta."));
        if (!socket->waitForReadyRead(budget.cut(readTimeoutMs_))) {
            if (socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState)
                continue; // data or the close arrived with the failed wait
            timeoutOr(readTimeoutMs_, Kind::ReadTimeout, readTimedOut);
            throw HttpTransportError(Kind::Socket, socketText(*socket));
        }
    }
}

QByteArray HttpClient::send(const QByteArray& method, const QString& url, const QByteArray& body) const
{
    HttpRequest r;
    r.method = method;
    r.url = url;
    r.headers = custom_;
    r.body = body;
    const HttpResponse reply = exchange(r);
    // Only 2xx counts as success. Redirects are not followed, so a 301 throws with its status and
    // body, while a 204 returns an empty body.
    if (reply.status < 200 || reply.status > 299)
        throw HttpStatusError(reply.status, reply.body);
    return reply.body;
}

QByteArray HttpClient::post(const QString& url, const QByteArray& body) const
{
    return send("POST", url, body);
}
QByteArray HttpClient::put(const QString& url, const QByteArray& body) const
{
    return send("PUT", url, body);
}
QByteArray HttpClient::get(const QString& url) const
{
    return send("GET", url, QByteArray());
}

} // namespace pistagem::http
