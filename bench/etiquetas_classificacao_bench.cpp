// 500 saves' last steps at the final classification station, each the
// classification of both bands sent to the local service fake (answering
// at once) and the carcass labels (a fixed-width layout, pieces split
// between two printers) written to two files, beside the floor: the same
// statements straight through libpq, the same requests through the bare
// HTTP client, the same bytes written. Then the time a badge read waits
// behind a grading call to a service that never answers.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per save, over the run's 500):
//   median_ms, p95_ms              the station's send and print
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
// and, for the silent service, wait_ms: from the read to the next read.
#include "ClassificacaoFinalBench.h"
#include "LibpqFloor.h"
#include "fakes/FakeHttpService.h"
#include "platform/db/SqlText.h"
#include "platform/http/HttpClient.h"
#include "platform/print/Pause.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"

#include <QFile>
#include <QLineEdit>
#include <map>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;
using stations::classificacaofinal::TF_ClassificacaoFinal;

namespace {

// Number of saves timed in one run; the setup inserts two more records than this, and save n (1 to
// 500) uses record 5500000 + n with badge 1000 + n.
constexpr int kGravacoes = 500;
// Route the fake answers; the setup stores the fake's base URL followed by this path as the
// resource's address, so the station and the floor post to the same place and the fake counts
// both.
const QByteArray kRota = "/ecotrace/EnviaClassificacaoAbate";
// Returns one row per piece (origins 1 to 3) of the record with the given badge, day and company.
// It is stored as the label layout's statement and also wrapped by the floor's data and line
// statements, so both sides read the same rows.
const QString kSqlEtiqueta = QStringLiteral(
    "SELECT R.CRACHA, P.ORIGEM, P.PECA, CAST(:BANDA AS varchar(2)) BANDA FROM VANTO_PEC.REGISTRO_ABATE R"
    " CROSS JOIN (SELECT 1 ORIGEM, 'TRASEIRO' PECA UNION ALL SELECT 2, 'PONTA' UNION ALL SELECT 3, 'DIANTEIRO') P"
    " WHERE R.CRACHA = :CRACHA AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY P.ORIGEM");

// One day for the station CLASSIFBENCH, with a fake service that answers at once and two files
// standing in for the printer ports.
struct Ambiente : bench::DiaClassificacaoFinal {
    fakes::FakeHttpService fake;
    QString porta1, porta2;
    Ambiente()
        : DiaClassificacaoFinal(QStringLiteral("CLASSIFBENCH"))
    {
        // The printer ports are file paths in the day's home directory, so the labels the station
        // prints end up as bytes in these files.
        porta1 = home.filePath(QStringLiteral("p1.prn"));
        porta2 = home.filePath(QStringLiteral("p2.prn"));
        fake.addTokenRoutes();
        // Every POST to the route gets a 200 reply with a success body, so no send waits on the
        // service.
        fake.script("POST", kRota, { fakes::Reply::json(200, R"({"msg":"ok","success":true})") });
        QString etiqueta = kSqlEtiqueta;
        // The statement goes into the INSERT below as a SQL string literal, so each single quote
        // is doubled first.
        etiqueta.replace(QLatin1Char('\''), QStringLiteral("''"));
        // The first arg fills %1 to %5 and the second fills %6 with 502 records. Pieces 2 and 3
        // print on port 1 and piece 1 on port 2, which the floor's "2,3" and "1" repeat. The field
        // widths 10, 3 and 6 match the floor's RPAD widths.
        db.admin(QStringLiteral(
            "INSERT INTO vanto_mat.integracao_api VALUES (1, 'ECOTRACE', 'eco@planta.test', 'x', '%1'),"
            " (7, 'Classificacao IA', 'ia@planta.test', 'x', 'http://127.0.0.1:9');"
            "INSERT INTO vanto_mat.integracao_recurso VALUES (11, 1, 'EnviaClassificacaoAbate', '%1%2'),"
            " (30, 7, 'ConsultaSequencial', '/grading/sequence');"
            "INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,"
            " terminal_sem_porta_serial, terminal_dif, porta_impressora_1, porta_impressora_2)"
            " VALUES (5498, 1, 'CLASSIFBENCH', 'S', 1, 0, '%3', '%4');"
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql)"
            " VALUES (5490, 'BENCH', 0, 1, '%5');"
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)"
            " VALUES (54901, 5490, 1, 'PECA');"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho, nome) VALUES (549011, 54901, 1, 'C', 'PECA', NULL, 10, 'P'),"
            " (549012, 54901, 2, 'C', 'BANDA', NULL, 3, 'B'), (549013, 54901, 3, 'C', 'CRACHA', NULL, 6, 'C');"
            "UPDATE vanto_pec.parametros SET layout_etiqueta_classificacao = 5490, quantidade_etiquetas = 1,"
            " utiliza_etiquetas_simultaneas = 1, imprimir_p1_traseiro = 0, imprimir_p1_ponta_agulha = 1,"
            " imprimir_p1_dianteiro = 1, imprimir_p2_traseiro = 1, imprimir_p2_ponta_agulha = 0,"
            " imprimir_p2_dianteiro = 0, utiliza_class_auto_carcaca = 0 WHERE codigo_empresa = 1;"
            "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
            " cracha, id_lote_abate, sexo, id_especie, id_idade, id_qualidade, classificado, classificado_banda_b,"
            " data_classificacao)"
            " SELECT 5500000 + g, 1, current_date, 1000 + g, (1000 + g)::text, 4001, 'M', 1, 2, 1, 1, 1,"
            " current_date FROM generate_series(1, %6) g;"
            "ANALYZE vanto_pec.registro_abate;")
                     .arg(fake.baseUrl(), QString::fromLatin1(kRota), porta1, porta2, etiqueta)
                     .arg(kGravacoes + 2));
    }
};

