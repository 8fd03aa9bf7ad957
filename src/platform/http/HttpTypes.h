#pragma once
// Requests, replies and failures of the blocking HTTP clients.
#include "platform/base/Error.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace pistagem::http {

using Header = QPair<QByteArray, QByteArray>;
using HeaderList = QList<Header>;

// The value of a header by name, without regard to case; empty when absent.
QByteArray headerValue(const HeaderList& headers, const QByteArray& name);

struct HttpRequest {
    QByteArray method = "GET";
    QString url; // scheme://host[:port]/path[?query]; http or https
    HeaderList headers; // sent in this order after Host
    QByteArray body; // sent with Content-Length for every method but GET/HEAD
};

struct HttpResponse {
    int status = 0;
    QByteArray reason;
    HeaderList headers;
    QByteArray body;
};

// The service answered, with a status that is not a success (not 2xx).
// The message is the reply body as UTF-8 text, so a caller can read a JSON
// error object from it.
class HttpStatusError : public Error {
public:
    HttpStatusError(int status, const QByteArray& body)
        : Error(QString::fromUtf8(body))
        , status_(status)
        , body_(body)
    {
    }
    int status() const { return status_; }
    const QByteArray& body() const { return body_; }

private:
    int status_;
    QByteArray body_;
};

// No usable reply: the address is wrong, the connection failed or broke,
// the server's certificate was refused, or a time-out ran out. Socket-level
// failures word their message "Socket Error # <code> <text>".
class HttpTransportError : public Error {
public:
    enum class Kind { InvalidUrl, Socket, ConnectTimeout, ReadTimeout, Tls, Dropped, BadReply };
    HttpTransportError(Kind kind, const QString& message)
        : Error(message)
        , kind_(kind)
    {
    }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace pistagem::http
