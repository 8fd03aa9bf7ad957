// The blocking HTTP clients against the local fake: what is sent, byte for
// byte, and how every kind of failure ends, within its time bound.
#include "fakes/FakeHttpService.h"
#include "platform/http/HttpClient.h"
#include "platform/http/RestClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistagem::http;
using fakes::Reply;

// Tests the blocking HTTP clients against a local fake service that records each raw request and
// plays back scripted replies. Each test sets up a fake, scripts the reply for a method and path,
// calls HttpClient or RestClient, then checks the recorded request bytes and the value or
// exception returned. The tests cover exact wire bytes, how each failure ends and its time bound,
// rejection of malformed addresses before any connection, default ports, TLS peer checks, bearer
// tokens, and RestClient's timeouts and its defaults after reset. With an expected Content-Length
// of 14, the body escape is sent as its six literal characters, not as one encoded character.
TEST(HttpClientTest, PostCarriesCustomHeadersAndBodyByteForByte)
{
    fakes::FakeHttpService fake;
    fake.script("POST", "/api/x", { Reply::json(200, R"({"ok":true})") });
    HttpClient http;
    http.addCustomHeader("Cache-Control", "no-cache");
    http.addCustomHeader("x-access-token", "tok");
    EXPECT_EQ(http.post(fake.baseUrl() + "/api/x", "{\"a\":\"\\u00E7\"}"), QByteArray(R"({"ok":true})"));
    const auto reqs = fake.requests();
    ASSERT_EQ(reqs.size(), 1);
    // Header order is fixed: Host with the fake's port, then the custom headers in the order they
    // were added, then Content-Length and Connection: close.
    EXPECT_EQ(reqs[0].raw,
        "POST /api/x HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(fake.port())
            + "\r\nCache-Control: no-cache\r\nx-access-token: tok\r\nContent-Length: 14\r\n"
              "Connection: close\r\n\r\n{\"a\":\"\\u00E7\"}");
}

TEST(HttpClientTest, FaultsEndWithinTheirBound)
{
    fakes::FakeHttpService fake;
    // Each case pairs a scripted reply with the outcome it must produce: a status and body for the
    // call, or, when status is 0, the kind of transport error expected.
    struct Caso {
        const char* nome;
        Reply reply;
        bool refused;
        int status; // 0: a transport failure is expected
        HttpTransportError::Kind kind;
        QByteArray body;
    };
    const QByteArray erro = R"({"error":"E","message":"M","code":"C"})";
    const Caso casos[] = {
        { "recusada", Reply(), true, 0, HttpTransportError::Kind::Socket, {} },
        { "500 com corpo", Reply::json(500, erro), false, 500, {}, erro },
        { "corpo vazio", Reply::json(200, ""), false, 200, {}, "" },
        { "resposta tardia", Reply::json(200, "{}", 2500), false, 0, HttpTransportError::Kind::ReadTimeout, {} },
        { "queda no meio do corpo", Reply::dropped(Reply::Cut::MidBody, R"({"msg":"metade perdida"})"), false, 0,
            HttpTransportError::Kind::Dropped, {} },
        { "queda antes da resposta", Reply::dropped(Reply::Cut::BeforeReply), false, 0,
            HttpTransportError::Kind::Dropped, {} },
    };
    HttpClient http;
    for (const Caso& c : casos) {
        // Each case scripts its own reply for /f before its exchange, so one case's reply never
        // answers the next.
        fake.script("POST", "/f", { c.reply });
        // The refused case skips the fake and targets a port with no listener, so the connection
        // is refused instead of answered.
        const QString url = c.refused
            ? QStringLiteral("http://127.0.0.1:%1/f").arg(fakes::FakeHttpService::closedPort())
            : fake.baseUrl() + "/f";
        QElapsedTimer t;
        t.start();
        HttpRequest r;
        r.method = "POST";
        r.url = url;
        r.body = "{}";
        try {
            // exchange hands back 500 and empty bodies as ordinary responses, and throws only for
            // transport failures.
            const HttpResponse reply = http.exchange(r);
            EXPECT_EQ(reply.status, c.status) << c.nome;
            EXPECT_EQ(reply.body, c.body) << c.nome;
        } catch (const HttpTransportError& e) {
            // A throw passes only in a case that expects a transport failure, and the kind must
            // match exactly.
            EXPECT_EQ(c.status, 0) << c.nome << ": " << e.what();
            EXPECT_EQ(e.kind(), c.kind) << c.nome << ": " << e.what();
        }
        // Every case must finish under 1800 ms, so the reply delayed by 2500 ms has to be cut off
        // by the read timeout rather than waited for.
        EXPECT_LT(t.elapsed(), 1800) << c.nome;
    }
    // error statuses through the Indy-like calls carry their body
    fake.script("POST", "/f", { Reply::json(500, erro) });
    // Unlike exchange, post throws HttpStatusError for a 500, and the exception keeps both the
    // status and the error body.
    try {
        http.post(fake.baseUrl() + "/f", "{}");
        FAIL();
    } catch (const HttpStatusError& e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_EQ(e.body(), erro);
    }
    // a refused connection is worded as a socket error
    try {
        http.get(QStringLiteral("http://127.0.0.1:%1/").arg(fakes::FakeHttpService::closedPort()));
        FAIL();
    } catch (const HttpTransportError& e) {
        // Upper-casing the message makes the check ignore case.
        EXPECT_TRUE(e.message().toUpper().contains("SOCKET ERROR")) << e.what();
    }
}

