// The slaughter correlation end to end: settings in PostgreSQL, both
// requests of every attempt against the local fake, the log rows.
#include "ServicoFixture.h"
#include "integration/JsonTexto.h"
#include "platform/base/Error.h"

#include <QElapsedTimer>

using namespace pistagem::integration;
using fakes::Reply;
using namespace servico;

namespace {

// One-row query whose columns the correlation send reads; kCorpo is this row as the request body,
// with the date reformatted as 2025-08-12 and the numeric columns written as bare numbers, while
// id_registro_abate does not appear in it.
const char* kSqlCorrelacao
    = "select to_date('12/08/2025','dd/mm/yyyy') data_abate, '12.345.678/0001-95'::varchar(20) st_forn_cpf_cnpj,"
      " 'ISENTO'::varchar(20) st_forn_ie, '123/1'::varchar(100) forn_nfs, '12-3'::varchar(20) nr_lote_abate,"
      " 57::numeric(8) nr_sequencial, 60::numeric(8) nr_sequencial_final, 3::numeric(8) id_escala_abate,"
      " 99::numeric(10) id_registro_abate";
// Compared byte for byte with each recorded send body and with the envio column of every log row,
// so member order and escaping must match the client's JSON writer exactly.
const QByteArray kCorpo = R"({"v_dt_abate":"2025-08-12","v_forn_cpf_cnpj":"12.345.678/0001-95","v_forn_ie":"ISENTO",)"
                          R"("v_forn_nfes":"123/1","v_nr_lote_abate":"12-3","v_nr_sequencial":57,)"
                          R"("v_nr_sequencial_final":60,"v_nr_escala_abate":3})";
// Send path scripted on the fake; the tests tell sends apart from token requests by comparing a
// request's path with this and with /Ecotrace/Autenticacao.
const QByteArray kRota = "/ecotrace/EnviaCorrelacionamentoAbate";

} // namespace

class CorrelacaoTest : public ServicoFixture {
protected:
    // Built in class from conn, which the ServicoFixture base creates before this member is
    // initialised.
    pistagem::db::Query dados { conn.get() };
    void SetUp() override
    {
        ServicoFixture::SetUp();
        // Only sets the SQL; each test opens the query itself, and some replace the SQL first.
        dados.setSql(QString::fromLatin1(kSqlCorrelacao));
    }
    // nothing of the password or a token in any log column
    void semSegredos()
    {
        // Scans the four text columns of every log row, so a call that logged the password or any
        // eco- token the fake hands out fails the test.
        for (const Log& l : logs()) {
            for (const QString& t : { l.envio, l.retorno, l.mensagem, l.identificador }) {
                EXPECT_FALSE(t.contains(kSenha));
                EXPECT_FALSE(t.contains(QLatin1String("eco-")));
            }
        }
    }
};

