// 1,000 saves in a row at the weighing station, each as a badge read makes
// it: the record of the badge, the printed-sequence advice, the weighing
// link with the record's update and one quality occurrence in one
// transaction, the carcass labels (ZPL, three pieces) written to a file and
// the record marked printed; beside the floor: the station's own statements
// (their texts from GravacaoPesagemSql.h, their values bound with the same
// types) sent straight through libpq, the labels' statements and the same
// label bytes written to the file.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per carcass, over the run's 1,000):
//   median_ms, p95_ms              the station's save and labels
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
#include "BenchCommon.h"
#include "common/TImprimeEtqClass.h"
#include "platform/base/Environment.h"
#include "platform/db/SqlText.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaopesagem/GravacaoPesagem.h"
#include "stations/classificacaopesagem/GravacaoPesagemSql.h"
#include "testkit/SlaughterDay.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

using namespace pistagem;
using namespace pistagem::stations::classificacaopesagem;
namespace bench = pistagem::bench;

namespace {

// The station saves badges 1 to 1,000 and the floor saves badges 1,001 to 2,000. Together they use
// the 2,000 records and weighings Ambiente inserts, so neither saves the other's carcass.
constexpr int kCarcacas = 1000;

// Nearest-rank percentile, the same rule as bench::percentile. With 1,000 times, p = 0.5 picks
// sorted index size_t(499.5 + 0.5) = 500, and p = 0.95 picks size_t(949.05 + 0.5) = 949.
double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The database, the label file's folder and the module's session, built once for the program.
struct Ambiente {
    testkit::TestDatabase db;
    QTemporaryDir pasta;
    QString porta;
    QDate hoje; // the server's date (its time zone may not be this process's)
    Ambiente()
    {
        // The same default for the source tree that runBenchmarks sets.
        if (qEnvironmentVariableIsEmpty("PISTAGEM_SOURCE_DIR"))
            qputenv("PISTAGEM_SOURCE_DIR", PISTAGEM_SOURCE_DIR);
        testkit::loadSlaughterDay(db);
        // lot 101: the station's 1,000 records and 1,000 weighings, the
        // floor's as many again; the label prints the code and band per piece
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.registro_abate WHERE data_abate = current_date;"
            "UPDATE vanto_pec.especie_gado SET pesagem = 'U' WHERE id_especie_gado = 1;"
            "INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, terminal_dif,"
            " resolucao_impressora_zebra) VALUES (5691, 1, 'BENCH01', 1, '1'), (5692, 1, 'BENCH-T1', 1, NULL);"
            "INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo) VALUES (5691, 'HEMATOMA');"
            "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
            " cracha, id_lote_abate, id_especie, procedencia_final)"
            " SELECT 5610000 + n, 1, current_date, n, lpad(n::text, 12, '0'), 4001, 1, 1"
            "   FROM generate_series(1, 2000) n;"
            "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado,"
            " id_tipificacao_gado, id_qualidade_carcaca, peso1, nome_terminal)"
            " SELECT 5610000 + n, 4001, 1, 1, 1, 250, 'BENCH-T1' FROM generate_series(1, 2000) n;"
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)"
            " VALUES (5691, 'Etiqueta pesagem', 1, 1, 'SELECT CAST(:CRACHA AS varchar(40)) CODIGO,"
            " CAST(:BANDA AS varchar(2)) BANDA, CAST(:DATA_ABATE AS date) DIA, CAST(:EMPRESA AS numeric) EMPRESA,"
            " P.ORIGEM FROM (SELECT 1 ORIGEM UNION ALL SELECT 2 UNION ALL"
            " SELECT 3) P', '^XA^FD<<CODIGO>>|<<BANDA>>^FS^XZ');"));
        // The label "port" is a file in the temporary folder. The station's labels and the floor's
        // are both written there.
        porta = pasta.filePath(QStringLiteral("etiqueta.prn"));
        // Read from the server, so that bound dates match current_date in the inserted rows.
        hoje = QDate::fromString(db.adminValue(QStringLiteral("SELECT current_date::text")), Qt::ISODate);
        // BENCH01 is the workstation of scale parameter 5691, the row that has a Zebra resolution
        // set.
        Environment::set(QStringLiteral("ClientName"), QStringLiteral("BENCH01"));
        // Opens the module's session on the test database before GravacaoVsPiso takes
        // shell::mainConnection.
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
    }
};

