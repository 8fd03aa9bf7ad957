// 1,000 confirmations in a row at control point 1, each asking first for
// an earlier confirmation still pending (as the screen does before it
// records), with its slaughter correlation at the local service fake
// (answering at once) and its identification label (ZPL) written to a
// file, beside the floor: the same
// statements sent straight through libpq, the same two requests through
// the bare HTTP client and the same label bytes written to the file.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it; PISTAGEM_BENCH_MARCAS=n puts n saves' marks in
// the database first (bench::marcasAntigas). Counters (per animal, over the
// run's 1,000):
//   median_ms, p95_ms              the station's confirmation and label
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
#include "LibpqFloor.h"
#include "common/EtiquetaRegistro.h"
#include "fakes/FakeHttpService.h"
#include "platform/base/UserFolders.h"
#include "platform/db/Query.h"
#include "platform/http/HttpClient.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/DesfechoIncerto.h"
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"
#include "testkit/SlaughterDay.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

using namespace pistagem;
using namespace pistagem::stations::pontocontrole1;
namespace bench = pistagem::bench;

namespace {

// Each benchmark iteration times this many confirmations on each side. With Iterations(1) the run
// records exactly 1,000 station samples and 1,000 floor samples.
constexpr int kAnimais = 1000;
// The correlation route is used three ways: the fake is scripted on it, it is stored in
// integracao_recurso as the resource URL (base URL plus route), and the floor posts to it
// directly.
const QByteArray kRota = "/ecotrace/EnviaCorrelacionamentoAbate";

// Resolves the name against PISTAGEM_SOURCE_DIR from the environment, falling back to the
// compiled-in value. It throws std::runtime_error if the file cannot be opened, which aborts the
// environment's construction.
QString arquivo(const char* nome)
{
    QFile f(qEnvironmentVariable("PISTAGEM_SOURCE_DIR", QStringLiteral(PISTAGEM_SOURCE_DIR)) + '/' + nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + nome);
    return QString::fromUtf8(f.readAll());
}

// Built once, on the first benchmark call. The fake must be running before the integration rows
// are written, because their URL is taken from fake.baseUrl(). DBSyncXE comes last, so the shell
// connection opens on data that is already prepared.
struct Ambiente {
    testkit::TestDatabase db;
    fakes::FakeHttpService fake;
    QTemporaryDir pasta;
    QString porta;
    Ambiente()
    {
        testkit::loadSlaughterDay(db);
        db.admin(arquivo("db/demo/420_ponto1_confirmacao.sql"));
        // Empties registro_abate so the day's MAX(sequence)+1 starts at 1. Every purchase order
        // except 4001 and 4002 is moved 1000 days back, leaving those two on their date. Lot
        // 4001's quantity is raised to 5000, above the 2,000 records the run inserts on it (1,000
        // from the station, 1,000 from the floor).
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.registro_abate;"
            "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
            " WHERE id_ordem_compra_gado NOT IN (4001, 4002);"
            "UPDATE vanto_pec.lote_abate_curral SET quantidade = 5000 WHERE id_lote_abate_curral = 4001"));
        fake.addTokenRoutes();
        // Every POST on the route gets the same 200 JSON reply, with no delay.
        fake.script("POST", kRota, { fakes::Reply::json(200, R"({"msg":"ok","success":true})") });
        // Replaces the integration configuration with a single ECOTRACE API row and resource 10,
        // whose URL is the fake's base URL followed by the route. The floor's log insert uses
        // id_integracao_recurso 10 to match this row.
        db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_recurso; DELETE FROM vanto_mat.integracao_api;"
                                "INSERT INTO vanto_mat.integracao_api VALUES (1, 'ECOTRACE', 'integracao@planta.test',"
                                " 'S3nha', '%1');"
                                "INSERT INTO vanto_mat.integracao_recurso VALUES (10, 1, 'EnviaCorrelacionamentoAbate',"
                                " '%1%2')")
                     .arg(fake.baseUrl(), QString::fromLatin1(kRota)));
        bench::marcasAntigas(db);
        // The label "port" is a plain file in the temporary folder. Both the station and the floor
        // overwrite it for every animal.
        porta = pasta.filePath(QStringLiteral("etiqueta.prn"));
        UserFolders::setRoot(pasta.path()); // the workstation folder the pending question looks in
        // Points the shell's main connection, which the station code uses through
        // shell::mainConnection(), at this test database.
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
    }
};

