// The other operations: classification, rescue weight, the grading query
// and the operations no screen calls yet.
#include "ServicoFixture.h"
#include "integration/JsonTexto.h"
#include "platform/base/Error.h"

#include <QElapsedTimer>

using namespace pistagem::integration;
using fakes::Reply;
using namespace servico;

// Each test opens its own SQL in q through abre and hands &rows to the client methods, which read
// the result set starting from its current record.
class OperacoesTest : public ServicoFixture {
protected:
    // Must stay declared before rows. Members are built in declaration order and rows takes q by
    // reference, so swapping them would wrap a query that is not yet built.
    pistagem::db::Query q { conn.get() };
    FonteQuery rows { q };
    void abre(const char* sql)
    {
        // Replaces the statement of the same query object rather than making a new one, so rows
        // keeps reading whatever was opened last.
        q.setSql(QString::fromUtf8(sql));
        q.open();
    }
};

TEST_F(OperacoesTest, ClassificationSendsEveryRecordFromTheCurrentOne)
{
    const QByteArray rota = "/ecotrace/EnviaClassificacaoAbate";
    // There are two scripted replies for more requests than that. Band 1 takes the 200, and the
    // four sends asserted below show band 2 getting the 500 on each of its three attempts, so the
    // last scripted reply keeps being served.
    fake.script("POST", rota, { Reply::json(200, R"({"success":false})"), Reply::json(500, R"({"error":"x"})") });
    // Weights are sent with two decimals: -1 becomes "-1.00" and 250.5 becomes "250.50". A
    // negative weight is still sent.
    abre("select * from (values (1, -1::numeric(10,2)), (2, 250.5::numeric(10,2))) t(nr_banda, peso)");
    auto c = cliente(0, QStringLiteral("Lote 12-3 - Sequêncial 57 - Banda 1"));
    // band 1 answered success:false with status 200 (still sent); band 2 fails three times
    EXPECT_TRUE(c->EnviaClassificaoAbateEcotraceMETODO(&rows));
    const auto sends = fake.requests(rota);
    // 4 sends = 1 for band 1 + 3 attempts for band 2.
    ASSERT_EQ(sends.size(), 4);
    EXPECT_TRUE(sends[0].body.contains(R"("in_nr_banda":1,)"));
    EXPECT_TRUE(sends[0].body.contains(R"("in_peso":"-1.00")"));
    EXPECT_TRUE(sends[1].body.contains(R"("in_peso":"250.50")"));
    // Sending walks the dataset from the current record to its end, so the cursor is left past the
    // last record.
    EXPECT_TRUE(q.eof());
    const auto l = logs();
    // There is one log row per send. The 200 with success:false is logged as a failure, yet the
    // method still returned true, and its row keeps the raw answer.
    ASSERT_EQ(l.size(), 4);
    for (const auto& row : l)
        EXPECT_EQ(row.situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(l[0].retorno, QStringLiteral(R"({"success":false})"));

    // a resource not registered reaches the caller; no dataset: false
    EXPECT_FALSE(cliente()->EnviaClassificaoAbateEcotraceMETODO(nullptr));
    // With the resource row gone, the lookup raises pistagem::Error instead of the method
    // returning false.
    db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso WHERE nome_recurso = 'EnviaClassificacaoAbate'"));
    // Rewinds the cursor that the first call left at eof, so the dataset is not empty and the
    // throw can only come from the lookup.
    q.first();
    EXPECT_THROW(cliente()->EnviaClassificaoAbateEcotraceMETODO(&rows), pistagem::Error);
}

TEST_F(OperacoesTest, RescueWeightBothBandsUnderOneIdentifier)
{
    const QByteArray rota = "/ecotrace/AtualizaPesoResgate";
    // A single reply, served for both bands.
    fake.script("POST", rota, { Reply::json(200, R"({"msg":"ok","success":true})") });
    // The single-row subquery is cross-joined, so both band rows carry the same sequence, date and
    // lot. order by carcaca puts band 1 first.
    abre("select * from (values (1::numeric(1), 121.4::numeric(10,3)), (2, 119::numeric(10,3))) t(carcaca, peso),"
         " (select 57::numeric(6) sequencia, to_date('12/08/2025','dd/mm/yyyy') data_abate,"
         "         '12-3'::varchar(20) id_lote_ecotrace) x order by carcaca");
    auto c = cliente(0, QStringLiteral("Lote 12 - Banda 1 e 2 - Sequência 57"));
    EXPECT_TRUE(c->AtualizaPesoResgateEcotraceMETODO(&rows));
    const auto sends = fake.requests(rota);
    ASSERT_EQ(sends.size(), 2);
    // The comparison is byte-exact: key order is fixed, the date is written as yyyy-MM-dd, and
    // 121.4 from a numeric(10,3) column is sent as "121.40" with two decimals.
    EXPECT_EQ(sends[0].body,
        QByteArray(R"({"in_dt_abate":"2025-08-12","in_nr_sequencial":57,"in_nr_banda":1,)"
                   R"("in_peso":"121.40","in_nr_lote_abate":"12-3"})"));
    EXPECT_EQ(sends[1].body,
        QByteArray(R"({"in_dt_abate":"2025-08-12","in_nr_sequencial":57,"in_nr_banda":2,)"
                   R"("in_peso":"119.00","in_nr_lote_abate":"12-3"})"));
    const auto l = logs();
    ASSERT_EQ(l.size(), 2);
    for (const auto& row : l) {
        EXPECT_EQ(row.situacao, QStringLiteral("Executada"));
        // Both sends log the identifier given to cliente; there is no per-band identifier.
        EXPECT_EQ(row.identificador, QStringLiteral("Lote 12 - Banda 1 e 2 - Sequência 57"));
    }
    // no rows: logged, false
    EXPECT_FALSE(cliente()->AtualizaPesoResgateEcotraceMETODO(nullptr));
    // The empty-dataset case records the JSON-generation notice as the sent text.
    EXPECT_EQ(logs().last().envio, QStringLiteral("Problema com a geração do JSON em AtualizaPesoResgateMETODO"));
}

TEST_F(OperacoesTest, GradingQueryEncodedWithBearerTokenAndGradingIdRead)
{
    fake.script("GET", "/grading/sequence",
        { Reply::json(200, R"({"code":false,"message":"","data":{"gradingId":3,"gradingName":"Premium"}})") });
    const QDateTime dia(QDate(2025, 8, 12), QTime(0, 0));
    QString resposta;
    // kIdGrading makes the client read the grading integration's row instead of the Ecotrace one.
    auto c = cliente(kIdGrading, QStringLiteral("Data Abate 12/08/2025 - Sequêncial 0057 - Banda 2"));
    ASSERT_TRUE(c->ConsultaSequencialMETODO_IA(dia, QStringLiteral("0057"), 2, resposta));
    // resposta receives the answer body as text, so gradingId is read back by parsing it.
    EXPECT_EQ(lerObjetoJson(resposta).value("data").toObject().value("gradingId").toInt(), 3);
    auto gets = fake.requests("/grading/sequence");
    ASSERT_EQ(gets.size(), 1);
    // Parameters go in the order sequence, side, date. The sequence is passed as text, so its
    // leading zeros survive.
    EXPECT_EQ(gets[0].query, QByteArray("sequenceNr=0057&sideNr=2&slaughterDt=2025-08-12"));
    // The bearer value is the token the fake issued for the single token request checked next.
    EXPECT_EQ(gets[0].header("Authorization"), QByteArray("Bearer ia-1"));
    const auto tokens = fake.requests("/auth/get-token");
    ASSERT_EQ(tokens.size(), 1);
    // The token is requested with the grading row's e-mail and password sent as a JSON body.
    EXPECT_EQ(tokens[0].body, QByteArray(R"({"email":"ia@planta.test","password":"S3nha-Muito-Secreta"})"));
    // For a GET, the log's sent text is the query string.
    EXPECT_EQ(logs().last().envio, QStringLiteral("sequenceNr=0057&sideNr=2&slaughterDt=2025-08-12"));

    // a sequence that carries query syntax stays one value
    fake.clearRequests();
    ASSERT_TRUE(cliente(kIdGrading)->ConsultaSequencialMETODO_IA(dia, QStringLiteral("00 57&sideNr=9#x"), 1, resposta));
    gets = fake.requests("/grading/sequence");
    ASSERT_EQ(gets.size(), 1);
    // Space, &, = and # are percent-encoded as %20, %26, %3D and %23. The injected sideNr=9
    // therefore stays inside sequenceNr, and the real sideNr=1 follows it.
    EXPECT_EQ(gets[0].query, QByteArray("sequenceNr=00%2057%26sideNr%3D9%23x&sideNr=1&slaughterDt=2025-08-12"));
}

TEST_F(OperacoesTest, GradingFailuresAreLoggedNotRaised)
{
    const QDateTime dia(QDate(2025, 8, 12), QTime(0, 0));
    // resposta starts out non-empty to show that a failed call clears it.
    QString resposta = QStringLiteral("antes");
    fake.script("POST", "/auth/get-token", { Reply::json(401, "") });
    EXPECT_FALSE(cliente(kIdGrading)->ConsultaSequencialMETODO_IA(dia, QStringLiteral("0057"), 1, resposta));
    EXPECT_TRUE(resposta.isEmpty());
    auto l = logs();
    // There are three log rows for three token attempts. An empty 401 body is reported as "Erro
    // desconhecido", and no grading GET follows.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Autenticação falhou. Código: 401 Mensagem:  Erro desconhecido"));
    EXPECT_TRUE(fake.requests("/grading/sequence").isEmpty());

    // an answer that never comes: each attempt is cut by the REST client's bound
    fake.addTokenRoutes();
    // The third argument holds the reply back for 8000 ms, longer than any single attempt waits.
    fake.script("GET", "/grading/sequence", { Reply::json(200, "{}", 8000) });
    // Clears the earlier rows so logs() counts this call only.
    db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_log"));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(cliente(kIdGrading)->ConsultaSequencialMETODO_IA(dia, QStringLiteral("0057"), 1, resposta));
    // Three attempts, each cut between 3 s and 5 s. The total must therefore fall between 3 × 3000
    // − 200 = 8800 ms and 3 × 5000 + 1500 = 16500 ms.
    EXPECT_LT(t.elapsed(), 3 * 5000 + 1500);
    EXPECT_GE(t.elapsed(), 3 * 3000 - 200);
    l = logs();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Tempo de leitura esgotado."));

    // an error status with a message
    fake.script("GET", "/grading/sequence", { Reply::json(404, R"({"message":"Sequência não encontrada"})") });
    db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_log"));
    EXPECT_FALSE(cliente(kIdGrading)->ConsultaSequencialMETODO_IA(dia, QStringLiteral("0057"), 1, resposta));
    // The message field of the error body is placed after the route and the status code.
    EXPECT_EQ(logs()[0].mensagem,
        QStringLiteral("O Serviço (/grading/sequence) falhou. Código: 404 Mensagem: Sequência não encontrada"));

    // the grading resource missing reaches the caller
    db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso WHERE nome_recurso = 'ConsultaSequencial'"));
    // As with the classification lookup, a missing resource throws instead of being logged.
    EXPECT_THROW(
        cliente(kIdGrading)->ConsultaSequencialMETODO_IA(dia, QStringLiteral("0057"), 1, resposta), pistagem::Error);
}

TEST_F(OperacoesTest, OperationsWithoutACaller)
{
    // Scripts a success for each route; only the barcode request is a GET.
    for (const char* r : { "EscalaAbate", "SolicitaCodigoBarras", "CancelaPeso", "CancelaPesoMorto", "AtualizaPeso" })
        fake.script(QByteArray(r) == "SolicitaCodigoBarras" ? "GET" : "POST", "/ecotrace/" + QByteArray(r),
            { Reply::json(200, R"({"success":true})") });
    auto c = cliente();

    // slaughter schedule: an array of objects with their invoices, escapes turned back into characters
    abre("select * from (values ('OP 1'::varchar(10), 3::numeric(4)), ('OP 2', 4)) t(numero_ordem_producao, "
         "quantidade)");
    pistagem::db::Query notas(conn.get());
    notas.setSql(QStringLiteral("select 'Ç1'::varchar(10) chave_acesso"));
    notas.open();
    FonteQuery rowsNotas(notas);
    // Takes two datasets: the production orders, and the invoices that fill notas_fiscais.
    EXPECT_TRUE(c->EscalaAbateEcotraceMETODO(&rows, &rowsNotas));
    auto sent = fake.requests("/ecotrace/EscalaAbate");
    ASSERT_EQ(sent.size(), 1);
    const QString body = QString::fromUtf8(sent[0].body);
    // A column absent from the query, dt_abate here, is sent as null.
    EXPECT_TRUE(body.startsWith(QStringLiteral(R"([{"nr_op":"OP 1","dt_abate":null,)"))) << body.toStdString();
    // Ç is sent as the character itself rather than an escape sequence. numero and serie are
    // absent from the invoice query, so they become empty strings.
    EXPECT_TRUE(body.contains(QStringLiteral(R"("notas_fiscais":[{"chave":"Ç1","numero":"","serie":""}])")));
    EXPECT_TRUE(body.contains(QStringLiteral(R"({"nr_op":"OP 2",)")));

    // barcode request: one GET per record, values encoded
    abre("select to_date('12/08/2025','dd/mm/yyyy') dt_abate, 57::numeric(6) nr_sequencial,"
         " '12 3'::varchar(10) nr_lote_abate, 1::numeric(1) nr_lado");
    EXPECT_TRUE(c->SolicitaCodigoBarrasEcotraceMETODO(&rows));
    sent = fake.requests("/ecotrace/SolicitaCodigoBarras");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(
        sent[0].query, QByteArray("in_dt_abate=2025-08-12&in_nr_sequencial=57&in_nr_lote_abate=12%203&in_nr_lado=1"));

    // weight cancellation: the last record
    abre("select * from (values (1::numeric(1)), (2)) t(carcaca)");
    // Two records give only one POST, because the cancellation takes the last record, band 2.
    // Absent columns give a null date, sequence 0 and an empty lot.
    EXPECT_TRUE(c->CancelaPesoEcotraceMETODO(&rows));
    sent = fake.requests("/ecotrace/CancelaPeso");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(
        sent[0].body, QByteArray(R"({"in_dt_abate":null,"in_nr_sequencial":0,"in_nr_banda":2,"in_nr_lote_abate":""})"));

    // weight update: the current record
    q.first();
    EXPECT_TRUE(c->AtualizaPesoEcotraceMETODO(&rows));
    EXPECT_EQ(fake.requests("/ecotrace/AtualizaPeso")[0].body,
        QByteArray(R"({"in_dt_abate":null,"in_nr_sequencial":0,"in_nr_banda":1,"in_peso":0})"));

    // dead-weight cancellation: an empty POST after a token; always true
    EXPECT_TRUE(c->CancelaPesoMortoEcotraceMETODO());
    sent = fake.requests("/ecotrace/CancelaPesoMorto");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].body.isEmpty());
    EXPECT_FALSE(sent[0].header("x-access-token").isEmpty());
    // With authentication refused, the call still returns true and still sends.
    fake.script("POST", "/Ecotrace/Autenticacao", { Reply::json(401, R"({"error":"negado"})") });
    db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_log"));
    EXPECT_TRUE(c->CancelaPesoMortoEcotraceMETODO());
    const auto l = logs();
    ASSERT_EQ(l.size(), 4); // three failed token requests and the send
    EXPECT_EQ(
        l[0].envio, QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "));
    // The error field of the refusal body becomes the log message.
    EXPECT_EQ(l[0].mensagem, QStringLiteral("negado"));
}

TEST_F(OperacoesTest, ScheduleFailureCarriesItsPrefix)
{
    // A 500 with a message gives three attempts and three log rows.
    fake.script("POST", "/ecotrace/EscalaAbate", { Reply::json(500, R"({"message":"fora do ar"})") });
    abre("select 'OP 1'::varchar(10) numero_ordem_producao");
    EXPECT_FALSE(cliente()->EscalaAbateEcotraceMETODO(&rows, nullptr));
    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    // The logged message is the schedule's fixed notice, a carriage return, then the server's
    // message.
    EXPECT_EQ(l[0].mensagem,
        QStringLiteral("Não foi possível fechar a Escala de Abate porque houve falha na comunicação! "
                       "Por favor, contacte o Setor de TI!\rfora do ar"));
}