// The server infers every type. The caller clears the result; a failed status throws with the
// connection's message.
PGresult* exec(PGconn* c, const char* sql, std::initializer_list<QByteArray> valores = {})
{
    std::vector<const char*> v;
    for (const QByteArray& b : valores)
        v.push_back(b.isNull() ? nullptr : b.constData());
    PGresult* r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return r;
}
// The first column of the first row, or a null array when there is no row.
QByteArray um(PGconn* c, const char* sql, std::initializer_list<QByteArray> valores = {})
{
    PGresult* r = exec(c, sql, valores);
    QByteArray out = PQntuples(r) ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
    PQclear(r);
    return out;
}

// A station statement sent bare: its own text (GravacaoPesagemSql.h) with
// ":names" made "$n" once, each value bound with the type the station's
// connection binds it with (a date as timestamp, a number as numeric, text
// left to the server).
struct Nomeado {
    // The text with ":names" replaced by "$n". nomes holds the names in the order of their
    // numbers.
    QByteArray texto;
    QStringList nomes;
    explicit Nomeado(const QString& sql)
    {
        const db::ParsedSql p = db::parseNamedParameters(sql);
        texto = p.text.toUtf8();
        nomes = p.names;
    }
};
// A value as text with its type OID; 0 lets the server infer the type.
struct Valor {
    QByteArray texto;
    Oid tipo = 0;
};
// Binds as numeric (OID 1700).
Valor numero(const QByteArray& v)
{
    return { v, 1700 };
}
// Binds as a timestamp at midnight (OID 1114): 2026-03-05 becomes "2026-03-05 00:00:00".
Valor data(const QDate& d)
{
    return { d.toString(Qt::ISODate).toLatin1() + " 00:00:00", 1114 };
}
Valor textoValor(const QByteArray& v)
{
    return { v, 0 };
}

