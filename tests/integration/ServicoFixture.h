/*
 * Each test gets its own database and a local fake HTTP service, and the integration settings are
 * written so that every service URL points at that fake. SetUp first adds the fake's token routes
 * and then writes the settings; configura and endpoint can rewrite them within a test. cliente
 * builds a client bound to the fixture's connection, and logs reads the integration log through a
 * separate admin session.
 */
#pragma once
// A database of the test's own with the outside services' settings pointing
// at a local fake: the traceability row "ECOTRACE" (id 1) and the grading
// row (id 7), every resource at <fake>/ecotrace/<resource> or /grading/...
#include "fakes/FakeHttpService.h"
#include "integration/TFMXEcoTrace.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace servico {

inline const QString kSenha = QStringLiteral("S3nha-Muito-Secreta");
inline const QString kEmail = QStringLiteral("integracao@planta.test");
constexpr int kEmpresa = 200;
constexpr int kIdGrading = 7;

class ServicoFixture : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    // conn is declared after db, so db already exists when db.connect() runs during construction.
    std::unique_ptr<pistagem::db::Connection> conn = db.connect();
    fakes::FakeHttpService fake;

    void SetUp() override
    {
        fake.addTokenRoutes();
        configura(fake.baseUrl());
    }

    // (Re)writes the settings with the services at base.
    void configura(const QString& base, const QString& ecotraceUrl = QString())
    {
        // The resources are deleted before the APIs, since each resource row names the id of its
        // API.
        db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso; DELETE FROM vanto_mat.integracao_api;"));
        // Row 1 gets ecotraceUrl when one is given and base otherwise; row 7 always gets base.
        // Values are taken by column position.
        db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_api VALUES (1, 'ECOTRACE', '%1', '%2', '%3'),"
                                " (7, 'Classificacao IA', 'ia@planta.test', '%2', '%4')")
                     .arg(kEmail, kSenha, ecotraceUrl.isEmpty() ? base : ecotraceUrl, base));
        // The eight resources of API 1 get ids 10 to 17 in list order; "EscalaAbate", the fourth,
        // gets id 13 and "<base>/ecotrace/EscalaAbate".
        int id = 10;
        for (const char* r : { "EnviaCorrelacionamentoAbate", "EnviaClassificacaoAbate", "AtualizaPesoResgate",
                 "EscalaAbate", "SolicitaCodigoBarras", "CancelaPeso", "CancelaPesoMorto", "AtualizaPeso" })
            db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_recurso VALUES (%1, 1, '%2', '%3/ecotrace/%2')")
                         .arg(id++)
                         .arg(QLatin1String(r), base));
        // The grading resource stores only a path, with no base in front of it.
        db.admin(QStringLiteral(
            "INSERT INTO vanto_mat.integracao_recurso VALUES (30, 7, 'ConsultaSequencial', '/grading/sequence')"));
    }

    void endpoint(const QString& recurso, const QString& url)
    {
        // The URL lives in the stored_procedure column; url and recurso are pasted into the
        // statement as they are.
        db.admin(
            QStringLiteral("UPDATE vanto_mat.integracao_recurso SET stored_procedure = '%1' WHERE nome_recurso = '%2'")
                .arg(url, recurso));
    }

    // A client set up the way the stations do.
    std::unique_ptr<pistagem::integration::TFMXEcoTrace> cliente(
        int idApi = 0, const QString& identificador = QStringLiteral("Lote 12-3 - Sequêncial 57"))
    {
        auto c = std::make_unique<pistagem::integration::TFMXEcoTrace>();
        c->AtribuiIdApiIntegracao(idApi);
        c->AtribuiCodigoEmpresaAutenticacao(kEmpresa);
        c->AtribuiSQLConexao(conn.get());
        c->AtribuiIdentificador(identificador);
        return c;
    }

    struct Log {
        QString recurso, identificador, situacao, envio, retorno, mensagem;
    };
    // The log rows as another session sees them (committed), oldest first.
    QList<Log> logs() const
    {
        // Fields are joined with chr(31) and rows with chr(30), in log id order; a null reply or
        // message becomes "", and an empty table gives "".
        const QString text = db.adminValue(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws(chr(31), id_integracao_recurso, identificador, situacao, json_envio,"
            " coalesce(json_retorno, ''), coalesce(mensagem_retorno, '')), chr(30) ORDER BY id_integracao_log), '')"
            " FROM vanto_mat.integracao_log"));
        QList<Log> out;
        // Without this check, splitting "" would give one row made of empty fields.
        if (text.isEmpty())
            return out;
        for (const QString& row : text.split(QChar(30))) {
            const QStringList f = row.split(QChar(31));
            // value() gives "" for a field that is missing from a row.
            out << Log { f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5) };
        }
        return out;
    }
};

} // namespace servico
