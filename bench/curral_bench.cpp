// The corral reading point against its floor, the same statements sent
// straight through libpq:
// - 1,000 confirmations in a row (an ear tag without document and a sex
//   finding: the reading and its two rows, under the date's lock);
// - 1,000 ear-tag lookups on a lot of 500 documents among 200,000.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per operation):
//   median_ms, p95_ms              the station's
//   floor_median_ms, floor_p95_ms  the floor's
//   ratio                          median / floor median
#include "LibpqFloor.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "stations/pontocurral/ConfirmacaoCurral.h"
#include "stations/pontocurral/ConsultasCurral.h"
#include "testkit/SlaughterDay.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

using namespace pistagem;
using namespace pistagem::stations::pontocurral;
namespace bench = pistagem::bench;

namespace {

// Number of operations per benchmark, on the station side and on the floor side each.
constexpr int kVezes = 1000;

struct Ambiente {
    testkit::TestDatabase db;
    Ambiente()
    {
        testkit::loadSlaughterDay(db);
        // The path comes only from the compiled-in PISTAGEM_SOURCE_DIR. An unreadable file throws,
        // which stops the environment from being built.
        QFile f(QStringLiteral(PISTAGEM_SOURCE_DIR "/db/demo/560_ponto_curral.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the corral demo lot");
        db.admin(QString::fromUtf8(f.readAll()));
        // the lot takes every reading of the run; 200,000 documents of 400
        // other receipts, 500 of them on the lot's own transit document
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.registro_curral;"
            "UPDATE vanto_pec.lote_abate_curral SET quantidade = 10000 WHERE id_lote_abate_curral = 4004;"
            "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
            "  SELECT 50000 + g, 1, current_date - 10 - g % 30 FROM generate_series(1, 400) g;"
            "INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado)"
            "  SELECT 50000 + g, 50000 + g FROM generate_series(1, 400) g;"
            "INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado)"
            "  SELECT 50000 + g, 'B' || g, 50000 + g FROM generate_series(1, 400) g;"
            "INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca)"
            "  SELECT 100000 + g, CASE WHEN g <= 500 THEN 4004 ELSE 50001 + g % 400 END,"
            "         '9055' || lpad(g::text, 11, '0'), 'M', 20, 1 FROM generate_series(1, 200000) g;"
            "ANALYZE vanto_pec.dia; ANALYZE vanto_pec.gta; ANALYZE vanto_pec.registro_curral"));
        // In the inserts above, document g gets the number '9055' followed by g padded to 11
        // digits; for example, g=37 gives '905500000000037'. Documents g ≤ 500 go to GTA 4004, and
        // the rest go to 50001 + g % 400, which falls in 50001..50400. ANALYZE runs before the
        // timed lookups. DBSyncXE then opens the shell connection on this database.
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
    }
};

// Shared by both benchmarks. Whichever one runs first builds the environment, and the other reuses
// it.
Ambiente& ambiente()
{
    static Ambiente amb;
    return amb;
}

// One confirmation's statements, as the station sends them.
void pisoConfirmacao(PGconn* c, const QByteArray& ontem, int n)
{
    // Built once: the station's lot query, filtered on L.ID_LOTE_ABATE = $1 and wrapped as a
    // subquery.
    static const QByteArray lote
        = ("SELECT X.* FROM (" + sqlLotesCurral(QStringLiteral("L.ID_LOTE_ABATE = $1")) + QStringLiteral(") X"))
              .toUtf8();
    PQclear(bench::floorResult(c, "BEGIN ISOLATION LEVEL READ COMMITTED"));
    // The reading date's lock is taken inside the transaction, before the sequence is read.
    PQclear(
        bench::floorResult(c, "SELECT vanto_pec_pkg_registro_curral.bloqueia_leitura_dia($1::timestamp)", { ontem }));
    PQclear(bench::floorResult(c, lote.constData(), { "4004" }));
    PQclear(bench::floorResult(c,
        "SELECT V.SIGLA, V.IDENTIFICACAO_SIGLA FROM VANTO_PEC.V_SIGLA_IDENT_PISTAGEM V, VANTO_PEC.LOTE_ABATE LO "
        "WHERE V.ID_DESTINO_PROCEDENCIA = LO.ID_DESTINO_ABATE AND LO.ID_LOTE_ABATE = $1",
        { "4004" }));
    const QByteArray brinco = "FLOOR" + QByteArray::number(n);
    // Duplicate check. Because ID_DIA and $3 are both "0", it matches by ear tag on the reading
    // date. The count is discarded.
    bench::floorValue(c,
        "SELECT COUNT(*) QUANTIDADE FROM VANTO_PEC.REGISTRO_CURRAL RC WHERE RC.DATA_LEITURA = $1::timestamp"
        " AND (RC.ID_DIA = $2 OR ($2 = 0 AND $3 = 0 AND RC.NUMERO_BRINCO = $4))",
        { ontem, "0", "0", brinco });
    // The next sequence is the date's MAX + 1; for example, with no readings yet it is 1.
    const QByteArray seq = QByteArray::number(bench::floorValue(c,
                                                  "SELECT COALESCE(MAX(RA.SEQUENCIA),0) FROM VANTO_PEC.REGISTRO_CURRAL "
                                                  "RA WHERE RA.DATA_LEITURA = $1::timestamp",
                                                  { ontem })
                                                  .toLongLong()
        + 1);
    // RETURNING yields the new ID_REGISTRO_CURRAL in the first column, which floorValue passes on
    // as the anomaly rows' $1.
    const QByteArray id = bench::floorValue(c,
        "INSERT INTO VANTO_PEC.REGISTRO_CURRAL (ID_REGISTRO_CURRAL, ID_LOTE_ABATE, ID_DIA, NUMERO_BRINCO, DATA_LEITURA,"
        " USUARIO_LEITURA, SEXO, ID_IDADE, ID_RACA, IDADE_MESES, RESULTADO_CLASSIFICACAO, SEQUENCIA)"
        " VALUES (nextval('vanto_pec.sq_registro_curral'), 4004, NULL, $1, $2::timestamp, SESSION_USER, 'F', NULL,"
        " NULL, NULL, 'NC', $3) RETURNING ID_REGISTRO_CURRAL, USUARIO_LEITURA",
        { brinco, ontem, seq });
    // Both motives go in one statement. The array literal is unnested WITH ORDINALITY and ordered
    // by position, so the rows follow the array order: B#D.I.A. first, then S#D.I.A.
    PQclear(bench::floorResult(c,
        "INSERT INTO VANTO_PEC.HISTORICO_ANOMALIA_CURRAL (ID_HISTORICO_ANOMALIA_CURRAL, ID_REGISTRO_CURRAL,"
        " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) SELECT nextval('vanto_pec.sq_historico_anomalia_curral'),"
        " $1, 'NC', M.MOTIVO FROM unnest(CAST($2 AS varchar[])) WITH ORDINALITY M(MOTIVO, ORDEM) ORDER BY M.ORDEM",
        { id, "{\"B#D.I.A.\",\"S#D.I.A.\"}" }));
    PQclear(bench::floorResult(c, "COMMIT"));
}