TEST(HttpClientTest, InvalidAddressesFailWithoutConnecting)
{
    HttpClient http;
    // The cases are a scheme other than http, a bare path, an address with no host, and an empty
    // string; each must fail as InvalidUrl.
    for (const char* url : { "ftp://127.0.0.1/x", "/Ecotrace/Autenticacao", "http:///x", "" }) {
        try {
            http.get(QLatin1String(url));
            FAIL() << url;
        } catch (const HttpTransportError& e) {
            EXPECT_EQ(e.kind(), HttpTransportError::Kind::InvalidUrl) << url;
        }
    }
}

TEST(HttpClientTest, AddressWithoutPortUsesTheSchemesPort)
{
    fakes::FakeHttpService::Options o;
    o.port = 80;
    fakes::FakeHttpService fake(o);
    // Binding port 80 can fail where the process lacks the rights or the port is taken, so the
    // test skips rather than fails.
    if (!fake.listening())
        GTEST_SKIP() << "port 80 is not available here";
    fake.script("GET", "/sem/porta", { Reply::json(200, "ok") });
    HttpClient http;
    EXPECT_EQ(http.get(QStringLiteral("http://127.0.0.1/sem/porta?a=1")), QByteArray("ok"));
    ASSERT_EQ(fake.requests().size(), 1);
    // With the scheme's default port, the Host header carries no port suffix, and the query string
    // reaches the server apart from the path.
    EXPECT_EQ(fake.requests()[0].header("Host"), QByteArray("127.0.0.1"));
    EXPECT_EQ(fake.requests()[0].query, QByteArray("a=1"));
}

namespace {

// A certificate for 127.0.0.1 made for the run; skipped without openssl.
bool makeCertificate(const QTemporaryDir& dir, QSslCertificate& cert, QSslKey& key)
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem") });
    // A missing openssl binary, a run longer than 20 s, or a non-zero exit all return false, and
    // the caller skips the test.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return false;
    QFile c(dir.filePath("cert.pem")), k(dir.filePath("key.pem"));
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    cert = QSslCertificate(c.readAll());
    key = QSslKey(k.readAll(), QSsl::Rsa);
    return !cert.isNull() && !key.isNull();
}

} // namespace

