// The report forms, each request from the click on "&Imprime" to the
// finished page model (the print dialog is then cancelled), on the plant
// days at ten times their size, beside the floor: the same statements with
// the same values sent straight through libpq and their rows read.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per request):
//   form_ms    the form's request
//   floor_ms   the statements bare
//   ratio      form_ms / floor_ms
//   pages      pages of the page model
//
// Each report form built adds its case to kForms: how to set its filters
// and the statements (with their values) its request sends.
#include "BenchCommon.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Prompter.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaV6.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV8.h"
#include "reports/slaughter/disqualification_summary/TF_RResumoDesclassificacoesPistagem.h"
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV6.h"
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV6.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV11.h"
#include "reports/slaughter/recall/TF_RPistagemRecallAbate.h"
#include "reports/slaughter/schedule/TF_REscalaAbateV7.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "testkit/PlantDays.h"
#include "testkit/reports/SampleReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QPrintDialog>
#include <QToolButton>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;

namespace {

// The plant's second-to-last day, where every stage has run.
const QDate kDia = testkit::kPlantDaysBase.addDays(-1);

struct Ambiente {
    testkit::TestDatabase db;
    Ambiente()
    {
        testkit::loadPlantDays(db, 1, testkit::kPlantDaysBase, 10);
        DBSyncXE(nullptr, nullptr, db.settingsText(QStringLiteral("1")).toLocal8Bit().constData());
        ui::Prompter::setAnswerer([](const ui::Prompt& p) {
            return qobject_cast<QPrintDialog*>(p.widget) ? int(QDialog::Rejected) : int(ui::mrOk);
        });
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

// One statement of the floor: its text with ":names" and their values.
struct Bare {
    QString sql;
    QVariantMap values;
};

struct FormCase {
    const char* name;
    std::function<std::unique_ptr<reports::ReportForm>()> make;
    // The statements of one request, read after the form has run one.
    std::function<std::vector<Bare>(reports::ReportForm&)> floor;
};

// A key's delete and insert, as writeKey sends them; values as an array
// literal.
void keyStatements(std::vector<Bare>& out, int key, const QStringList& values, bool numeric)
{
    QStringList quoted;
    for (QString v : values)
        quoted << '"' + v.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\"")) + '"';
    out.push_back({ QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE"), { { "CHAVE", key } } });
    out.push_back({ numeric ? QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, NUMERO)"
                                             " SELECT :CHAVE, V FROM UNNEST(CAST(:VALORES AS NUMERIC[])) AS T(V)")
                            : QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER)"
                                             " SELECT :CHAVE, V FROM UNNEST(CAST(:VALORES AS VARCHAR[])) AS T(V)"),
        { { "CHAVE", key }, { "VALORES", '{' + quoted.join(',') + '}' } } });
}

// A list as an array literal ("{1,2,3}").
QString arrayLiteral(const QVariantList& values)
{
    QStringList t;
    for (const QVariant& v : values)
        t << v.toString();
    return '{' + t.join(',') + '}';
}

// A legend key's pairs, as writePairs sends them.
void pairStatements(std::vector<Bare>& out, int key, const QStringList& texts)
{
    QStringList quoted, ones;
    for (QString v : texts) {
        quoted << '"' + v.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\"")) + '"';
        ones << QStringLiteral("1");
    }
    out.push_back({ QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE"), { { "CHAVE", key } } });
    out.push_back({ QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)"
                                   " SELECT :CHAVE, C, N FROM UNNEST(CAST(:CARACTERES AS VARCHAR[]),"
                                   " CAST(:NUMEROS AS NUMERIC[])) AS T(C, N)"),
        { { "CHAVE", key }, { "CARACTERES", '{' + quoted.join(',') + '}' },
            { "NUMEROS", '{' + ones.join(',') + '}' } } });
}

// A form shown on line 7501 and the plant's day.
template <class F> std::unique_ptr<F> naLinha()
{
    auto f = std::make_unique<F>();
    f->formCreate();
    f->show();
    QApplication::processEvents();
    f->DBLookupComboBoxLinha->selectLine(7501);
    f->template findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(kDia);
    return f;
}

// The company's print-date parameter (with the band mode, for the forms
// that read it too), as every request reads it for its company.
Bare dataEmissao(bool comBanda, int empresa = 1)
{
    return { comBanda ? QStringLiteral("select data_emissao_relatorio, utiliza_desclassificacao_banda\n"
                                       "  from vanto_pec.parametros\n  where codigo_empresa = :codigo_empresa")
                      : QStringLiteral("select data_emissao_relatorio\n  from vanto_pec.parametros\n"
                                       "  where codigo_empresa = :codigo_empresa"),
        { { "codigo_empresa", empresa } } };
}

