/*
 * Sets up each confirmation test with its own database holding the demo slaughter day and the
 * confirmation fixtures, a fake HTTP service registered as the correlation endpoint, one
 * connection, and a prompt answerer that records every box and answers Ok. Tests build an animal
 * with animal(), the screen data with dados(), and call grava(), which runs a new
 * PontoControle1Confirmacao on the shared connection and the fixture's params. SetUp loads and
 * trims the data and points the integration rows at the fake before it opens the connection.
 * TearDown removes the answerer, which captures this fixture.
 */
#pragma once
// The demo slaughter day in a database of the test's own, the service
// settings pointing at a local fake (answering at once unless a test
// scripts it), and an animal of lot 4001 ready to confirm with the
// printed-label method.
#include "fakes/FakeHttpService.h"
#include "platform/ui/Prompter.h"
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace confirmacao {

using namespace pistagem::stations::pontocontrole1;
using pistagem::ui::Prompt;
using pistagem::ui::Prompter;

// The same route is scripted on the fake, written into integracao_recurso as the resource URL and
// used to look up requests, so all three must match.
inline const QByteArray kRota = "/ecotrace/EnviaCorrelacionamentoAbate";

// The path is taken from PISTAGEM_SOURCE_DIR. A file that cannot be opened throws, which fails
// SetUp before any test body runs.
inline void carrega(const testkit::TestDatabase& db, const char* arquivo)
{
    QFile f(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + '/' + QLatin1String(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + arquivo);
    db.admin(QString::fromUtf8(f.readAll()));
}

// The values the confirmation reads from the parameters. "CAL" is the control point written into
// each anomaly row. With buscaSequenciaPistagem false, sequences count over the whole day; the
// lot-block test turns it on.
inline TParametros parametrosPadrao()
{
    TParametros p;
    p.defaultCompany = 1;
    p.pontoLeituraCracha = pistagem::stations::kit::PontoCracha::PrimeiroPonto;
    p.metodoIdentificaAnimalAbate = pistagem::stations::kit::MetodoIdentificacao::Etiqueta;
    p.tipo_sequencia_abate = QStringLiteral("E");
    p.buscaSequenciaPistagem = false;
    p.obriga_raca_primeiro_ponto = true;
    p.informa_genero_primeiro_ponto = true;
    p.ponto_desclass_cronologia = QStringLiteral("CAL");
    p.modoDesclassificacaoPistagem = true;
    return p;
}

// An animal of lot 4001 (origin "UE") with the document of the given id:
// a male of band 2, breed 1, genus 1.
inline TRegistroAbate animal(int idDia, const QString& brinco)
{
    TRegistroAbate r;
    r.idLoteAbate = 4001;
    r.idOrdemCompraGado = 4001;
    r.destino.siglaDestinoAbate = QStringLiteral("UE");
    r.numeroBrinco = brinco;
    // An idDia of 0 leaves the document unset, giving an animal without a document.
    if (idDia)
        r.DIA.idDIA = idDia;
    r.sexo.value = QStringLiteral("M");
    r.idade.idFaixa = 2;
    r.idade.codigoFaixa = 2;
    r.idade.meses = 20;
    r.raca.idRaca = 1;
    r.especie.idEspecieGado = 1;
    r.idLinhaAbate = 2;
    // These reason codes are what an anomaly row stores as motivo_desclassificacao. The validar
    // and desclassificado flags are left unset, so a test opts into each anomaly.
    r.anomalias.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    r.anomalias.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    r.anomalias.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    r.anomalias.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    r.anomalias.sexoRecebimento.siglaMotivo = QStringLiteral("S#RECEB");
    r.anomalias.validarPreAbate = true;
    return r;
}

class ConfirmacaoFixture : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<pistagem::db::Connection> conn;
    fakes::FakeHttpService fake;
    // Built fresh for each test, so a test may change a parameter before calling grava without
    // affecting others.
    TParametros params = parametrosPadrao();
    TSiglaPistagem siglas;
    QList<Prompt> caixas;

    void SetUp() override
    {
        testkit::loadSlaughterDay(db);
        carrega(db, "db/demo/420_ponto1_confirmacao.sql");
        // the label fixtures' records of today would take the first sequences
        db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_abate"));
        // and other fixtures' lots of today would take the first sequence blocks
        db.admin(QStringLiteral("UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
                                " WHERE id_ordem_compra_gado NOT IN (4001, 4002)"));
        // A default success reply; a test scripts the route again to make the service refuse.
        fake.addTokenRoutes();
        fake.script("POST", kRota, { fakes::Reply::json(200, R"({"msg":"ok","success":true})") });
        // Needs the fake's base URL, so it runs after the fake is built.
        servicoNoFake();
        conn = db.connect();
        Prompter::clearHistory();
        // Every box is kept in caixas and answered Ok, so no dialog blocks a confirmation.
        Prompter::setAnswerer([this](const Prompt& p) {
            caixas << p;
            return int(pistagem::ui::mrOk);
        });
    }
    void TearDown() override { Prompter::setAnswerer({}); }

    void servicoNoFake()
    {
        // Both tables are emptied first, so api 1 and resource 10 are the only rows; the resource
        // URL is the fake's base URL followed by kRota.
        db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso; DELETE FROM vanto_mat.integracao_api;"));
        db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_api VALUES (1, 'ECOTRACE', 'integracao@planta.test',"
                                " 'S3nha', '%1')")
                     .arg(fake.baseUrl()));
        db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_recurso VALUES (10, 1, 'EnviaCorrelacionamentoAbate',"
                                " '%1%2')")
                     .arg(fake.baseUrl(), QString::fromLatin1(kRota)));
    }

    DadosConfirmacao dados(bool servico = true) const
    {
        DadosConfirmacao d;
        d.dataAbate = QDate::currentDate();
        // Tests pass false when the correlation is not what they check.
        d.servicoConfigurado = servico;
        // Stored in the record's manual column; the full-row check expects 1 there.
        d.brincoManual = 1;
        return d;
    }

    ResultadoGravacao grava(TRegistroAbate& r, const DadosConfirmacao& d)
    {
        // A new confirmation object on each call, so nothing carries over except what the database
        // holds; r is updated in place with its id, sequence and result.
        PontoControle1Confirmacao c(*conn, params);
        return c.grava(r, siglas, d);
    }

    QString valor(const QString& sql) const { return db.adminValue(sql); }
    // These count whole tables, so they rely on SetUp having emptied registro_abate.
    int registros() const { return valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate")).toInt(); }
    int anomalias() const { return valor(QStringLiteral("SELECT count(*) FROM vanto_pec.historico_anomalia")).toInt(); }
    int logs() const { return valor(QStringLiteral("SELECT count(*) FROM vanto_mat.integracao_log")).toInt(); }
};

} // namespace confirmacao