// Looks up each name upper-cased, so the hash keys must be upper case. A missing name throws
// before anything is sent. A null text is sent as SQL NULL.
PGresult* exec(PGconn* c, const Nomeado& n, const QHash<QString, Valor>& valores)
{
    std::vector<Oid> tipos;
    std::vector<const char*> v;
    for (const QString& nome : n.nomes) {
        const auto it = valores.constFind(nome.toUpper());
        if (it == valores.constEnd())
            throw std::runtime_error("no value for " + nome.toStdString());
        tipos.push_back(it->tipo);
        v.push_back(it->texto.isNull() ? nullptr : it->texto.constData());
    }
    PGresult* r = PQexecParams(c, n.texto.constData(), int(v.size()), tipos.data(), v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return r;
}

// One save as the station sends it, its own statements through libpq; the
// labels' statements and bytes to the file.
void piso(PGconn* c, const QString& porta, const QDate& dia, int n)
{
    namespace ps = stations::classificacaopesagem::sql;
    // Static, so each statement is parsed once for all 1,000 floor saves.
    static const Nomeado registro(ps::kRegistro), ultima(ps::kUltimaSequenciaImpressa), trava(ps::kTravaRegistro),
        pesagem(ps::kPesagem), classifica(ps::kClassifica), ocorrencia(ps::kOcorrencia), impresso(ps::kMarcaImpresso);
    // Matches the rows' lpad(n, 12, '0'): n = 1001 gives "000000001001".
    const QByteArray cracha = QByteArray::number(n).rightJustified(12, '0');
    const Valor empresa = numero("1");
    // Columns 0, 1 and 4 of the record are its id, its lot and its slaughter sequence. The code
    // reads row 0 without checking, so the badge must exist.
    PGresult* r = exec(c, registro,
        { { QStringLiteral("DATA_ABATE"), data(dia) }, { QStringLiteral("CRACHA"), textoValor(cracha) },
            { QStringLiteral("CODIGO_EMPRESA"), empresa } });
    const QByteArray id = PQgetvalue(r, 0, 0);
    const QByteArray lote = PQgetvalue(r, 0, 1);
    const QByteArray seq = PQgetvalue(r, 0, 4);
    PQclear(r);
    // The advice query is sent and cleared unread, as only its cost is measured.
    PQclear(exec(
        c, ultima, { { QStringLiteral("CODIGO_EMPRESA"), numero("0") }, { QStringLiteral("DATA_ABATE"), data(dia) } }));
    // The lock, the weighing lookup, the link and the occurrence are committed together.
    PQclear(exec(c, "BEGIN ISOLATION LEVEL READ COMMITTED"));
    PQclear(exec(c, trava, { { QStringLiteral("ID_REGISTRO_ABATE"), numero(id) } }));
    r = exec(c, pesagem,
        { { QStringLiteral("ID_LOTE_ABATE"), numero(lote) }, { QStringLiteral("CODIGO_EMPRESA"), empresa },
            { QStringLiteral("NOME_COMPUTADOR"), textoValor("BENCH01") } });
    // A null column becomes a null array, which the named exec sends as SQL NULL.
    auto campo = [r](int col) { return PQgetisnull(r, 0, col) ? QByteArray() : QByteArray(PQgetvalue(r, 0, col)); };
    // Typification and quality are sent as 0 when the weighing has none.
    auto ouZero = [](const QByteArray& v) { return v.isNull() ? QByteArray("0") : v; };
    const QHash<QString, Valor> vinculo { { QStringLiteral("ID_ESPECIE"), numero(campo(3)) },
        { QStringLiteral("ID_TIPIFICACAO"), numero(ouZero(campo(1))) },
        { QStringLiteral("ID_QUALIDADE"), numero(ouZero(campo(0))) },
        { QStringLiteral("ID_CARCACA_PESAGEM"), numero(campo(5)) },
        { QStringLiteral("ID_TIPIFICACAO_CARCACA"), numero(campo(4)) },
        { QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), numero(campo(2)) },
        { QStringLiteral("ID_REGISTRO_ABATE"), numero(id) } };
    PQclear(r);
    // The occurrence's savepoint is released after its insert; vinculo_pesagem ends with the
    // COMMIT.
    PQclear(exec(c, "SAVEPOINT vinculo_pesagem"));
    PQclear(exec(c, classifica, vinculo));
    PQclear(exec(c, "SAVEPOINT ocorrencia"));
    PQclear(exec(c, ocorrencia,
        { { QStringLiteral("ID_REGISTRO_ABATE"), numero(id) },
            { QStringLiteral("ID_OCORRENCIA_QUALIDADE"), numero("5691") },
            { QStringLiteral("BANDA"), textoValor("A") } }));
    PQclear(exec(c, "RELEASE SAVEPOINT ocorrencia"));
    PQclear(exec(c, "COMMIT"));
    // The layout's query and label text are read as the station reads them. The query sent below
    // is written out with the same selection.
    const QByteArray sql = um(c, "SELECT SQL FROM VANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 5691 AND ATIVO = 1");
    um(c, "SELECT LAYOUT_ETIQUETA FROM VANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 5691");
    // The printed code is the badge and its sequence: badge 1001 gives "000000001001/1001".
    const QByteArray codigo = cracha + '/' + seq;
    // Three rows, one per piece (ORIGEM 1 to 3), each with band "AB".
    r = exec(c,
        "SELECT CAST($1 AS varchar(40)) CODIGO, CAST($2 AS varchar(2)) BANDA, P.ORIGEM"
        " FROM (SELECT 1 ORIGEM UNION ALL SELECT 2 UNION ALL SELECT 3) P",
        { codigo, "AB" });
    // Truncated on each save, so the file holds only the last carcass's labels.
    QFile f(porta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < PQntuples(r); ++i)
        f.write("^XA^FD" + QByteArray(PQgetvalue(r, i, 0)) + '|' + PQgetvalue(r, i, 1) + "^FS^XZ\r\n");
    f.close();
    PQclear(r);
    // The record is marked printed after its labels are written.
    PQclear(exec(c, impresso, { { QStringLiteral("ID"), numero(id) } }));
    (void)sql;
}