// The fake answers all three attempts with 500; the client must ask for a token before each send,
// give up after the third and raise that reply's error, while the three log rows outlive the
// caller's rollback.
TEST_F(CorrelacaoTest, ThreeFailuresThreeTokensThreeSendsLogSurvivesRollback)
{
    fake.script("POST", kRota,
        { Reply::json(500, R"({"error":"Lote 1 recusado"})"), Reply::json(500, R"({"error":"Lote 2 recusado"})"),
            Reply::json(500, R"({"error":"Lote \"3\" recusado"})") });
    // Opened on the same connection the client logs through, so if the log rows belonged to this
    // transaction the rollback would leave zero instead of three.
    conn->startTransaction();
    conn->executeDirect(
        QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (299, 'marca')"));
    dados.open();
    FonteQuery rows(dados);
    auto c = cliente();
    try {
        c->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows);
        FAIL() << "the third error must reach the caller";
    } catch (const pistagem::Error& e) {
        // The error member wins, and its escaped quotes come back decoded in the exception text.
        EXPECT_EQ(e.message(), QStringLiteral("Lote \"3\" recusado"));
    }
    conn->rollback();
    // The 299 row is gone, proving the rollback happened; the log count below then shows logging
    // ran outside it.
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_fis.empresa WHERE codigo_empresa = 299"), "0");

    // Requests are recorded per path in arrival order, so index i of both lists belongs to attempt
    // i.
    const auto tokens = fake.requests("/Ecotrace/Autenticacao");
    const auto sends = fake.requests(kRota);
    ASSERT_EQ(tokens.size(), 3);
    ASSERT_EQ(sends.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tokens[i].body,
            QByteArray(R"({"cnpj":"12345678000195","email":"integracao@planta.test",)"
                       R"("password":"S3nha-Muito-Secreta"})"));
        // The fake numbers its tokens in issue order, so eco-1, eco-2, eco-3 proves no token was
        // reused across attempts.
        EXPECT_EQ(sends[i].header("x-access-token"), "eco-" + QByteArray::number(i + 1)); // a fresh token each time
        EXPECT_EQ(sends[i].header("Content-type"), QByteArray("application/json"));
        EXPECT_EQ(sends[i].body, kCorpo);
    }
    // token, send, token, send, ...
    const auto all = fake.requests();
    // Six requests in all: three attempts, each a token request followed by one send.
    ASSERT_EQ(all.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(all[i].path, i % 2 == 0 ? QByteArray("/Ecotrace/Autenticacao") : kRota);

    // logs() yields rows in insertion order, so row i matches attempt i and its reply message.
    const auto rows3 = logs();
    ASSERT_EQ(rows3.size(), 3);
    const QStringList msgs { "Lote 1 recusado", "Lote 2 recusado", "Lote \"3\" recusado" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows3[i].situacao, QStringLiteral("Falha na Execução"));
        EXPECT_EQ(rows3[i].recurso, QStringLiteral("10"));
        // Built from nr_lote_abate 12-3 and nr_sequencial 57 of the dataset row.
        EXPECT_EQ(rows3[i].identificador, QStringLiteral("Lote 12-3 - Sequêncial 57"));
        EXPECT_EQ(rows3[i].envio, QString::fromUtf8(kCorpo));
        EXPECT_EQ(rows3[i].mensagem, msgs[i]);
        // A failure stores the JSON object that MontaRetornoFalha builds from the message, not the
        // raw reply body.
        EXPECT_EQ(rows3[i].retorno, TFMXEcoTrace::MontaRetornoFalha(msgs[i]));
    }
    // Every row the client wrote carries a timestamp.
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_mat.integracao_log WHERE data_hora IS NULL"), "0");
    semSegredos();
}

// A 503 followed by a 200: the loop stops at the first success, after two token and two send
// requests.
TEST_F(CorrelacaoTest, SuccessOnTheSecondAttemptLogsBoth)
{
    fake.script("POST", kRota,
        { Reply::json(503, R"({"message":"ocupado"})"), Reply::json(200, R"({"msg":"ok","success":true})") });
    dados.open();
    FonteQuery rows(dados);
    auto c = cliente();
    // MSGRetorno holds the raw body of the successful reply.
    EXPECT_TRUE(c->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows));
    EXPECT_EQ(c->MSGRetorno(), QStringLiteral(R"({"msg":"ok","success":true})"));
    EXPECT_EQ(fake.requests("/Ecotrace/Autenticacao").size(), 2);
    EXPECT_EQ(fake.requests(kRota).size(), 2);
    const auto l = logs();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Falha na Execução"));
    // The failure message comes from the 503 body's message member; the success message comes from
    // the msg member.
    EXPECT_EQ(l[0].mensagem, QStringLiteral("ocupado"));
    EXPECT_EQ(l[1].situacao, QStringLiteral("Executada"));
    EXPECT_EQ(l[1].mensagem, QStringLiteral("ok"));
    EXPECT_EQ(l[1].retorno, QStringLiteral(R"({"msg":"ok","success":true})"));
    semSegredos();
}