// A statement with named parameters, sent through libpq with its values
// by name; every value of the result read.
struct Comando {
    // The statement with its named parameters rewritten for libpq, parsed once when the object is
    // built.
    QByteArray texto;
    // Parameter names in the order libpq numbers them; executa looks up each one in lower case.
    QStringList nomes;
    explicit Comando(const QString& sql)
    {
        const db::ParsedSql p = db::parseNamedParameters(sql);
        texto = p.text.toUtf8();
        nomes = p.names;
    }
    // Sends the statement and copies every value of every row, so the floor pays the read cost
    // that the station pays. A name missing from valores, or mapped to a null QByteArray, is sent
    // as SQL NULL.
    QList<QByteArrayList> executa(PGconn* c, const std::map<QString, QByteArray>& valores) const
    {
        // Holds the values until PQexecParams returns, and the pointers are taken only after this
        // vector is complete.
        std::vector<QByteArray> guarda;
        std::vector<const char*> v;
        for (const QString& n : nomes) {
            const auto it = valores.find(n.toLower());
            guarda.push_back(it == valores.end() ? QByteArray() : it->second);
        }
        for (const QByteArray& b : guarda)
            v.push_back(b.isNull() ? nullptr : b.constData());
        // No types are given, so the server infers them, and results come back in text format.
        PGresult* r = PQexecParams(c, texto.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        // On failure the connection's message is copied before the result is freed and then thrown
        // as std::runtime_error.
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string e = PQerrorMessage(c);
            PQclear(r);
            throw std::runtime_error(e);
        }
        QList<QByteArrayList> linhas;
        for (int i = 0; i < PQntuples(r); ++i) {
            QByteArrayList l;
            for (int j = 0; j < PQnfields(r); ++j)
                l << QByteArray(PQgetvalue(r, i, j));
            linhas << l;
        }
        PQclear(r);
        return linhas;
    }
};

