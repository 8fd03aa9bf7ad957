// Control point 2 and the dentition-age point beside their floors, on a day
// of 3,000 records of lot 101 without badge (and 100 badged ones):
//   ProximoRegistro   control point 2's next-record load against its own
//                     statements, recorded as they go out and sent bare
//                     through libpq as they went (kept parsed where the
//                     connection keeps them);
//   ConfirmaPonto2    100 confirmations (badge, sex, band, breed, the
//                     chronology row) against the same statements through
//                     libpq;
//   ConfirmaCronologia 100 confirmations of the dentition point (row lock,
//                     update, the document's and the chronology rows)
//                     against the same statements through libpq.
// Counters: median_ms, floor_median_ms and ratio (median / floor median).
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it.
#include "LibpqFloor.h"
#include "stations/cronologia/ConsultasCronologia.h"
#include "stations/cronologia/CronologiaConfirmacao.h"
#include "stations/pontocontrole2/ConsultasPonto2.h"
#include "stations/pontocontrole2/PontoControle2Confirmacao.h"
#include "testkit/SlaughterDay.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;

namespace {

// Confirmations per run in the two confirmation benchmarks.
constexpr int kConfirmacoes = 100;

// Takes the vector by value, so the caller's order is kept. For an even size it picks the upper
// middle: 200 values give index 100, the 101st smallest.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One test database with 3,100 records on today's date in lot 4001, a shared application
// connection and a libpq connection for the floors, closed in the destructor.
struct Ambiente {
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
    PGconn* c = nullptr;
    Ambiente()
    {
        testkit::loadSlaughterDay(db);
        // Records 1 to 3,000 get a NULL badge (the CASE has no ELSE) and are the ones control
        // point 2 picks. Records 3,001 to 3,100 get 'B' plus their number and are the ones the
        // dentition point loads. ANALYZE gives the planner statistics for the new rows.
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.historico_anomalia; DELETE FROM vanto_pec.registro_abate;"
            "UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO' WHERE codigo_empresa = 1;"
            "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
            " cracha, id_lote_abate, sexo, id_idade, id_raca, ultimo_ponto_atualizado)"
            " SELECT 900000 + g, 1, current_date, g, CASE WHEN g > 3000 THEN 'B' || g END, 4001, 'M', 2, 1, 'CAL'"
            "   FROM generate_series(1, 3100) g;"
            "ANALYZE vanto_pec.registro_abate"));
        conn = db.connect();
        c = bench::floorConnection(db);
    }
    ~Ambiente() { PQfinish(c); }
    // Sends the statement with text parameters and lets the server infer their types. It throws
    // with the connection's message unless the status is a command or rows result; the caller must
    // PQclear what it returns.
    PGresult* exec(const char* sql, std::initializer_list<QByteArray> valores = {})
    {
        std::vector<const char*> v;
        for (const QByteArray& b : valores)
            v.push_back(b.constData());
        PGresult* r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(c));
        return r;
    }
};

Ambiente& ambiente()
{
    static Ambiente amb;
    return amb;
}

// Today as text, for the floors' `$n::timestamp` parameters; the seed uses current_date, so both
// sides work on the same day.
const QByteArray kHoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();

void ProximoRegistro(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const stations::pontocontrole2::ConsultasPonto2 consultas(*a.conn);
    // Each load must find a record; with none the benchmark is skipped.
    auto carrega = [&] {
        if (!consultas.proximoRegistro(QDate::currentDate(), 1))
            state.SkipWithError("no record");
    };
    carrega(); // kept parsed from its second run on, as at the station
    // the floor: what the next load sends, recorded as it goes out
    const bench::FloorReplay piso(a.c, bench::recordStatements(*a.conn, carrega));
    std::vector<double> tela, chao;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        carrega();
        tela.push_back(bench::msSince(t0));
        t0 = bench::Clock::now();
        piso.run();
        chao.push_back(bench::msSince(t0));
    }
    // Counters are set after the loop, from the 200 samples Iterations(200) gives.
    state.counters["median_ms"] = mediana(tela);
    state.counters["floor_median_ms"] = mediana(chao);
    state.counters["ratio"] = mediana(tela) / mediana(chao);
    // How many statements one load sent, as recorded.
    state.counters["statements"] = double(piso.size());
}
BENCHMARK(ProximoRegistro)->Iterations(200)->Unit(benchmark::kMillisecond);