TEST_F(CorrelacaoTest, EmptyDatasetOrMissingResourceSendsNothingAndIsLogged)
{
    // the correlation query found no row: nothing goes out
    dados.setSql(QString::fromLatin1(kSqlCorrelacao) + QStringLiteral(" where false"));
    // Opens with no rows, so the client cannot build a body.
    dados.open();
    FonteQuery vazio(dados);
    // Returns false without raising and without any request; the JSON-generation failure is logged
    // under resource 10.
    EXPECT_FALSE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&vazio));
    // A null source takes the same path: false, no request, one more log row, so two rows after
    // both calls.
    EXPECT_FALSE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(nullptr));
    EXPECT_TRUE(fake.requests().isEmpty());
    auto l = logs();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].envio, QStringLiteral("Problema com a geração do JSON em EnviaCorrelacionamentoAbateMETODO"));
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Não foi possível gerar o JSON em EnviaCorrelacionamentoAbateMETODO."));
    EXPECT_EQ(l[0].situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(l[0].recurso, QStringLiteral("10"));

    // a resource not registered: logged with resource 0, no error, nothing sent
    db.admin(
        QStringLiteral("DELETE FROM vanto_mat.integracao_recurso WHERE nome_recurso = 'EnviaCorrelacionamentoAbate'"));
    // Restores the one-row SQL so this second check fails only because the resource is gone.
    dados.setSql(QString::fromLatin1(kSqlCorrelacao));
    dados.open();
    FonteQuery rows(dados);
    // With no registered resource the call returns false, sends nothing and logs a row with
    // resource 0.
    EXPECT_FALSE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows));
    EXPECT_TRUE(fake.requests().isEmpty());
    l = logs();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2].recurso, QStringLiteral("0"));
    EXPECT_EQ(l[2].mensagem, QStringLiteral("EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado"));
    // The retorno column holds a JSON object whose success member reads as the text false.
    EXPECT_EQ(lerObjetoJson(l[2].retorno).value("success").toString(), QStringLiteral("false"));
}

// Each case resets the log and the recorded requests, points the resource at either a closed port
// or the fake, and checks the raise, the elapsed time, the log rows and the token count.
TEST_F(CorrelacaoTest, FaultTable)
{
    struct Caso {
        const char* nome;
        QList<Reply> replies; // empty: the endpoint refuses connections
        // Whether the call ends in a pistagem::Error after all three attempts.
        bool raises;
        const char* texto; // raised text, or the log's message on success
        // 3 when every attempt failed, 1 when the first reply ended the call, 0 when nothing was
        // logged.
        int logRows;
        const char* situacao; // of the last row
        bool retornoVazio; // json_retorno of the last row empty
    };
    // The 500 cases show the order the raised text is taken in: error, then message, then code,
    // then the raw body. A 200 reply never retries: success false or a non-JSON body returns true
    // but logs a failure, and an empty body returns true and logs nothing.
    const Caso casos[] = {
        { "conexao recusada", {}, true, "Socket Error - Servidor não Localizado", 3, "Falha na Execução", false },
        { "500 error", { Reply::json(500, R"({"error":"E","message":"M","code":"C"})") }, true, "E", 3,
            "Falha na Execução", false },
        { "500 message", { Reply::json(500, R"({"message":"M","code":"C"})") }, true, "M", 3, "Falha na Execução",
            false },
        { "500 code", { Reply::json(500, R"({"code":417})") }, true, "417", 3, "Falha na Execução", false },
        { "200 success false", { Reply::json(200, R"({"success":false,"msg":"recusado"})") }, false, "recusado", 1,
            "Falha na Execução", false },
        { "corpo nao JSON", { Reply::json(200, "Aceito, obrigado") }, false, "Aceito, obrigado", 1, "Falha na Execução",
            true },
        { "500 corpo nao JSON", { Reply::json(500, "Erro interno") }, true, "Erro interno", 3, "Falha na Execução",
            false },
        { "corpo vazio", { Reply::json(200, "") }, false, "", 0, "", false },
        { "resposta tardia", { Reply::json(200, R"({"success":true})", 2500) }, true, "Tempo de leitura esgotado.", 3,
            "Falha na Execução", false },
        { "queda no meio do corpo", { Reply::dropped(Reply::Cut::MidBody, R"({"success":true,"msg":"quase"})") }, true,
            "Conexão encerrada pelo servidor antes do fim da resposta.", 3, "Falha na Execução", false },
    };
    for (const Caso& c : casos) {
        db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_log"));
        fake.clearRequests();
        // No scripted replies means the connection is refused, so the endpoint is moved to a port
        // nothing listens on.
        if (c.replies.isEmpty())
            endpoint(QStringLiteral("EnviaCorrelacionamentoAbate"),
                QStringLiteral("http://127.0.0.1:%1/x").arg(fakes::FakeHttpService::closedPort()));
        else {
            // Resets the endpoint to the fake, because an earlier case may have left it on the
            // closed port.
            endpoint(QStringLiteral("EnviaCorrelacionamentoAbate"), fake.baseUrl() + QString::fromLatin1(kRota));
            fake.script("POST", kRota, c.replies);
        }
        dados.open();
        FonteQuery rows(dados);
        QElapsedTimer t;
        t.start();
        try {
            EXPECT_TRUE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows)) << c.nome;
            EXPECT_FALSE(c.raises) << c.nome;
        } catch (const pistagem::Error& e) {
            EXPECT_TRUE(c.raises) << c.nome << ": " << e.what();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto)) << c.nome;
        }
        // three attempts of two requests, each bounded by 1000 ms
        EXPECT_LT(t.elapsed(), 3 * 1000 + 1500) << c.nome;
        const auto l = logs();
        ASSERT_EQ(l.size(), c.logRows) << c.nome;
        if (c.logRows) {
            EXPECT_EQ(l.last().situacao, QString::fromUtf8(c.situacao)) << c.nome;
            EXPECT_EQ(l.last().retorno.isEmpty(), c.retornoVazio) << c.nome;
            if (!c.raises) {
                EXPECT_EQ(l.last().mensagem, QString::fromUtf8(c.texto)) << c.nome;
            }
        }
        // One token request per attempt: 3 when all attempts failed, 1 when the first reply ended
        // the call.
        EXPECT_EQ(fake.requests("/Ecotrace/Autenticacao").size(), c.raises ? 3 : 1) << c.nome;
    }
}

