// Credentials, address split and resource lookup against the database.
#include "integration/ConfiguracaoIntegracao.h"
#include "integration/TFMXAutenticacao.h"
#include "integration/TFMXRecursosAPI.h"
#include "platform/base/Error.h"
#include "testkit/TestDatabase.h"

#include <functional>

#include <gtest/gtest.h>

using namespace pistagem::integration;

// Each test gets its own database. SetUp fills three integration rows and their resources,
// including a name with a quote, a blank endpoint and an endpoint padded with spaces.
class SettingsTest : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<pistagem::db::Connection> conn = db.connect();
    void SetUp() override
    {
        // The doubled quote stores the name ECO'TRACE. Row 8 exists for the binding checks.
        db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_api VALUES"
                                " (3, 'ECOTRACE', 'eco@planta.test', 'segredo-eco', 'https://eco.example.test'),"
                                " (7, 'GRADING', 'ia@planta.test', 'segredo-ia', 'http://10.0.0.5:3000'),"
                                " (8, 'ECO''TRACE', 'aspas@planta.test', 'x', 'http://aspas:1');"
                                "INSERT INTO vanto_mat.integracao_recurso VALUES"
                                " (31, 3, 'EnviaCorrelacionamentoAbate', '  http://eco.example.test/correlacao  '),"
                                " (32, 3, 'EnviaClassificacaoAbate', '   '),"
                                " (71, 7, 'ConsultaSequencial', '/grading/sequence'),"
                                " (72, 7, 'ConsultaSequencialIA', '/errado'),"
                                " (81, 8, 'EnviaCorrelacionamentoAbate', 'http://aspas:1/c');"));
    }
};