void GravacaoVsPiso(benchmark::State& state)
{
    // Static, so the database is built on the first call and kept until the program ends.
    static Ambiente amb;
    // The session's connection, the one each station save uses.
    db::Connection& conn = shell::mainConnection();
    // The floor's own connection, switched to the application role as the session's set-up does.
    PGconn* c = PQconnectdb(bench::libpqInfo(amb.db).constData());
    PQclear(exec(c, "SET ROLE vanto_user"));
    // The label set-up is made once: layout 5691, today's date, and the file as port for pieces 1
    // to 3.
    common::TImprimeEtqClass etq;
    etq.IDLayout = 5691;
    etq.DataAbate = amb.hoje.startOfDay();
    etq.Config = { { amb.porta, QStringLiteral("1,2,3") }, { QString(), QString() } };
    // The same quality occurrence the floor inserts: 5691, band A.
    const QVector<pistagem::stations::kit::PainelOcorrencias::Ocorrencia> ocorrencia { { 5691, QStringLiteral("A"),
        QStringLiteral("HEMATOMA") } };
    // n keeps counting across iterations, so no badge is saved twice.
    int n = 0;
    for (auto _ : state) {
        std::vector<double> estacao, chao;
        for (int i = 0; i < kCarcacas; ++i, ++n) {
            auto t0 = bench::Clock::now();
            // A new save object per carcass, built inside the timed region.
            GravacaoPesagem g(conn, amb.hoje, 1, QStringLiteral("BENCH01"));
            const QString cracha = QString::number(n + 1).rightJustified(12, QLatin1Char('0'));
            const auto r = g.registro(cracha);
            if (!r) {
                state.SkipWithError("no record");
                break;
            }
            // The printed-sequence advice is computed as a read makes it; its answer is not used.
            perguntaSequencia(r->valor("SEQUENCIA_ABATE").toLongLong(), g.ultimaSequenciaImpressa(false));
            const QVariant id = r->valor("ID_REGISTRO_ABATE");
            if (g.grava(id, false, ocorrencia).situacao != ResultadoGravacao::Situacao::Gravado) {
                state.SkipWithError("save failed");
                break;
            }
            etq.IdRegistroAbate = id;
            // The record is marked printed only when some label was printed.
            if (etq.imprimirEtiquetas(nullptr, nullptr,
                    cracha + QLatin1Char('/') + r->valor("SEQUENCIA_ABATE").toString(), common::ViaEtiqueta::Nova,
                    QString(), QString())
                > 0)
                g.marcaImpresso(id);
            estacao.push_back(bench::msSince(t0));

            t0 = bench::Clock::now();
            // The floor saves badge 1000 + n + 1, which the station never reaches.
            piso(c, amb.porta, amb.hoje, kCarcacas + n + 1);
            chao.push_back(bench::msSince(t0));
        }
        // After a run that stopped on an error, no counters are set.
        if (estacao.size() < size_t(kCarcacas))
            break;
        // The same five counters bench::setFloorCounters sets.
        state.counters["median_ms"] = percentil(estacao, 0.5);
        state.counters["p95_ms"] = percentil(estacao, 0.95);
        state.counters["floor_median_ms"] = percentil(chao, 0.5);
        state.counters["floor_p95_ms"] = percentil(chao, 0.95);
        state.counters["ratio"] = percentil(estacao, 0.5) / percentil(chao, 0.5);
    }
    PQfinish(c);
}
// One iteration is the whole run of 1,000 saves, reported in milliseconds.
BENCHMARK(GravacaoVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Label printing and the session are made only after the application object exists.
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