// A failing token request raises after three attempts without any send; without an error or
// message member, the text is Autenticação falhou: followed by the body or by the parse problem.
TEST_F(CorrelacaoTest, TokenFailures)
{
    dados.open();
    struct Caso {
        const char* nome;
        Reply token;
        const char* texto;
    };
    const Caso casos[] = {
        { "401 com error", Reply::json(401, R"({"error":"Credenciais inválidas"})"), "Credenciais inválidas" },
        { "401 com message", Reply::json(401, R"({"message":"Usuário bloqueado"})"), "Usuário bloqueado" },
        { "401 sem JSON", Reply::json(401, "negado"), "Autenticação falhou: negado" },
        { "200 sem token", Reply::json(200, R"({"tok":"x"})"),
            "Autenticação falhou: Resposta JSON sem o membro \"token\"" },
    };
    for (const Caso& c : casos) {
        fake.clearRequests();
        // Only the token route is scripted here, so a send that got through would show up in the
        // kRota check.
        fake.script("POST", "/Ecotrace/Autenticacao", { c.token });
        FonteQuery rows(dados);
        try {
            cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows);
            FAIL() << c.nome;
        } catch (const pistagem::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto)) << c.nome;
        }
        EXPECT_EQ(fake.requests("/Ecotrace/Autenticacao").size(), 3) << c.nome;
        EXPECT_TRUE(fake.requests(kRota).isEmpty()) << c.nome;
    }
    // a service that cannot be reached at all
    configura(fake.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(fakes::FakeHttpService::closedPort()));
    FonteQuery rows(dados);
    try {
        cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows);
        FAIL();
    } catch (const pistagem::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Autenticação falhou: Socket Error - Servidor não Localizado"));
    }
    // an empty token reply: the send goes out with an empty header
    configura(fake.baseUrl());
    fake.clearRequests();
    fake.script("POST", "/Ecotrace/Autenticacao", { Reply::json(200, "") });
    fake.script("POST", kRota, { Reply::json(200, R"({"success":true})") });
    FonteQuery again(dados);
    EXPECT_TRUE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&again));
    ASSERT_EQ(fake.requests(kRota).size(), 1);
    // Checked in the raw bytes because the header must be present with an empty value, not just
    // absent.
    EXPECT_TRUE(fake.requests(kRota)[0].raw.contains("\r\nx-access-token: \r\n"));
}