void ConfirmaPonto2(benchmark::State& state)
{
    using namespace stations::pontocontrole2;
    Ambiente& a = ambiente();
    // Parameters for confirming by badge, with 'CRO' as the chronology point, matching the value
    // the seed writes into the parameters table.
    TParametros p;
    p.metodoIdentificaAnimalAbate = stations::kit::MetodoIdentificacao::Cracha;
    p.ponto_desclass_cronologia = QStringLiteral("CRO");
    int n = 0;
    for (auto _ : state) {
        std::vector<double> tela, chao;
        // `n` advances by 2: the screen's record gets badge P`n` and the floor's next record gets
        // P`n+1`, so no badge repeats on the day.
        for (int i = 0; i < kConfirmacoes; ++i, n += 2) {
            auto r = ConsultasPonto2(*a.conn).proximoRegistro(QDate::currentDate(), 1);
            if (!r) {
                state.SkipWithError("no record");
                return;
            }
            r->numeroCracha = QStringLiteral("P%1").arg(n);
            r->idade.idFaixa = 4;
            // Age range 4 with no upper end, which takes the save through the chronology row.
            r->idade.faixaFinal = QVariant(); // open: above the origin's maximum
            auto t0 = bench::Clock::now();
            PontoControle2Confirmacao(*a.conn, p).grava(*r, QDate::currentDate(), {});
            tela.push_back(bench::msSince(t0));

            // the next record, the same statements bare
            const QByteArray id = QByteArray::number(r->idRegistroAbate.toLongLong() + 1);
            const QByteArray cracha = "P" + QByteArray::number(n + 1);
            t0 = bench::Clock::now();
            PQclear(a.exec("BEGIN ISOLATION LEVEL READ COMMITTED"));
            // The day's badge lock, the duplicate-badge check, the update, the 'CRON' rule read,
            // and the delete and insert of the 'CRON' anomaly, all in one transaction.
            PQclear(a.exec("SELECT vanto_pec_pkg_registro_abate.bloqueia_cracha_dia($1::timestamp)", { kHoje }));
            PQclear(a.exec("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.CRACHA = $1 AND R.DATA_ABATE ="
                           " $2::timestamp",
                { cracha, kHoje }));
            PQclear(a.exec("UPDATE VANTO_PEC.REGISTRO_ABATE SET CRACHA = $1, SEXO = 'M', ID_IDADE = 4, ID_RACA = 1,"
                           " ULTIMO_PONTO_ATUALIZADO = 'CRO' WHERE ID_REGISTRO_ABATE = $2 AND CRACHA IS NULL",
                { cracha, id }));
            PQclear(a.exec("SELECT dm.desclassifica FROM vanto_pec.destino_abate_motivo dm, vanto_pec.destino_abate d,"
                           " vanto_pec.motivo_desclassificacao m WHERE dm.id_destino_abate = d.id_destino_abate"
                           " AND dm.motivo_desclassificacao = m.sigla AND m.sigla = 'CRON' AND d.sigla = 'UE'"
                           " AND d.tipo_destino = 'P' AND COALESCE(m.ATIVO, 1) = 1"));
            PQclear(a.exec("DELETE FROM VANTO_PEC.HISTORICO_ANOMALIA WHERE ID_REGISTRO_ABATE = $1"
                           " AND MOTIVO_DESCLASSIFICACAO = 'CRON'",
                { id }));
            PQclear(a.exec("SELECT vanto_pec_pkg_registro_abate.insere_anomalia($1, 'NE', 'CRON', 'CRO')", { id }));
            PQclear(a.exec("COMMIT"));
            chao.push_back(bench::msSince(t0));
        }
        state.counters["median_ms"] = mediana(tela);
        state.counters["floor_median_ms"] = mediana(chao);
        state.counters["ratio"] = mediana(tela) / mediana(chao);
    }
}
BENCHMARK(ConfirmaPonto2)->Iterations(1)->Unit(benchmark::kMillisecond);