// The send and the labels of one save, as the station sends them, through
// libpq, the bare HTTP client and two files.
void piso(PGconn* c, PGconn* log, http::HttpClient& cliente, const QString& baseUrl, const Ambiente& amb, int n)
{
    // The statics are parsed on the first call only, so later saves time only execution.
    static const Comando classificacao(stations::classificacaofinal::sql::ClassificacaoServico);
    static const Comando credenciais(
        QStringLiteral("SELECT USUARIO, SENHA, URL FROM VANTO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'ECOTRACE'"));
    static const Comando recurso(
        QStringLiteral("SELECT R.STORED_PROCEDURE FROM VANTO_MAT.INTEGRACAO_RECURSO R WHERE R.NOME_RECURSO = :N"));
    static const Comando registro(
        QStringLiteral("SELECT id_registro_abate FROM vanto_pec.registro_abate WHERE data_abate = :d::date"
                       " AND codigo_empresa = 1 AND cracha = :c"));
    static const Comando layout(QStringLiteral(
        "select sql, novo_layout from vanto_ven.layout_exp l where l.id_layout_exp = 5490 and l.ativo = 1"));
    static const Comando dados(QStringLiteral("SELECT T.* FROM ( ") + kSqlEtiqueta
        + QStringLiteral(" ) T WHERE T.ORIGEM::numeric = ANY (string_to_array(:PECAS, ',')::numeric[])"));
    static const Comando campos(QStringLiteral(
        "SELECT R.ORDEM ORDEM_REGISTRO, L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO FROM VANTO_VEN.LAYOUT_EXP_CAMPO L"
        " JOIN VANTO_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO"
        " WHERE R.ID_LAYOUT_EXP = 5490 ORDER BY R.ORDEM, L.ORDEM"));
    static const Comando linhas(QStringLiteral("SELECT RPAD(COALESCE(T.PECA::text, ''), 10) || RPAD(COALESCE("
                                               "T.BANDA::text, ''), 3) || RPAD(COALESCE(T.CRACHA::text, ''), 6)"
                                               " FROM ( ")
        + kSqlEtiqueta
        + QStringLiteral(" ) T WHERE T.ORIGEM::numeric = ANY (string_to_array(:PECAS, ',')::numeric[])"));
    static const Comando marca(QStringLiteral("SELECT vanto_ven_pkg_layout_exp.setar_data_utilizacao(5490)"));
    static const Comando imprimiu(QStringLiteral(
        "UPDATE VANTO_PEC.REGISTRO_ABATE R SET IMPRIMIU = 1, PROCEDENCIA_IMPRESSAO = R.PROCEDENCIA_FINAL,"
        " PROCEDENCIA_IMPRESSAO_B = R.PROCEDENCIA_FINAL_B WHERE R.ID_REGISTRO_ABATE = :id"));
    static const Comando logLinha(
        QStringLiteral("INSERT INTO vanto_mat.integracao_log (id_integracao_recurso, data_hora, situacao, json_envio)"
                       " VALUES (11, localtimestamp(0), 'Executada', :j)"));

    const QByteArray id = QByteArray::number(5500000 + n);
    const QByteArray cracha = QByteArray::number(1000 + n);
    const QByteArray hoje = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    // Credentials and the resource are looked up before each save, as the station does before a
    // send.
    credenciais.executa(c, {});
    recurso.executa(c, { { QStringLiteral("n"), "EnviaClassificacaoAbate" } });
    // One request per band, two per save, which is half of the four per save checked after the
    // run.
    for (const QByteArray& banda : { QByteArray("1"), QByteArray("2") }) {
        const auto r = classificacao.executa(c,
            { { QStringLiteral("id_lote_abate_1"), "4001" }, { QStringLiteral("id_lote_abate_2"), "4001" },
                { QStringLiteral("id_registro_abate"), id }, { QStringLiteral("dif"), "0" },
                { QStringLiteral("banda"), banda } });
        // The body puts the first row's values, each quoted and joined with commas, after an "in"
        // key; an empty result gives {"in":""}.
        const QByteArray corpo = "{\"in\":\"" + r.value(0).join("\",\"") + "\"}";
        cliente.post(baseUrl + QString::fromLatin1(kRota), corpo);
        // The log row goes through its own connection, apart from the statements on c.
        logLinha.executa(log, { { QStringLiteral("j"), corpo } });
    }
    registro.executa(c, { { QStringLiteral("d"), hoje }, { QStringLiteral("c"), cracha } });
    layout.executa(c, {});
    // Port 1 gets pieces 2 and 3 and port 2 gets piece 1, matching the print flags the setup sets.
    for (const auto& [porta, pecas] :
        { std::pair { amb.porta1, QByteArray("2,3") }, std::pair { amb.porta2, QByteArray("1") } }) {
        const std::map<QString, QByteArray> v { { QStringLiteral("banda"), "AB" }, { QStringLiteral("cracha"), cracha },
            { QStringLiteral("data_abate"), hoje }, { QStringLiteral("empresa"), "1" },
            { QStringLiteral("pecas"), pecas } };
        dados.executa(c, v);
        campos.executa(c, {});
        QByteArray bytes;
        for (const QByteArrayList& l : linhas.executa(c, v))
            bytes += l.value(0) + "\r\n";
        QFile f(porta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        marca.executa(c, {});
    }
    imprimiu.executa(c, { { QStringLiteral("id"), id } });
}

Ambiente& ambiente()
{
    // The environment is built on first use and shared by both benchmarks; the parameter and URL
    // changes of LeituraComServicoMudo stay in its database afterwards.
    static Ambiente amb;
    return amb;
}

void EnvioEEtiquetasVsPiso(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    // the 200 ms after each copy is the printers' and left out of both sides
    print::setPauseHandler([](int) {});
    TF_ClassificacaoFinal* f = amb.abre();
    PGconn* c = bench::floorConnection(amb.db);
    PGconn* log = bench::floorConnection(amb.db);
    http::HttpClient cliente;
    // The token comes from the fake's token routes and goes as a header on every floor POST.
    const QByteArray token = cliente.post(amb.fake.baseUrl() + QStringLiteral("/Ecotrace/Autenticacao"), "{}");
    cliente.addCustomHeader("x-access-token", token);
    // Iterations(1) makes this loop run once, and each save's time is pushed on its own so the
    // counters give a per-save median and p95.
    for (auto _ : state) {
        std::vector<double> estacao, chao;
        for (int n = 1; n <= kGravacoes; ++n) {
            const QString cracha = QString::number(1000 + n);
            auto t0 = bench::Clock::now();
            // The station's send, given "AB", and its labels are timed together as one save.
            f->servicos().enviaServico(*f, QStringLiteral("AB"), 5500000 + n, 4001);
            f->servicos().imprimeEtiquetas(*f, cracha, QStringLiteral("AB"), QVariant(), QDate());
            estacao.push_back(bench::msSince(t0));
            t0 = bench::Clock::now();
            piso(c, log, cliente, amb.fake.baseUrl(), amb, n);
            chao.push_back(bench::msSince(t0));
        }
        // The fake counts both sides' posts, two per save each, so 500 saves must give 2,000.
        if (amb.fake.requests(kRota).size() != 4 * kGravacoes)
            state.SkipWithError("the station did not send every band");
        bench::setFloorCounters(state, estacao, chao);
    }
    PQfinish(c);
    PQfinish(log);
    bench::DiaClassificacaoFinal::fecha(f);
    print::setPauseHandler({});
}
BENCHMARK(EnvioEEtiquetasVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

// The grading service takes the request and does not answer: the step a
// read runs after loading its record waits for every attempt before the
// station can take the next read.
void LeituraComServicoMudo(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    // A second fake kept apart from the answering one, with its own token routes.
    fakes::FakeHttpService mudo;
    mudo.addTokenRoutes();
    mudo.script("GET", "/grading/sequence", { fakes::Reply::json(200, "{}", 8000) });
    // Points integration 7 at this fake and turns on automatic carcass classification through it,
    // so the step below calls the grading route.
    amb.db.admin(QStringLiteral("UPDATE vanto_mat.integracao_api SET url = '%1' WHERE id_integracao_api = 7;"
                                "UPDATE vanto_pec.parametros SET utiliza_class_auto_carcaca = 2,"
                                " id_api_class_auto_carcaca = 7, metodo_identifica_animal_abate = 'C'"
                                " WHERE codigo_empresa = 1")
                     .arg(mudo.baseUrl()));
    TF_ClassificacaoFinal* f = amb.abre();
    // Badge 1001 is record 5500001's, so the step has a record to load.
    f->findChild<QLineEdit*>(QStringLiteral("EditCracha"))->setText(QStringLiteral("1001"));
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        // The step may end by throwing once its attempts are spent; the clock still stops after
        // the catch, so wait_ms covers the whole wait.
        try {
            f->servicos().atualizaQualidadeAutomatica(*f);
        } catch (const std::exception&) {
            // the read ends after the station's message
        }
        state.counters["wait_ms"] = bench::msSince(t0);
    }
    bench::DiaClassificacaoFinal::fecha(f);
}
BENCHMARK(LeituraComServicoMudo)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The station's screen builds widgets, so a full QApplication is needed here rather than a
    // core one.
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