void ConfirmacaoCurralVsPiso(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    db::Connection& conn = shell::mainConnection();
    TParametrosCurral p;
    p.defaultCompany = 1;
    // Yesterday is the reading date for both sides: as a QDate for the station and as ISO text for
    // the floor.
    const QDate ontem = QDate::currentDate().addDays(-1);
    const QByteArray ontemTexto = ontem.toString(Qt::ISODate).toLatin1();
    PGconn* c = bench::floorConnection(amb.db);
    int n = 0;
    for (auto _ : state) {
        std::vector<double> estacao, chao;
        // n runs across iterations, so the BENCH<n> and FLOOR<n> ear tags stay unique.
        for (int i = 0; i < kVezes; ++i, ++n) {
            auto t0 = bench::Clock::now();
            TRegistroCurral r;
            r.idLoteAbate = 4004;
            r.numeroBrinco = QStringLiteral("BENCH%1").arg(n);
            r.sexo = QStringLiteral("F");
            r.resultadoClassificacao = QStringLiteral("NC");
            r.anomalias.DIA = { QStringLiteral("B#D.I.A."), true, true };
            r.anomalias.sexo = { QStringLiteral("S#D.I.A."), true, true };
            // A new ConfirmacaoCurral per animal. The station time also includes building the
            // record.
            if (!ConfirmacaoCurral(conn, p).grava(r, ontem).gravado)
                state.SkipWithError("confirmation failed");
            estacao.push_back(bench::msSince(t0));

            t0 = bench::Clock::now();
            pisoConfirmacao(c, ontemTexto, n);
            chao.push_back(bench::msSince(t0));
        }
        bench::setFloorCounters(state, estacao, chao);
    }
    PQfinish(c);
}
BENCHMARK(ConfirmacaoCurralVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

void LeituraBrincoVsPiso(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    const ConsultasCurral consultas(shell::mainConnection());
    PGconn* c = bench::floorConnection(amb.db);
    // The floor statement matches either the whole number or the six characters starting at
    // position 10. It only looks at documents of GTAs whose receipts belong to the lot's corral
    // items, and takes the lowest ID_DIA.
    const QByteArray sql
        = "SELECT D.ID_DIA, D.SEXO, COALESCE(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE(), D.DATA_NASCIMENTO)))"
          " IDADE_MESES, D.ID_RACA, RA.DESCRICAO FROM VANTO_PEC.DIA D LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA ="
          " D.ID_RACA WHERE (D.NUMERO_DIA = $1 OR SUBSTR(D.NUMERO_DIA, 10, 6) = $1) AND D.ID_GTA IN (SELECT G.ID_GTA"
          " FROM VANTO_PEC.GTA G WHERE G.ID_RECEBIMENTO_GADO IN (SELECT I.ID_RECEBIMENTO_GADO FROM"
          " VANTO_PEC.LOTE_ABATE_CURRAL C JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO ="
          " C.ID_ITEM_RECEBIMENTO_GADO WHERE C.ID_LOTE_ABATE = $2)) ORDER BY D.ID_DIA LIMIT 1";
    for (auto _ : state) {
        std::vector<double> estacao, chao;
        for (int i = 0; i < kVezes; ++i) {
            // the lot's documents by whole number and by national number
            const int g = 1 + (i * 7) % 500;
            const QString numero = QStringLiteral("9055") + QString::number(g).rightJustified(11, '0');
            // Odd i reads the full 15 characters. Even i reads mid(9, 6), the last six digits: g=8
            // gives '000008'. That is the same slice SUBSTR(…, 10, 6) takes, since SQL counts from
            // 1.
            const QString lido = i % 2 ? numero : numero.mid(9, 6);
            auto t0 = bench::Clock::now();
            // documentoDoLote finding nothing marks the run as failed, but the loop continues.
            if (!consultas.documentoDoLote(lido, 4004))
                state.SkipWithError("document not found");
            estacao.push_back(bench::msSince(t0));
            t0 = bench::Clock::now();
            PQclear(bench::floorResult(c, sql.constData(), { lido.toLatin1(), "4004" }));
            chao.push_back(bench::msSince(t0));
        }
        bench::setFloorCounters(state, estacao, chao);
    }
    PQfinish(c);
}
BENCHMARK(LeituraBrincoVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