const FormCase kForms[] = {
    { "RTesteMoldura",
        [] {
            auto f = std::make_unique<sample::TF_RTesteMoldura>();
            f->formCreate();
            f->show();
            QApplication::processEvents();
            f->empresa->selectCompany(0);
            f->empresa->closeUp();
            f->data->setDate(kDia);
            return std::unique_ptr<reports::ReportForm>(std::move(f));
        },
        [](reports::ReportForm& form) {
            auto& f = static_cast<sample::TF_RTesteMoldura&>(form);
            const QString clear = QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE");
            return std::vector<Bare> {
                { clear, { { "CHAVE", 3 } } },
                { QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER)"
                                 " SELECT :CHAVE, V FROM UNNEST(CAST(:VALORES AS VARCHAR[])) AS T(V)"),
                    { { "CHAVE", 3 }, { "VALORES", QStringLiteral("{}") } } },
                { clear, { { "CHAVE", 4 } } },
                { QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, NUMERO)"
                                 " SELECT :CHAVE, V FROM UNNEST(CAST(:VALORES AS NUMERIC[])) AS T(V)"),
                    { { "CHAVE", 4 }, { "VALORES", QStringLiteral("{}") } } },
                { f.Q_Relatorio.query().sqlText(),
                    { { "DATA_ABATE", kDia }, { "ID_LINHA_PRODUCAO", 0 }, { "CODIGO_EMPRESA", 0 },
                        { "FILTRAR_DESTINO", 0 }, { "FILTRAR_LOTE", 0 }, { "ID_DESTINO_ABATE", 0 } } },
                dataEmissao(false, 0),
            };
        } },
    { "RMapeamentoCamaraResfriamentoV8", [] { return naLinha<reports::TF_RMapeamentoCamaraResfriamentoV8>(); },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RMapeamentoCamaraResfriamentoV8&>(form);
            const QVariantMap valores { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia.toString(Qt::ISODate) },
                { "FILTRARPROCEDENCIA", 0 }, { "FILTRARLOTE", 0 } };
            std::vector<Bare> out;
            keyStatements(out, 3, {}, false);
            keyStatements(out, 4, {}, true);
            keyStatements(out, 1, {}, true);
            out.push_back({ f.dados.Q_Relatorio.query().sqlText(), valores });
            out.push_back({ f.dados.Q_Classificado.query().sqlText(), valores });
            out.push_back({ f.dados.Q_Resumo.query().sqlText(), valores });
            for (int key : { 5, 6, 7 })
                keyStatements(out, key, f.dados.legendKey(key), false);
            out.push_back({ f.dados.Q_Legenda.query().sqlText(), {} });
            out.push_back({ f.dados.Q_LegendaAnomallias.query().sqlText(), {} });
            out.push_back({ f.dados.Q_ConformePara.query().sqlText(), {} });
            out.push_back(dataEmissao(true));
            return out;
        } },
    { "RPistagem_CalhaSangriaV6",
        [] {
            auto f = naLinha<reports::TF_RPistagem_CalhaSangriaV6>();
            f->DBLookupComboBoxLote->reload();
            return f;
        },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RPistagem_CalhaSangriaV6&>(form);
            std::vector<Bare> out;
            keyStatements(out, 3, {}, false);
            out.push_back(dataEmissao(true));
            out.push_back({ f.Q_Relatorio.query().sqlText(),
                { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia }, { "SITUACAO", 2 }, { "SEQUENCIA", 0 },
                    { "FILTRARPROCEDENCIA", 0 }, { "UTILIZA_DESCLASSIFICACAO_BANDA", 1 } } });
            out.push_back(dataEmissao(false));
            // each lot's legends: its three keys, then both legends
            report::MemoryRows& rows = f.Q_Relatorio.rows();
            QMap<qint64, QStringList> siglas, destinos, codigos;
            for (rows.first(); !rows.eof(); rows.next()) {
                const qint64 lote = rows.value(QStringLiteral("ID_LOTE_ABATE")).toLongLong();
                siglas[lote] << rows.value(QStringLiteral("SIGLA")).toString();
                destinos[lote] << rows.value(QStringLiteral("ID_DESTINO_ABATE")).toString();
                codigos[lote] << reports::splitAnomalyCodes(rows.value(QStringLiteral("ANOMALIAS")).toString());
            }
            rows.first();
            for (qint64 lote : siglas.keys()) {
                pairStatements(out, 5, siglas[lote]);
                pairStatements(out, 6, codigos[lote]);
                keyStatements(out, 99, destinos[lote], true);
                out.push_back({ f.Q_Legenda.query().sqlText(), {} });
                out.push_back({ f.Q_LegendaMotivos.query().sqlText(), {} });
            }
            return out;
        } },
    { "RPistagemRecallAbate",
        [] {
            auto f = std::make_unique<reports::TF_RPistagemRecallAbate>();
            f->formCreate();
            f->show();
            QApplication::processEvents();
            f->comboEmpresa->selectCompany(0);
            f->edtDataInicial->setDate(kDia.addDays(-1));
            f->edtDataFinal->setDate(kDia.addDays(1));
            f->edtDataBase->setDate(kDia.addDays(1));
            return std::unique_ptr<reports::ReportForm>(std::move(f));
        },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RPistagemRecallAbate&>(form);
            return std::vector<Bare> { { f.Q_Relatorio.query().sqlText(),
                { { "CODIGO_EMPRESA", 0 }, { "DATA_INICIAL", kDia.addDays(-1) }, { "DATA_FINAL", kDia.addDays(1) },
                    { "DATA_BASE", kDia.addDays(1) }, { "NUMERO_LOTE", 0 }, { "SEQUENCIA_ABATE", 0 },
                    { "QUEBRASEQUENCIAABATE", 0 } } } };
        } },
    { "RMapaRegistroPHV11", [] { return naLinha<reports::TF_RMapaRegistroPHV11>(); },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RMapaRegistroPHV11&>(form);
            const QVariantMap valores { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia.toString(Qt::ISODate) },
                { "SITUACAO", 2 }, { "FILTRARPROCEDENCIA", 0 }, { "FILTRARLOTE", 0 }, { "FILTRARCAMARA", 0 } };
            QVariantList aberturas, camaras;
            report::MemoryRows& mestre = f.dados.Q_Relatorio.rows();
            for (mestre.first(); !mestre.eof(); mestre.next()) {
                aberturas << mestre.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
                if (!camaras.contains(mestre.value(QStringLiteral("ID_CAMARA"))))
                    camaras << mestre.value(QStringLiteral("ID_CAMARA"));
            }
            mestre.first();
            std::vector<Bare> out;
            keyStatements(out, 3, {}, false);
            keyStatements(out, 2, {}, true);
            keyStatements(out, 4, {}, true);
            out.push_back({ f.dados.Q_Relatorio.query().sqlText(), valores });
            QVariantMap itens = valores;
            itens.insert("IDS_ABERTURA", arrayLiteral(aberturas));
            itens.insert("IDS_CAMARA", arrayLiteral(camaras));
            out.push_back({ f.dados.Q_RelatorioItem.query().sqlText(), itens });
            pairStatements(out, 5, f.dados.legendKey(5));
            pairStatements(out, 6, f.dados.legendKey(6));
            out.push_back({ f.dados.Q_Legenda.query().sqlText(), itens });
            out.push_back({ f.dados.qLegendaAnomalias.query().sqlText(), {} });
            out.push_back(dataEmissao(false));
            return out;
        } },
    { "RCarcacasDesclassificadasPHV6", [] { return naLinha<reports::TF_RCarcacasDesclassificadasPHV6>(); },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RCarcacasDesclassificadasPHV6&>(form);
            std::vector<Bare> out;
            keyStatements(out, 3, {}, true);
            keyStatements(out, 4, {}, true);
            out.push_back({ f.Q_Relatorio.query().sqlText(),
                { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia }, { "FILTRARLOTE", 0 },
                    { "FILTRARCAMARA", 0 } } });
            keyStatements(out, 5, f.legendKey(), false);
            out.push_back({ f.Q_Legenda.query().sqlText(), {} });
            out.push_back(dataEmissao(false));
            return out;
        } },
    { "RCarcacasHabilitadasDesclassificadasV6",
        [] { return naLinha<reports::TF_RCarcacasHabilitadasDesclassificadasV6>(); },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RCarcacasHabilitadasDesclassificadasV6&>(form);
            std::vector<Bare> out;
            keyStatements(out, 4, {}, true);
            out.push_back({ f.Q_Relatorio.query().sqlText(),
                { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia }, { "FILTRARLOTE", 0 } } });
            // the legends' keys, as the request wrote them
            QStringList siglas, codigos, pares, quantidades;
            QMap<QString, QPair<QString, QString>> carcacas; // each carcass or half once
            report::MemoryRows& r = f.Q_Relatorio.rows();
            for (r.first(); !r.eof(); r.next()) {
                siglas << r.value(QStringLiteral("SIGLA")).toString();
                codigos << reports::splitAnomalyCodes(r.value(QStringLiteral("ANOMALIAS")).toString());
                carcacas.insert(r.value(QStringLiteral("ID_REGISTRO_ABATE")).toString() + '/'
                        + r.value(QStringLiteral("BANDA")).toString(),
                    { r.value(QStringLiteral("SIGLA")).toString(), r.value(QStringLiteral("QTDE")).toString() });
            }
            for (const auto& c : carcacas) {
                pares << '"' + c.first + '"';
                quantidades << c.second;
            }
            siglas.removeDuplicates();
            codigos.removeDuplicates();
            keyStatements(out, 5, siglas, false);
            keyStatements(out, 6, codigos, false);
            out.push_back({ f.Q_LegendaHabilitacao.query().sqlText(), {} });
            out.push_back({ f.Q_LegendaMotivo.query().sqlText(), {} });
            out.push_back({ QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE"), { { "CHAVE", 7 } } });
            out.push_back({ QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)"
                                           " SELECT :CHAVE, C, N FROM UNNEST(CAST(:CARACTERES AS VARCHAR[]),"
                                           " CAST(:NUMEROS AS NUMERIC[])) AS T(C, N)"),
                { { "CHAVE", 7 }, { "CARACTERES", '{' + pares.join(',') + '}' },
                    { "NUMEROS", '{' + quantidades.join(',') + '}' } } });
            out.push_back({ f.Q_Resumo.query().sqlText(), {} });
            out.push_back(dataEmissao(false));
            return out;
        } },
    { "RResumoDesclassificacoesPistagem", [] { return naLinha<reports::TF_RResumoDesclassificacoesPistagem>(); },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RResumoDesclassificacoesPistagem&>(form);
            const QVariantMap valores { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia } };
            std::vector<Bare> out;
            for (reports::ReportQuery* q : { &f.Q_Relatorio, &f.Q_Cabecalho, &f.Q_Matriz, &f.Q_Legenda })
                out.push_back({ q->query().sqlText(), valores });
            out.push_back(dataEmissao(false));
            return out;
        } },
    { "REscalaAbateV7",
        [] {
            auto f = std::make_unique<reports::schedule::TF_REscalaAbateV7>();
            f->formCreate();
            f->show();
            QApplication::processEvents();
            f->DBLookupComboBoxEmpresa->selectCompany(1);
            f->DBLookupComboBoxEmpresa->closeUp();
            f->DBLookupComboBoxLinha->selectLine(7501);
            f->findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(kDia);
            return std::unique_ptr<reports::ReportForm>(std::move(f));
        },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::schedule::TF_REscalaAbateV7&>(form);
            return std::vector<Bare> {
                { f.Q_Relatorio.query().sqlText(),
                    { { "CODIGO_EMPRESA", 1 }, { "LINHA", 7501 }, { "DATA", kDia.toString(Qt::ISODate) },
                        { "ORDENAR_SEQUENCIA", 1 }, { "DESCONTAR_DEVOLUCOES", 0 }, { "P_LISTAR_GTA_SERIE", 0 },
                        { "P_LISTAR_CURRAIS", 0 }, { "PREVISAO", 0 } } },
                dataEmissao(false),
            };
        } },
    { "RMonitoramentoDiarioPistagemV8",
        [] { return naLinha<reports::daily_monitoring::TF_RMonitoramentoDiarioPistagemV8>(); },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::daily_monitoring::TF_RMonitoramentoDiarioPistagemV8&>(form);
            const QVariantMap valores { { "ID_LINHA_PRODUCAO", 7501 }, { "DATA_ABATE", kDia.toString(Qt::ISODate) },
                { "P_LISTAR_GTA_SERIE", 1 }, { "LINHA_POR_GTA", 1 }, { "SOMENTE_MEIO", 0 }, { "POR_DATA_ORDEM", 0 } };
            return std::vector<Bare> {
                { f.Q_Relatorio.query().sqlText(), valores },
                { QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = 4"), {} },
                { f.Q_InsereLegendas.query().sqlText(), valores },
                { f.qLegendaHabilitacoes.query().sqlText(), {} },
                { f.Q_Legenda.query().sqlText(), valores },
                dataEmissao(false),
            };
        } },
    { "RMapeamentoExpedicaoQuartosV8",
        [] {
            auto f = std::make_unique<reports::TF_RMapeamentoExpedicaoQuartosV8>();
            f->formCreate();
            f->show();
            QApplication::processEvents();
            f->DBLookupComboBoxLinha->selectLine(7501);
            // every shipped quarter of the plant days
            f->cbFiltrarDataAbate->from()->setDate(kDia.addDays(-2));
            f->cbFiltrarDataAbate->to()->setDate(testkit::kPlantDaysBase);
            f->cxDtCarregamentoInicial->setDateTime(QDateTime(kDia.addDays(-1), QTime(0, 0)));
            f->cxDtCarregamentoFinal->setDateTime(QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
            return std::unique_ptr<reports::ReportForm>(std::move(f));
        },
        [](reports::ReportForm& form) {
            auto& f = static_cast<reports::TF_RMapeamentoExpedicaoQuartosV8&>(form);
            const QVariantMap valores { { "ID_LINHA_PRODUCAO", 7501 }, { "CODIGO_FAMILIA", 0 },
                { "REFERENCIA_PISTAGEM", 0 }, { "ID_DESTINO_ABATE", 0 }, { "SEQUENCIAL_PEDIDO", 0 },
                { "CODIGO_SIF", 0 }, { "ORDEM", 0 }, { "QUEBRA_PEDIDO", 1 }, { "PESO_FINAL_EXPEDICAO", 0 },
                { "DATA_ABATE_INICIAL", kDia.addDays(-2) }, { "DATA_ABATE_FINAL", testkit::kPlantDaysBase },
                { "DATA_CARREGA_INI", QDateTime(kDia.addDays(-1), QTime(0, 0)) },
                { "DATA_CARREGA_FIM", QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)) } };
            return std::vector<Bare> {
                { QStringLiteral("SELECT gerar_estoque_abate FROM VANTO.CONFIG_VANTO"), {} },
                { f.dados.Q_Relatorio.query().sqlText(), valores },
                { f.dados.Q_Legenda.query().sqlText(), valores },
                dataEmissao(false),
            };
        } },
};

