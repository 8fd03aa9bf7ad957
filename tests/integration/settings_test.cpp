// Credentials, address split and resource lookup against the database.
#include "integration/TFMXAutenticacao.h"
#include "integration/TFMXRecursosAPI.h"
#include "platform/base/Error.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::integration;

class SettingsTest : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<pistagem::db::Connection> conn = db.connect();
    void SetUp() override
    {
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
    EXPECT_EQ(byName.CNPJ(), QStringLiteral("12345678000195"));
    EXPECT_EQ(byName.EMAIL(), QStringLiteral("eco@planta.test"));
    EXPECT_EQ(byName.BASEURL(), QStringLiteral("https://eco.example.test"));
    EXPECT_EQ(byName.HOST(), QStringLiteral("eco.example.test"));
    EXPECT_EQ(byName.PORTA(), QString());
    EXPECT_EQ(byName.PORTANumero(), 0);

    // a non-zero id ignores the name
    const TFMXAutenticacao byId(conn.get(), 200, QStringLiteral("ECOTRACE"), 7);
    EXPECT_EQ(byId.EMAIL(), QStringLiteral("ia@planta.test"));
    EXPECT_EQ(byId.HOST(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(byId.PORTA(), QStringLiteral("3000"));
    EXPECT_EQ(byId.PORTANumero(), 3000);

    // the name is compared with the upper-cased column, not upper-cased itself
    const TFMXAutenticacao lower(conn.get(), 200, QStringLiteral("ecotrace"), 0);
    EXPECT_EQ(lower.EMAIL(), QString());
    const TFMXAutenticacao quoted(conn.get(), 999, QStringLiteral("ECO'TRACE"), 0);
    EXPECT_EQ(quoted.EMAIL(), QStringLiteral("aspas@planta.test"));
    EXPECT_EQ(quoted.CNPJ(), QString()); // no such company
}

TEST_F(SettingsTest, AddressSplit)
{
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
        TFMXAutenticacao::SeparaEndereco(QLatin1String(c.url), host, porta);
        EXPECT_EQ(host, QLatin1String(c.host)) << c.url;
        EXPECT_EQ(porta, QLatin1String(c.porta)) << c.url;
    }
}

TEST_F(SettingsTest, ResourceLookup)
{
    TFMXRecursosAPI byName(conn.get(), QStringLiteral("ECOTRACE"), 0);
    EXPECT_EQ(byName.EnviaCorrelacionamentoAbate(), QStringLiteral("http://eco.example.test/correlacao"));
    EXPECT_EQ(byName.ULTIMOIDINTEGRACAO(), 31);
    try {
        byName.EnviaClassificacaoAbate();
        FAIL() << "a blank endpoint counts as not registered";
    } catch (const pistagem::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("EnviaClassificacaoAbate , Recurso não encontrado/não cadastrado"));
    }
    EXPECT_EQ(byName.ULTIMOIDINTEGRACAO(), 32);
    EXPECT_THROW(byName.AtualizaPesoResgate(), pistagem::Error);
    EXPECT_EQ(byName.ULTIMOIDINTEGRACAO(), 0);

    TFMXRecursosAPI byId(conn.get(), QStringLiteral("ECOTRACE"), 7);
    EXPECT_EQ(byId.ConsultaSequencialIA(), QStringLiteral("/grading/sequence"));
    EXPECT_EQ(byId.ULTIMOIDINTEGRACAO(), 71);
    EXPECT_THROW(byId.EnviaCorrelacionamentoAbate(), pistagem::Error);

    // the integration name is a bound value: quotes are matched literally
    TFMXRecursosAPI quoted(conn.get(), QStringLiteral("eco'trace"), 0);
    EXPECT_EQ(quoted.EnviaCorrelacionamentoAbate(), QStringLiteral("http://aspas:1/c"));
    TFMXRecursosAPI injected(conn.get(), QStringLiteral("x') OR 1=1 OR ('"), 0);
    EXPECT_THROW(injected.EnviaCorrelacionamentoAbate(), pistagem::Error);
}