// Builds one animal on lot 4001. The ear tag is BENCH<n>, so no two animals in a run share one. It
// carries two anomalies, sex and age, whose codes are the same pair the floor passes to
// insere_anomalia.
TRegistroAbate animal(int n)
{
    TRegistroAbate r;
    r.idLoteAbate = 4001;
    r.destino.siglaDestinoAbate = QStringLiteral("UE");
    r.numeroBrinco = QStringLiteral("BENCH%1").arg(n);
    r.sexo.value = QStringLiteral("M");
    r.idade.idFaixa = 2;
    r.raca.idRaca = 1;
    r.especie.idEspecieGado = 1;
    r.anomalias.sexo = { QStringLiteral("S#D.I.A."), true, true, QString() };
    r.anomalias.idade = { QStringLiteral("I#D.I.A."), true, true, QString() };
    return r;
}

// The statements of one confirmation and its label, as the station sends
// them, through libpq; the correlation's two requests through the bare
// HTTP client; the label's bytes to the file.
void piso(PGconn* c, PGconn* log, const QString& baseUrl, const QString& porta, int n)
{
    // Today's date in ISO form, for example 2024-03-05 becomes "2024-03-05". It is bound as
    // $n::timestamp in the lock, the sequence query and the insert.
    const QByteArray hoje = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    // One transaction covers everything up to the COMMIT below, including the two HTTP requests.
    // So whatever bloqueia_sequencia_dia takes for the day spans the correlation too.
    PQclear(bench::floorResult(c, "BEGIN ISOLATION LEVEL READ COMMITTED"));
    const QByteArray id = bench::floorValue(c, "SELECT nextval('vanto_pec.sq_registro_abate')");
    PQclear(bench::floorResult(
        c, "SELECT vanto_pec_pkg_registro_abate.bloqueia_sequencia_dia($1, $2::timestamp)", { "1", hoje }));
    // The next sequence is the day's MAX + 1. For example, a MAX of 41 gives 42, stored as 42 and
    // as the badge "0042" through rightJustified(4, '0'). A value with more than four digits is
    // kept whole, since truncation is off.
    const QByteArray seq = QByteArray::number(
        bench::floorValue(c,
            "SELECT COALESCE(MAX(SEQUENCIA_ABATE),0) FROM VANTO_PEC.REGISTRO_ABATE WHERE DATA_ABATE = $1::timestamp"
            " AND CODIGO_EMPRESA = 1",
            { hoje })
            .toLongLong()
        + 1);
    // The result is discarded. The query is sent so the floor's traffic matches the station's.
    bench::floorValue(c, "SELECT codigo_pais_empresa FROM vanto.config_vanto");
    PQclear(bench::floorResult(c,
        "INSERT INTO VANTO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, DATA_ABATE, CODIGO_EMPRESA, CRACHA, NUMERO_BRINCO,"
        " ID_DIA, ID_LOTE_ABATE, SEQUENCIA_ABATE, SEXO, ID_IDADE, IDADE_MESES, ID_RACA, RESULTADO_CLASSIFICACAO, "
        "MANUAL,"
        " ID_LINHA_ABATE, ID_ESPECIE, ID_RECEBIMENTO_GADO, TAG_RFID, ID_TIPIFICACAO, ID_QUALIDADE) VALUES ($1,"
        " $2::timestamp, 1, $3, $4, NULL, 4001, $5, 'M', 2, NULL, 1, 'NE', 1, NULL, 1, NULL, NULL, NULL, NULL)",
        { id, hoje, seq.rightJustified(4, '0'), "FLOOR" + QByteArray::number(n), seq }));
    // One insere_anomalia call per code, in the same order as the anomalies set in animal().
    for (const char* m : { "S#D.I.A.", "I#D.I.A." })
        PQclear(bench::floorResult(
            c, "SELECT vanto_pec_pkg_registro_abate.insere_anomalia($1, 'NE', $2, 'CAL')", { id, m }));
    bench::floorValue(c, "SELECT CGC FROM VANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    bench::floorValue(c, "SELECT USUARIO, SENHA, URL FROM VANTO_MAT.INTEGRACAO_API WHERE Upper(NOME) = 'ECOTRACE'");
    bench::floorValue(c,
        "SELECT R.STORED_PROCEDURE FROM VANTO_MAT.INTEGRACAO_RECURSO R WHERE R.NOME_RECURSO ="
        " 'EnviaCorrelacionamentoAbate'");
    bench::floorValue(c,
        "SELECT ra.data_abate FROM vanto_pec.registro_abate ra JOIN vanto_pec.lote_abate la ON la.id_lote_abate ="
        " ra.id_lote_abate WHERE ra.id_registro_abate = $1",
        { id });
    // A new client per animal. The token returned by the authentication POST is sent as
    // x-access-token on the correlation POST, whose body carries the sequence number.
    http::HttpClient cliente;
    const QByteArray token = cliente.post(baseUrl + QStringLiteral("/Ecotrace/Autenticacao"), "{}");
    cliente.addCustomHeader("x-access-token", token);
    cliente.post(baseUrl + QString::fromLatin1(kRota), R"({"v_nr_sequencial":)" + seq + "}");
    // The log row goes over the second connection, outside the transaction on c, so it is
    // committed on its own before c commits.
    PQclear(bench::floorResult(log,
        "INSERT INTO vanto_mat.integracao_log (id_integracao_recurso, data_hora, situacao, json_envio)"
        " VALUES (10, localtimestamp(0), 'Executada', 'x')"));
    // The layout and badge reads that follow run after the COMMIT, outside the transaction.
    PQclear(bench::floorResult(c, "COMMIT"));
    bench::floorValue(c, "SELECT SQL FROM VANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 4201 AND ATIVO = 1");
    bench::floorValue(c, "SELECT LAYOUT_ETIQUETA FROM VANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 4201");
    const QByteArray cracha = bench::floorValue(
        c, "SELECT R.CRACHA FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = $1", { id });
    QFile f(porta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A minimal ZPL label: ^XA opens it, ^FD...^FS holds the badge field, ^XZ closes it.
    f.write("^XA^FD" + cracha + "^FS^XZ\r\n");
}

void ConfirmacaoVsPiso(benchmark::State& state)
{
    // Function-local static: the environment is built on the first call only and shared
    // afterwards.
    static Ambiente amb;
    db::Connection& conn = shell::mainConnection();
    TParametros p;
    p.defaultCompany = 1;
    p.pontoLeituraCracha = pistagem::stations::kit::PontoCracha::PrimeiroPonto;
    p.metodoIdentificaAnimalAbate = pistagem::stations::kit::MetodoIdentificacao::Etiqueta;
    p.tipo_sequencia_abate = QStringLiteral("E");
    // Two floor connections: c carries the confirmation's transaction and log carries the
    // integration log insert, which runs on its own.
    PGconn* c = bench::floorConnection(amb.db);
    PGconn* log = bench::floorConnection(amb.db);
    // One pending-outcome tracker for station kEstacaoPonto1, shared by every confirmation through
    // d.incerto and queried before each save.
    pistagem::stations::kit::DesfechoIncerto incerto(kEstacaoPonto1);
    int n = 0;
    for (auto _ : state) {
        std::vector<double> estacao, chao;
        // n counts animals across all iterations, so the BENCH<n> and FLOOR<n> ear tags never
        // repeat.
        for (int i = 0; i < kAnimais; ++i, ++n) {
            // The station time covers the pending check, the save and the label print.
            auto t0 = bench::Clock::now();
            // SkipWithError marks the run as failed, but this inner loop keeps going until all
            // kAnimais are done.
            if (incerto.pendente(conn))
                state.SkipWithError("a confirmation was left pending");
            PontoControle1Confirmacao confirmacao(conn, p);
            TRegistroAbate r = animal(n);
            DadosConfirmacao d;
            d.dataAbate = QDate::currentDate();
            d.servicoConfigurado = true;
            d.incerto = &incerto;
            if (!confirmacao.grava(r, SiglasPistagem(), d).gravado)
                state.SkipWithError("confirmation failed");
            // the station's label: the ZPL layout of the new record
            common::EtiquetaRegistro(conn, d.dataAbate, p.defaultCompany)
                .imprime({ 4201, true, true, {}, {}, {} },
                    { r.idRegistroAbate, r.numeroCracha, r.sequenciaAbate, {}, {} }, common::ViaEtiqueta::Nova,
                    amb.porta);
            estacao.push_back(bench::msSince(t0));

            // The floor is timed right after the station for the same animal, so both run against
            // the same database state.
            t0 = bench::Clock::now();
            piso(c, log, amb.fake.baseUrl(), amb.porta, n);
            chao.push_back(bench::msSince(t0));
        }
        // Turns the two sample vectors into the median, p95 and ratio counters.
        bench::setFloorCounters(state, estacao, chao);
    }
    PQfinish(c);
    PQfinish(log);
}
// A single iteration: one pass of 1,000 animals.
BENCHMARK(ConfirmacaoVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The Qt application object has to exist for the whole benchmark run.
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
