#pragma once
// A local fake of the outside HTTP services (the traceability service and
// the carcass-grading service) for tests.
//
// It listens on 127.0.0.1 on a port of the system's choosing and runs in a
// thread of its own, so a client that blocks its thread (as the module's
// clients do) still gets its answers. Every request is recorded byte for
// byte; answers are scripted per method and path: status, body, headers, a
// delay, and a connection dropped before the reply or in the middle of the
// body. Paths without a script answer 404.
//
//   fakes::FakeHttpService fake;
//   fake.addTokenRoutes();                       // tokens "eco-1", "ia-1", ...
//   fake.script("POST", "/ecotrace/correlacao", {fakes::Reply::json(500, R"({"error":"x"})")});
//   ... point the settings at fake.baseUrl() ...
//   fake.requests("/ecotrace/correlacao").size();
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <functional>
#include <memory>

namespace fakes {

struct RecordedRequest {
    QByteArray raw; // the whole request as received
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray path;
    QByteArray query; // after "?", as sent (still encoded)
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // a header's value by name without regard to case; empty when absent
    QByteArray header(const QByteArray& name) const;
};

struct Reply {
    enum class Cut { None, BeforeReply, MidBody };
    int status = 200;
    QByteArray body; // "%N" is replaced by the number of this request on its route (1, 2, ...)
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0; // wait before answering
    Cut cut = Cut::None;

    static Reply json(int status, const QByteArray& body, int delayMs = 0);
    static Reply dropped(Cut cut, const QByteArray& body = QByteArray(), int status = 200);
};

class FakeHttpService {
public:
    struct Options {
        quint16 port = 0; // 0: the system chooses
        QSslCertificate certificate; // with its key: https
        QSslKey key;
    };
    FakeHttpService();
    explicit FakeHttpService(const Options& options);
    ~FakeHttpService();
    // false when the port asked for could not be taken
    bool listening() const { return port() != 0; }
    FakeHttpService(const FakeHttpService&) = delete;
    FakeHttpService& operator=(const FakeHttpService&) = delete;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>" (https with a certificate)

    // The answers for METHOD PATH, used in order; the last one repeats.
    void script(const QByteArray& method, const QByteArray& path, const QList<Reply>& replies);
    // The token routes of both services: POST /Ecotrace/Autenticacao answers
    // {"token":"eco-N"}, POST /auth/get-token answers {"token":"ia-N"}.
    void addTokenRoutes();

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requests(const QByteArray& path) const;
    void clearRequests();
    // Called in the fake's thread as each request has arrived, before it is answered.
    void setOnRequest(std::function<void(const RecordedRequest&)> hook);

    // A port on 127.0.0.1 where nothing listens (connection refused).
    static quint16 closedPort();

    struct State;

private:
    std::shared_ptr<State> state_;
    class Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace fakes