TEST_F(CorrelacaoTest, LoggingThatFailsNeverFailsTheCallNorTheCallersTransaction)
{
    // Without the log function every log insert fails, yet the call must still return true.
    db.admin(QStringLiteral("DROP FUNCTION vanto_mat_pkg_integracao_log.inserir_log_ecotrace"));
    fake.script("POST", kRota, { Reply::json(200, R"({"msg":"ok","success":true})") });
    conn->startTransaction();
    conn->executeDirect(
        QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (298, 'marca')"));
    dados.open();
    FonteQuery rows(dados);
    EXPECT_TRUE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows));
    // Committing keeps row 298, so a failed log write did not abort or roll back the caller's open
    // transaction.
    conn->commit();
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_fis.empresa WHERE codigo_empresa = 298"), "1");
}

// A token is asked for once per connection and used while the service takes
// it: a refused request, a change of the settings and a reconnect each make
// the next attempt ask for a new one.
TEST_F(CorrelacaoTest, TokenKeptForTheConnectionUntilRefusedChangedOrReconnected)
{
    dados.open();
    // Builds a new client and a new FonteQuery over the open dados on each call, so any token
    // reuse seen here outlives the client object.
    const auto envia = [&] {
        FonteQuery rows(dados);
        return cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows);
    };
    // the tokens the sends carried and the token requests since the last look
    const auto vistos = [&] {
        // Records pede for each token request and the carried token for each send, then clears the
        // fake so the next check sees only new traffic.
        QList<QByteArray> t;
        for (const auto& r : fake.requests())
            t << (r.path == kRota ? r.header("x-access-token") : QByteArray("pede"));
        fake.clearRequests();
        return t;
    };
    using L = QList<QByteArray>;
    // A single 200 is scripted, yet both calls below expect success.
    fake.script("POST", kRota, { Reply::json(200, R"({"success":true})") });
    EXPECT_TRUE(envia());
    EXPECT_TRUE(envia());
    // The first call asks once and the second reuses eco-1 without asking.
    EXPECT_EQ(vistos(), (L { "pede", "eco-1", "eco-1" }));

    // refused: the next attempt asks again, and keeps the new one
    fake.script("POST", kRota, { Reply::json(401, R"({"error":"token expirado"})"), Reply::json(200, "{}") });
    EXPECT_TRUE(envia());
    EXPECT_TRUE(envia());
    EXPECT_EQ(vistos(), (L { "eco-1", "pede", "eco-2", "eco-2" }));

    // the settings changed
    db.admin(QStringLiteral("UPDATE vanto_mat.integracao_api SET senha = 'nova' WHERE id_integracao_api = 1"));
    EXPECT_TRUE(envia());
    EXPECT_EQ(vistos(), (L { "pede", "eco-3" }));

    // the connection connected again
    db.terminateBackend(conn->serverProcessId());
    dados.close();
    try {
        dados.open(); // the statement that finds the connection broken
    } catch (const pistagem::Error&) {
        dados.open();
    }
    // After the reconnect a new token, eco-4, is requested.
    EXPECT_TRUE(envia());
    EXPECT_EQ(vistos(), (L { "pede", "eco-4" }));
    // another connection asks for its own
    auto outra = db.connect();
    {
        pistagem::db::Query q(outra.get());
        q.setSql(QString::fromLatin1(kSqlCorrelacao));
        q.open();
        FonteQuery rows(q);
        auto c = cliente();
        // The client is pointed at the second connection, which has no token yet, so it asks and
        // gets eco-5.
        c->AtribuiSQLConexao(outra.get());
        EXPECT_TRUE(c->EnviaCorrelacionamentoAbateEcotraceMETODO(&rows));
    }
    EXPECT_EQ(vistos(), (L { "pede", "eco-5" }));
    EXPECT_TRUE(envia());
    // The original connection still holds eco-4 and sends it without asking, so tokens are kept
    // per connection.
    EXPECT_EQ(vistos(), (L { "eco-4" }));
}