void ConfirmaCronologia(benchmark::State& state)
{
    using namespace stations::cronologia;
    Ambiente& a = ambiente();
    for (auto _ : state) {
        std::vector<double> tela, chao;
        for (int i = 0; i < kConfirmacoes; ++i) {
            // Ids 903001 to 903100 are the 100 badged records; their badge is 'B' plus the id less
            // 900000, e.g. 903001 gives B3001, which is what carregaRegistro is given below.
            const int id = 903001 + i % 100;
            auto r = ConsultasCronologia(*a.conn).carregaRegistro(
                false, QDate::currentDate(), {}, QStringLiteral("B%1").arg(id - 900000), 1);
            if (!r) {
                state.SkipWithError("no record");
                return;
            }
            // The screen writes age 3 then 2 as `i` alternates, and the floor writes the other one
            // (2 + i % 2) to the same record, so each write changes the age the other left.
            r->idade.idFaixa = 3 - i % 2;
            // Marks the chronology anomaly as checked and disqualified, so the save writes the
            // 'CRON' anomaly as the floor does.
            r->anomalias.cronologia.validar = r->anomalias.cronologia.desclassificado = true;
            auto t0 = bench::Clock::now();
            CronologiaConfirmacao(*a.conn).grava(*r, QStringLiteral("CRON"), QStringLiteral("BENCH"));
            tela.push_back(bench::msSince(t0));

            const QByteArray rid = QByteArray::number(id), faixa = QByteArray::number(2 + i % 2);
            t0 = bench::Clock::now();
            PQclear(a.exec("BEGIN ISOLATION LEVEL READ COMMITTED"));
            // Locks the record's row as the confirmation does, before the update.
            PQclear(a.exec(
                "SELECT ID_IDADE FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = $1 FOR UPDATE", { rid }));
            PQclear(a.exec("UPDATE VANTO_PEC.REGISTRO_ABATE SET ID_IDADE = $1, ID_IDADE_PONTO1 = NVL(ID_IDADE_PONTO1,"
                           " ID_IDADE), ULTIMO_PONTO_ATUALIZADO = 'CRO', DATA_CRONOLOGIA = SYSDATE(),"
                           " USUARIO_CRONOLOGIA = 'BENCH', ID_ESPECIE = NVL(NULL, ID_ESPECIE)"
                           " WHERE ID_REGISTRO_ABATE = $2",
                { faixa, rid }));
            // Drops the record's chronology anomalies from active destinations that require
            // chronology, then its 'CRON' anomaly, before inserting it again.
            PQclear(a.exec("DELETE FROM VANTO_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = $1"
                           " AND NVL(H.PONTO_CONTROLE, 'CRO') = 'CRO' AND H.MOTIVO_DESCLASSIFICACAO IN"
                           " (SELECT D.MOTIVO_DESCLASS_CRONOLOGIA FROM VANTO_PEC.DESTINO_ABATE D WHERE D.ATIVO = 1"
                           " AND D.EXIGENCIA_CRONOLOGIA = 1 AND D.MOTIVO_DESCLASS_CRONOLOGIA IS NOT NULL)",
                { rid }));
            PQclear(a.exec("DELETE FROM VANTO_PEC.HISTORICO_ANOMALIA WHERE ID_REGISTRO_ABATE = $1"
                           " AND MOTIVO_DESCLASSIFICACAO = 'CRON'",
                { rid }));
            PQclear(a.exec("SELECT vanto_pec_pkg_registro_abate.insere_anomalia($1, 'NE', 'CRON', 'CRO')", { rid }));
            PQclear(a.exec("COMMIT"));
            chao.push_back(bench::msSince(t0));
        }
        state.counters["median_ms"] = mediana(tela);
        state.counters["floor_median_ms"] = mediana(chao);
        state.counters["ratio"] = mediana(tela) / mediana(chao);
    }
}
BENCHMARK(ConfirmaCronologia)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A core application is enough here, as no widget is created.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