double runFloor(PGconn* conn, const std::vector<Bare>& statements)
{
    const auto t0 = bench::Clock::now();
    for (const Bare& b : statements) {
        const db::ParsedSql parsed = db::parseNamedParameters(b.sql);
        // typed as the module types them: numbers numeric, dates timestamp
        std::vector<QByteArray> texts;
        std::vector<Oid> types;
        for (const QString& n : parsed.names) {
            const QVariant v = b.values.value(n);
            if (v.metaType().id() == QMetaType::QDate) {
                texts.push_back(v.toDate().toString(Qt::ISODate).toLatin1() + " 00:00:00");
                types.push_back(1114);
            } else {
                texts.push_back(v.toString().toUtf8());
                types.push_back(v.metaType().id() == QMetaType::Int ? 1700 : 0);
            }
        }
        std::vector<const char*> values;
        for (const QByteArray& v : texts)
            values.push_back(v.constData());
        const QByteArray sql = parsed.text.toUtf8();
        PGresult* r
            = PQexecParams(conn, sql.constData(), int(values.size()), types.data(), values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw std::runtime_error(PQerrorMessage(conn));
        // read every value, as the form reads its rows
        volatile qsizetype bytes = 0;
        for (int row = 0; row < PQntuples(r); ++row)
            for (int col = 0; col < PQnfields(r); ++col)
                bytes += qstrlen(PQgetvalue(r, row, col));
        PQclear(r);
    }
    return bench::msSince(t0);
}

PGconn* bareConnection(const testkit::TestDatabase& db)
{
    PGconn* c = PQconnectdb(bench::libpqInfo(db).constData());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c));
    PQclear(PQexec(c, "SET ROLE vanto_user"));
    PQclear(PQexec(c, "SET search_path = oracle, public, pg_catalog"));
    return c;
}

void BM_ReportForm(benchmark::State& state, const FormCase* form)
{
    Ambiente& a = ambiente();
    auto f = form->make();
    PGconn* bare = bareConnection(a.db);
    f->B_Imprime->click(); // one request first: the logo is read once per form
    const std::vector<Bare> statements = form->floor(*f);
    double formMs = 0, floorMs = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        f->B_Imprime->click();
        formMs += bench::msSince(t0);
        pages = int(f->lastDocument().pages.size());
        floorMs += runFloor(bare, statements);
    }
    PQfinish(bare);
    bench::setMeans(state, { { "form_ms", formMs }, { "floor_ms", floorMs } });
    state.counters["ratio"] = floorMs > 0 ? formMs / floorMs : 0;
    state.counters["pages"] = pages;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const FormCase& f : kForms)
        benchmark::RegisterBenchmark(f.name, BM_ReportForm, &f)->Unit(benchmark::kMillisecond)->Iterations(20);
    return bench::runBenchmarks(argc, argv);
}