TEST(HttpClientTest, HttpsVerifiesThePeer)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QTemporaryDir dir;
    fakes::FakeHttpService::Options o;
    if (!makeCertificate(dir, o.certificate, o.key))
        GTEST_SKIP() << "openssl could not make a certificate";
    fakes::FakeHttpService fake(o);
    fake.script("POST", "/seguro", { Reply::json(200, R"({"token":"t"})") });
    // The fake serves TLS once a certificate and key are in its options.
    ASSERT_TRUE(fake.baseUrl().startsWith("https://"));

    // an authority we do not trust: refused before anything is sent
    HttpClient http;
    try {
        // The password appears only in this body; the check below makes sure it does not leak into
        // the error message.
        http.post(fake.baseUrl() + "/seguro", R"({"password":"segredo"})");
        FAIL();
    } catch (const HttpTransportError& e) {
        EXPECT_EQ(e.kind(), HttpTransportError::Kind::Tls) << e.what();
        EXPECT_FALSE(e.message().contains("segredo"));
    }
    // Nothing is recorded, which shows the handshake was refused before the request was written.
    EXPECT_TRUE(fake.requests().isEmpty());

    // trusted authority: the request goes through
    http.setCaCertificates({ o.certificate });
    // Trusting the self-signed certificate as a CA lets the handshake and the POST succeed.
    EXPECT_EQ(http.post(fake.baseUrl() + "/seguro", "{}"), QByteArray(R"({"token":"t"})"));
    // the right authority but another name: refused
    try {
        // The same certificate under the name localhost fails hostname matching, since it names
        // only the IP address.
        http.post(QStringLiteral("https://localhost:%1/seguro").arg(fake.port()), "{}");
        FAIL();
    } catch (const HttpTransportError& e) {
        // The name mismatch may surface as either a TLS or a socket error, so both kinds are
        // accepted.
        EXPECT_TRUE(e.kind() == HttpTransportError::Kind::Tls || e.kind() == HttpTransportError::Kind::Socket)
            << e.what();
    }
    // Only the trusted request was recorded; the mismatched-name attempt never reached the fake.
    EXPECT_EQ(fake.requests().size(), 1);
}

TEST(RestClientTest, BearerTokenAndItsOwnTimeOut)
{
    fakes::FakeHttpService fake;
    fake.script("GET", "/grading/sequence", { Reply::json(200, R"({"data":{}})") });
    RestClient rest;
    // The base ends with a slash and the resource starts with one, yet the recorded target below
    // has a single slash, so the join collapses the doubled slash.
    rest.setBaseUrl(fake.baseUrl() + "/");
    // The query keeps its leading zeros, as in 0057, and arrives unchanged in the target.
    rest.setResource(QStringLiteral("/grading/sequence?sequenceNr=0057&sideNr=1"));
    rest.setBearerToken("abc");
    const RestResponse r = rest.execute();
    EXPECT_EQ(r.status, 200);
    ASSERT_EQ(fake.requests().size(), 1);
    EXPECT_EQ(fake.requests()[0].target, QByteArray("/grading/sequence?sequenceNr=0057&sideNr=1"));
    EXPECT_EQ(fake.requests()[0].header("Authorization"), QByteArray("Bearer abc"));

    // error statuses come back to the caller, they are not thrown
    fake.script("POST", "/auth/get-token", { Reply::json(401, "") });
    // reset clears the previous method, resource and token, so each request below is set up from
    // scratch.
    rest.reset();
    rest.setBaseUrl(fake.baseUrl());
    rest.setResource(QStringLiteral("/auth/get-token"));
    rest.setMethod(RestClient::Method::Post);
    rest.setBody(R"({"email":"e"})");
    // A 401 is returned in RestResponse rather than thrown, unlike HttpClient::post.
    EXPECT_EQ(rest.execute().status, 401);
    // A POST with a body is sent with a JSON content type.
    EXPECT_EQ(fake.requests().last().header("Content-Type"), QByteArray("application/json"));

    // a service that trickles its answer cannot hold the caller past the whole-request bound
    Reply slow = Reply::json(200, "{}", 2500);
    fake.script("GET", "/lento", { slow });
    rest.reset();
    rest.setBaseUrl(fake.baseUrl());
    // Here the resource has no leading slash and the base no trailing one, yet the request must
    // reach the slow /lento script for the timeout to fire, so the join adds the slash.
    rest.setResource(QStringLiteral("lento"));
    rest.transport().setReadTimeoutMs(2000);
    // Worked bound: the reply waits 2500 ms and the read timeout is 2000 ms, but the total bound
    // of 1500 ms fires first, so the call throws well under the 2000 ms checked below.
    rest.transport().setTotalTimeoutMs(1500);
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(rest.execute(), HttpTransportError);
    EXPECT_LT(t.elapsed(), 2000);
    // the defaults after a reset
    rest.reset();
    // After reset the timeouts return to their defaults: connect 1000 ms and total 5000 ms, so the
    // 1500 ms set above does not carry over.
    EXPECT_EQ(rest.transport().connectTimeoutMs(), 1000);
    EXPECT_EQ(rest.transport().totalTimeoutMs(), 5000);
}
