#pragma once
// A REST client in the usual shape: a base address, a resource appended to
// it, a method, an optional JSON body and an optional bearer token. It
// returns every status to its caller (a REST caller reads error replies
// itself); only the absence of a reply throws (HttpTransportError).
//
// Unlike the plain client it has no per-service setting for time-outs, so it
// brings bounds of its own: a service that hangs must not hold the calling
// station for long. Defaults: connect 1000 ms, each read 3000 ms, the whole
// request 5000 ms.
#include "platform/http/HttpClient.h"

namespace pistagem::http {

struct RestResponse {
    int status = 0;
    QByteArray content;
    HeaderList headers;
};

class RestClient {
public:
    enum class Method { Get, Post, Put };

    RestClient();
    // Back to a fresh client: no address, resource, body, headers or token;
    // method GET; the default time-outs.
    void reset();

    void setBaseUrl(const QString& url) { baseUrl_ = url; }
    const QString& baseUrl() const { return baseUrl_; }
    void setResource(const QString& resource) { resource_ = resource; }
    const QString& resource() const { return resource_; }
    void setMethod(Method m) { method_ = m; }
    void setBody(const QByteArray& body, const QByteArray& contentType = "application/json")
    {
        body_ = body;
        contentType_ = contentType;
    }
    void addHeader(const QByteArray& name, const QByteArray& value) { headers_.append(Header(name, value)); }
    // The bearer scheme: every request carries "Authorization: Bearer <token>".
    void setBearerToken(const QByteArray& token) { bearer_ = token; }
    void clearBearerToken() { bearer_.clear(); }

    HttpClient& transport() { return http_; }

    // base address and resource joined by one "/"
    QString requestUrl() const;
    RestResponse execute() const;

private:
    QString baseUrl_, resource_;
    Method method_ = Method::Get;
    QByteArray body_, contentType_, bearer_;
    HeaderList headers_;
    HttpClient http_;
};

} // namespace pistagem::http
