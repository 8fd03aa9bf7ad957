#pragma once
// A plain HTTP/1.1 client that blocks its caller, one connection per
// request ("Connection: close").
//
// The calls run on the caller's thread without an event loop: nothing else
// of the thread (timers, reader packets, key presses) runs while a request
// waits; what arrives meanwhile is handled after the call returns (see
// BusyGuard to drop it instead). Every wait is bounded:
//   - connect: connectTimeoutMs (1000 by default) for the TCP connection;
//   - read: readTimeoutMs (1000 by default) for each wait on the socket
//     (TLS handshake, sending, every piece of the reply);
//   - whole request: totalTimeoutMs when not 0 (none by default).
// https addresses use TLS with the server's certificate checked against the
// system's authorities (or the ones set with setCaCertificates) and its
// name against the host; a certificate that fails either check ends the
// request before anything is sent. An address without a port uses 80 or 443.
#include "platform/http/HttpTypes.h"

#include <QSslCertificate>

namespace pistagem::http {

class HttpClient {
public:
    HttpClient() = default;

    void setConnectTimeoutMs(int ms) { connectTimeoutMs_ = ms; }
    int connectTimeoutMs() const { return connectTimeoutMs_; }
    void setReadTimeoutMs(int ms) { readTimeoutMs_ = ms; }
    int readTimeoutMs() const { return readTimeoutMs_; }
    void setTotalTimeoutMs(int ms) { totalTimeoutMs_ = ms; }
    int totalTimeoutMs() const { return totalTimeoutMs_; }

    // Authorities trusted for https in place of the system's (tests, private CAs).
    void setCaCertificates(const QList<QSslCertificate>& cas) { cas_ = cas; }

    // Custom headers, sent with every request after Host, in the order added.
    void clearCustomHeaders() { custom_.clear(); }
    void addCustomHeader(const QByteArray& name, const QByteArray& value) { custom_.append(Header(name, value)); }
    const HeaderList& customHeaders() const { return custom_; }

    // One request; returns whatever status the server answered.
    // Throws HttpTransportError when there is no complete reply.
    HttpResponse exchange(const HttpRequest& request) const;

    // The request with the custom headers; a status outside 2xx throws
    // HttpStatusError carrying the reply body. Returns the reply body.
    QByteArray post(const QString& url, const QByteArray& body) const;
    QByteArray put(const QString& url, const QByteArray& body) const;
    QByteArray get(const QString& url) const;
    QByteArray send(const QByteArray& method, const QString& url, const QByteArray& body) const;

private:
    int connectTimeoutMs_ = 1000;
    int readTimeoutMs_ = 1000;
    int totalTimeoutMs_ = 0;
    HeaderList custom_;
    QList<QSslCertificate> cas_;
};

} // namespace pistagem::http