TEST_F(SettingsTest, CredentialsByNameOrById)
{
    const TFMXAutenticacao byName(conn.get(), 200, QStringLiteral("ECOTRACE"), 0);
    // The tax id comes from company 200 with its punctuation removed, as the later update to a
    // punctuated value also shows.
    EXPECT_EQ(byName.CNPJ(), QStringLiteral("12345678000195"));
    EXPECT_EQ(byName.EMAIL(), QStringLiteral("eco@planta.test"));
    EXPECT_EQ(byName.BASEURL(), QStringLiteral("https://eco.example.test"));
    // HOST drops the scheme. With no port in the address, PORTA is empty and PORTANumero is 0.
    EXPECT_EQ(byName.HOST(), QStringLiteral("eco.example.test"));
    EXPECT_EQ(byName.PORTA(), QString());
    EXPECT_EQ(byName.PORTANumero(), 0);

    // a non-zero id ignores the name
    const TFMXAutenticacao byId(conn.get(), 200, QStringLiteral("ECOTRACE"), 7);
    // Id 7 is the grading row, so the name passed alongside it is not used.
    EXPECT_EQ(byId.EMAIL(), QStringLiteral("ia@planta.test"));
    EXPECT_EQ(byId.HOST(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(byId.PORTA(), QStringLiteral("3000"));
    EXPECT_EQ(byId.PORTANumero(), 3000);

    // the name is compared with the upper-cased column, not upper-cased itself
    const TFMXAutenticacao lower(conn.get(), 200, QStringLiteral("ecotrace"), 0);
    // No row matches the lower-case name, so every field stays empty.
    EXPECT_EQ(lower.EMAIL(), QString());
    const TFMXAutenticacao quoted(conn.get(), 999, QStringLiteral("ECO'TRACE"), 0);
    // Company 999 does not exist: the credentials are found, but the tax id comes back empty.
    EXPECT_EQ(quoted.EMAIL(), QStringLiteral("aspas@planta.test"));
    EXPECT_EQ(quoted.CNPJ(), QString()); // no such company
}

TEST_F(SettingsTest, AddressSplit)
{
    // Each case lists the address, then the expected host and port.
    struct {
        const char *url, *host, *porta;
    } const casos[] = {
        { "http://10.0.0.5:3000", "10.0.0.5", "3000" },
        { "https://servico", "servico", "" },
        { "http://h:8080/api", "h", "8080/api" },
        { "https://servico/api/v1", "servico/api/v1", "" },
        { "servico:81", "ervico", "81" },
        { "http://h:123456789012345", "h", "1234567890" },
        { "", "", "" },
    };
    for (const auto& c : casos) {
        QString host, porta;
        // The scheme is dropped and the rest is split at the first colon. The port keeps whatever
        // follows the colon, path included, cut to ten characters; with no colon, the host keeps
        // the path.
        TFMXAutenticacao::SeparaEndereco(QLatin1String(c.url), host, porta);
        EXPECT_EQ(host, QLatin1String(c.host)) << c.url;
        EXPECT_EQ(porta, QLatin1String(c.porta)) << c.url;
    }
}

TEST_F(SettingsTest, ResourceLookup)
{
    TFMXRecursosAPI byName(conn.get(), QStringLiteral("ECOTRACE"), 0);
    // The padded endpoint comes back trimmed, and the id of the resource just read is kept.
    EXPECT_EQ(byName.EnviaCorrelacionamentoAbate(), QStringLiteral("http://eco.example.test/correlacao"));
    EXPECT_EQ(byName.ULTIMOIDINTEGRACAO(), 31);
    try {
        // A blank endpoint throws, yet ULTIMOIDINTEGRACAO still moves to its row, 32.
        byName.EnviaClassificacaoAbate();
        FAIL() << "a blank endpoint counts as not registered";
    } catch (const pistagem::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("EnviaClassificacaoAbate , Recurso não encontrado/não cadastrado"));
    }
    EXPECT_EQ(byName.ULTIMOIDINTEGRACAO(), 32);
    // A resource with no row at all throws and resets the id to 0.
    EXPECT_THROW(byName.AtualizaPesoResgate(), pistagem::Error);
    EXPECT_EQ(byName.ULTIMOIDINTEGRACAO(), 0);

    TFMXRecursosAPI byId(conn.get(), QStringLiteral("ECOTRACE"), 7);
    // ConsultaSequencialIA reads the ConsultaSequencial row (71), not the row named
    // ConsultaSequencialIA (72).
    EXPECT_EQ(byId.ConsultaSequencialIA(), QStringLiteral("/grading/sequence"));
    EXPECT_EQ(byId.ULTIMOIDINTEGRACAO(), 71);
    // Integration 7 has no such resource, and the ECOTRACE name is not consulted as a fallback.
    EXPECT_THROW(byId.EnviaCorrelacionamentoAbate(), pistagem::Error);

    // the integration name is a bound value: quotes are matched literally
    TFMXRecursosAPI quoted(conn.get(), QStringLiteral("eco'trace"), 0);
    // Unlike the credentials, the resource lookup finds row 8 through the lower-case name, and the
    // quote is matched literally.
    EXPECT_EQ(quoted.EnviaCorrelacionamentoAbate(), QStringLiteral("http://aspas:1/c"));
    TFMXRecursosAPI injected(conn.get(), QStringLiteral("x') OR 1=1 OR ('"), 0);
    // The injected text is bound as one value and matches no row, so the lookup throws.
    EXPECT_THROW(injected.EnviaCorrelacionamentoAbate(), pistagem::Error);
}

// The settings are kept per connection: read once while nothing changes,
// read again after any change of the integration rows, the resources or the
// companies, and after the connection connected again.
TEST_F(SettingsTest, KeptPerConnectionUntilChangedOrReconnected)
{
    // Counts the company, credential and resource statements by their text.
    int leituras = 0; // credential and resource statements sent
    conn->setTrace([&](const QString& sql) {
        if (sql.contains(QLatin1String("SELECT USUARIO")) || sql.contains(QLatin1String("SELECT CGC"))
            || sql.contains(QLatin1String("SELECT R.ID_INTEGRACAO_RECURSO")))
            ++leituras;
    });
    // Performs one read of everything the settings supply. A missing resource yields its error
    // message, so the case table can compare it like any other value.
    const auto le = [&] {
        const TFMXAutenticacao auth(conn.get(), 200, QStringLiteral("ECOTRACE"), 0);
        TFMXRecursosAPI recursos(conn.get(), QStringLiteral("ECOTRACE"), 0);
        QString endpoint;
        try {
            endpoint = recursos.EnviaCorrelacionamentoAbate();
        } catch (const pistagem::Error& e) {
            endpoint = e.message();
        }
        return QStringList { auth.CNPJ(), auth.SENHA(), auth.BASEURL(), endpoint,
            QString::number(recursos.ULTIMOIDINTEGRACAO()) };
    };
    EXPECT_EQ(le(),
        (QStringList { QStringLiteral("12345678000195"), QStringLiteral("segredo-eco"),
            QStringLiteral("https://eco.example.test"), QStringLiteral("http://eco.example.test/correlacao"),
            QStringLiteral("31") }));
    // A cold read sends three statements.
    EXPECT_EQ(leituras, 3); // company, credentials, resource

    struct Caso {
        const char* nome;
        std::function<void()> muda;
        QStringList esperado; // cnpj, password, address, endpoint, resource id
        int leituras; // statements sent for it
    };
    // The cases run in order, and each builds on the changes of the ones before, so the expected
    // values accumulate.
    const Caso casos[] = {
        { "nothing changed", [] {},
            { "12345678000195", "segredo-eco", "https://eco.example.test", "http://eco.example.test/correlacao", "31" },
            0 },
        { "password changed",
            [&] {
                db.admin(
                    QStringLiteral("UPDATE vanto_mat.integracao_api SET senha = 'nova' WHERE id_integracao_api = 3"));
            },
            { "12345678000195", "nova", "https://eco.example.test", "http://eco.example.test/correlacao", "31" }, 3 },
        { "address of another row changed (all are read again)",
            [&] {
                // Any change in the integration table, even to a row not read here, invalidates
                // all kept settings.
                db.admin(QStringLiteral(
                    "UPDATE vanto_mat.integracao_api SET url = 'http://outro:2' WHERE id_integracao_api = 7"));
            },
            { "12345678000195", "nova", "https://eco.example.test", "http://eco.example.test/correlacao", "31" }, 3 },
        { "endpoint changed",
            [&] {
                db.admin(QStringLiteral("UPDATE vanto_mat.integracao_recurso SET stored_procedure = 'http://eco/novo'"
                                        " WHERE id_integracao_recurso = 31"));
            },
            { "12345678000195", "nova", "https://eco.example.test", "http://eco/novo", "31" }, 3 },
        { "company's tax id changed",
            [&] {
                db.admin(QStringLiteral(
                    "UPDATE vanto_fis.empresa SET cnpj = '98.765.432/0001-10' WHERE codigo_empresa = 200"));
            },
            { "98765432000110", "nova", "https://eco.example.test", "http://eco/novo", "31" }, 3 },
        { "connection connected again", [&] { db.terminateBackend(conn->serverProcessId()); },
            { "98765432000110", "nova", "https://eco.example.test", "http://eco/novo", "31" }, 3 },
        { "resource removed",
            [&] {
                db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso WHERE id_integracao_recurso = 31"));
            },
            { "98765432000110", "nova", "https://eco.example.test",
                "EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado", "0" },
            3 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.muda();
        // The counter is reset after the change, so only le's statements are counted.
        leituras = 0;
        EXPECT_EQ(le(), c.esperado);
        EXPECT_EQ(leituras, c.leituras);
        leituras = 0;
        // A second read right after must be served from what was kept.
        le();
        EXPECT_EQ(leituras, 0) << "kept after it was read again";
    }
}

// While a UmaConferencia lives, the settings are checked once for every
// read of the connection; a reconnect inside it is still seen.
TEST_F(SettingsTest, OneCheckPerScope)
{
    int conferencias = 0;
    // Each settings check is a statement mentioning xmin, so counting those statements counts
    // checks.
    conn->setTrace([&](const QString& sql) { conferencias += sql.contains(QLatin1String("xmin")); });
    const auto le = [&] {
        const TFMXAutenticacao auth(conn.get(), 200, QStringLiteral("ECOTRACE"), 0);
        TFMXRecursosAPI recursos(conn.get(), QStringLiteral("ECOTRACE"), 0);
        recursos.EnviaCorrelacionamentoAbate();
        return auth.SENHA();
    };
    le();
    // Outside a scope, the credentials read and the resource read each check once.
    EXPECT_EQ(conferencias, 2); // one per read outside a scope
    conferencias = 0;
    {
        // All reads while uma lives share a single check.
        const configuracao::UmaConferencia uma(conn.get());
        le();
        le();
        EXPECT_EQ(conferencias, 1);
        {
            const configuracao::UmaConferencia dentro(conn.get());
            le();
        }
        EXPECT_EQ(conferencias, 1) << "an inner scope shares the outer one's check";
        // Kills the server process, then changes the password behind the connection's back.
        db.terminateBackend(conn->serverProcessId());
        db.admin(QStringLiteral("UPDATE vanto_mat.integracao_api SET senha = 'nova' WHERE id_integracao_api = 3"));
        // the statement that finds the connection gone fails; the next one reconnects
        for (int i = 0; i < 2; ++i) {
            try {
                conn->executeDirect(QStringLiteral("SELECT 1"));
                break;
            } catch (const pistagem::Error&) {
            }
        }
        // The reconnect forces a fresh check, so the new password is read.
        EXPECT_EQ(le(), QStringLiteral("nova")) << "a reconnect is checked again";
        EXPECT_EQ(conferencias, 2);
    }
    conferencias = 0;
    le();
    EXPECT_EQ(conferencias, 2) << "after the scope every read checks again";
}
