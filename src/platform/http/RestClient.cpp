/*
 * Turns the RestClient's settings into one HttpRequest and passes it to its own HttpClient. Every
 * status comes back as a RestResponse, and only transport failures throw. The constructor relies
 * on reset() to set the fields and the transport's time-out bounds.
 */
#include "platform/http/RestClient.h"

namespace pistagem::http {

RestClient::RestClient()
{
    reset();
}

void RestClient::reset()
{
    baseUrl_.clear();
    resource_.clear();
    method_ = Method::Get;
    body_.clear();
    contentType_.clear();
    bearer_.clear();
    headers_.clear();
    // A fresh HttpClient drops any custom headers and CA certificates that were set through
    // transport() before the REST bounds are applied again.
    http_ = HttpClient();
    http_.setConnectTimeoutMs(1000);
    http_.setReadTimeoutMs(3000);
    http_.setTotalTimeoutMs(5000);
}

QString RestClient::requestUrl() const
{
    QString base = baseUrl_;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString res = resource_;
    while (res.startsWith(QLatin1Char('/')))
        res.remove(0, 1);
    if (res.isEmpty())
        return base;
    return base + QLatin1Char('/') + res;
}

RestResponse RestClient::execute() const
{
    HttpRequest r;
    r.url = requestUrl();
    r.method = method_ == Method::Get ? QByteArray("GET")
        : method_ == Method::Post     ? QByteArray("POST")
                                      : QByteArray("PUT");
    r.headers.append(Header("Accept", "application/json"));
    // A POST or PUT without a content type of its own is sent as application/json.
    if (method_ != Method::Get)
        r.headers.append(
            Header("Content-Type", contentType_.isEmpty() ? QByteArray("application/json") : contentType_));
    // Caller headers follow Accept and Content-Type, and Authorization always comes last.
    r.headers += headers_;
    if (!bearer_.isEmpty())
        r.headers.append(Header("Authorization", "Bearer " + bearer_));
    if (method_ != Method::Get)
        r.body = body_;
    const HttpResponse reply = http_.exchange(r);
    return RestResponse { reply.status, reply.body, reply.headers };
}

} // namespace pistagem::http
