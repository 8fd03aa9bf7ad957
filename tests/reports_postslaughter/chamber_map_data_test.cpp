// The chamber map's rows on the plant days: each chamber's lines, their
// conforming count and the summary agree with what the generator planned;
// the planted records land where the map's rules put them; the number of
// statements does not depend on the number of chambers.
#include "platform/db/Connection.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/chamber_map/ChamberMapData.h"
#include "testkit/PlantDays.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::reports;
using chamber_map::ChamberMapData;

namespace {

using testkit::kDia0;

// Fixture for the chamber map's data: one test database loaded with the plant days is shared by
// the whole suite, each test gets its own connection, and abrir writes the report's keys before it
// opens the map.
class MapaCamaras : public ::testing::Test {
protected:
    // Runs once for the suite, so rows a test writes are seen by the tests after it unless that
    // test deletes them.
    static void SetUpTestSuite()
    {
        db_ = new testkit::TestDatabase;
        testkit::loadPlantDays(*db_);
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    // A new connection per test; the one from the previous test is released when the unique_ptr is
    // reassigned.
    void SetUp() override { conn = db_->connect(); }

    // Keys 1, 3 and 4 are written on this connection before open; key 1 carries the chosen
    // chambers as numbers, and keys 3 and 4 are written empty. With no chambers given, the first
    // test expects chambers 1, 2 and 3; with only the unknown "999", open returns false.
    bool abrir(int linha, const QDate& dia, const QStringList& camaras = {})
    {
        writeKey(*conn, 1, camaras, KeyColumn::Numero);
        writeKey(*conn, 3, {}, KeyColumn::Caracter);
        writeKey(*conn, 4, {}, KeyColumn::Numero);
        return dados.open(*conn, { .line = linha, .date = dia });
    }
    // Sums every matching row of the planned totals; coalesce turns "no such item" into 0, so an
    // absent item compares equal to a chamber with no lines. The day, line and item are spliced
    // into the SQL text.
    int total(const QDate& dia, int linha, const QString& item) const
    {
        return db_
            ->adminValue(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM dias_planta.totais WHERE data = '%1'"
                                        " AND id_linha_producao = %2 AND item = '%3'")
                             .arg(dia.toString(Qt::ISODate))
                             .arg(linha)
                             .arg(item))
            .toInt();
    }
    // "BANDA TIPO" of every line of a record in a chamber
    QStringList linhasDe(const QVariant& camara, int sequencia)
    {
        QStringList out;
        // linesOf hands back a reference to the chamber's rows, and this loop moves its cursor, so
        // it ends at eof for any other user of the same rows.
        report::MemoryRows& l = dados.linesOf(camara);
        for (l.first(); !l.eof(); l.next())
            if (l.value(QStringLiteral("SEQUENCIA_ABATE")).toInt() == sequencia)
                out << l.value(QStringLiteral("BANDA")).toString() + ' ' + l.value(QStringLiteral("TIPO")).toString();
        return out;
    }
    // Leaves the cursor at eof, which is why a caller that reads a single value afterwards calls
    // first() again.
    QStringList coluna(report::MemoryRows& rows, const QString& field)
    {
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out << rows.value(field).toString();
        return out;
    }

    static testkit::TestDatabase* db_;
    std::unique_ptr<db::Connection> conn;
    ChamberMapData dados;
};

testkit::TestDatabase* MapaCamaras::db_ = nullptr;

TEST_F(MapaCamaras, CadaCamaraConfereComOsTotais)
{
    // Three plant days from kDia0, each on both production lines: six openings of the same fixture
    // data.
    for (int d = 0; d < 3; ++d)
        for (int linha : { 7501, 7502 }) {
            const QDate dia = kDia0.addDays(d);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(dia.toString(Qt::ISODate)).arg(linha).toStdString());
            ASSERT_TRUE(abrir(linha, dia));
            report::MemoryRows& mestre = dados.Q_Relatorio.rows();
            QStringList camaras;
            int conformesResumo = 0, naoConformesResumo = 0;
            for (mestre.first(); !mestre.eof(); mestre.next()) {
                const QString n = mestre.value(QStringLiteral("NUMERO_CAMARA")).toString();
                camaras << n;
                report::MemoryRows& l = dados.linesOf(mestre.value(QStringLiteral("ID_CAMARA")));
                int conformes = 0, naoConformes = 0;
                for (l.first(); !l.eof(); l.next()) {
                    // Only the exact text "Carcaças Conforme" counts as conforming; any other TIPO
                    // counts as not conforming.
                    if (l.value(QStringLiteral("TIPO")).toString() == QStringLiteral("Carcaças Conforme"))
                        ++conformes;
                    else
                        ++naoConformes;
                    // Every line repeats its chamber's total, and that total must equal the number
                    // of lines listed for the chamber.
                    EXPECT_EQ(l.value(QStringLiteral("TOTAL_CAMARA")).toInt(), l.rowCount());
                    EXPECT_EQ(l.value(QStringLiteral("BANDA")).toString().size(), linha == 7501 ? 1 : 2);
                }
                EXPECT_EQ(conformes, total(dia, linha, "R08_CONFORME_CAMARA_" + n)) << n.toStdString();
                EXPECT_EQ(naoConformes, total(dia, linha, "R08_NAO_CONFORME_CAMARA_" + n)) << n.toStdString();
                EXPECT_EQ(mestre.value(QStringLiteral("TOTAL_CAMARA")).toInt(), l.rowCount());
            }
            // the chilling chambers only (not the sequestration chamber 4)
            EXPECT_EQ(camaras, (QStringList { "1", "2", "3" }));
            report::MemoryRows& r = dados.Q_Resumo.rows();
            for (r.first(); !r.eof(); r.next()) {
                conformesResumo += r.value(QStringLiteral("classificados")).toInt();
                naoConformesResumo += r.value(QStringLiteral("desclassificados")).toInt();
                // Each summary row must split its total exactly into classified and declassified.
                EXPECT_EQ(r.value(QStringLiteral("total_camara")).toInt(),
                    r.value(QStringLiteral("classificados")).toInt()
                        + r.value(QStringLiteral("desclassificados")).toInt());
            }
            int conformes = 0, naoConformes = 0;
            for (const QString& n : camaras) {
                conformes += total(dia, linha, "R08_CONFORME_CAMARA_" + n);
                naoConformes += total(dia, linha, "R08_NAO_CONFORME_CAMARA_" + n);
            }
            EXPECT_EQ(conformesResumo, conformes);
            EXPECT_EQ(naoConformesResumo, naoConformes);
            // company 1 counts halves, company 2 whole carcasses
            int meias = 0;
            for (const QString& n : camaras)
                meias += total(dia, linha, "MEIAS_CARCACAS_CAMARA_" + n);
            // For example, 40 planned halves give 40 lines on 7501, but only 20 lines on 7502,
            // which lists whole carcasses.
            EXPECT_EQ(conformes + naoConformes, linha == 7501 ? meias : meias / 2);
        }
}

// Plants twelve reasons Z1..Z12 (codes 901..912) and twelve findings at the chamber on half A of
// record 7010005. The delete comes first so the inserts succeed even after a run that stopped
// before the cleanup at the end.
TEST_F(MapaCamaras, RegistrosPlantados)
{
    // with the chamber lines of 7010005 (company 1, first day) holding a long
    // list of findings at the chamber
    db_->admin(QStringLiteral(
        "INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo)"
        " SELECT 'Z' || i, 'ACHADO ' || i, 1, 900 + i FROM generate_series(1, 12) i ON CONFLICT DO NOTHING;"
        "DELETE FROM vanto_pec.historico_anomalia WHERE id_historico_anomalia BETWEEN 79000001 AND 79000012;"
        "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        " motivo_desclassificacao, ponto_controle, banda)"
        " SELECT 79000000 + i, 7010005, 'EX', 'Z' || i, 'CAM', 'A' FROM generate_series(1, 12) i"));
    ASSERT_TRUE(abrir(7501, kDia0));
    const int seq3
        = db_->adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 7010003")
              .toInt();
    // half A in chamber 2, half B in chamber 3: once in each
    EXPECT_EQ(linhasDe(7002, seq3), QStringList { "A Carcaças Conforme" });
    EXPECT_EQ(linhasDe(7003, seq3), QStringList { "B Carcaças Conforme" });
    // chamber 2, opened twice, is listed once, with its latest closing
    QStringList camaras = coluna(dados.Q_Relatorio.rows(), QStringLiteral("NUMERO_CAMARA"));
    EXPECT_EQ(camaras.count("2"), 1);
    report::MemoryRows& m = dados.Q_Relatorio.rows();
    for (m.first(); !m.eof(); m.next())
        if (m.value(QStringLiteral("NUMERO_CAMARA")).toInt() == 2) {
            // Of the two openings of chamber 2, only the row with the later closing time, 21:00,
            // is kept.
            EXPECT_EQ(m.value(QStringLiteral("DATA_FECHAMENTO_CAMARA")).toDateTime().time(), QTime(21, 0));
        }
    // 'NE' before the pH point (order 3) makes half A not conforming; at the
    // pH point (order 7) it does not; the other half is untouched
    const auto seq = [&](int id) {
        return db_
            ->adminValue(QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                        " WHERE id_registro_abate = %1")
                             .arg(id))
            .toInt();
    };
    // Record 7010006 has 'NE' before the pH point and 7010007 has it at the pH point; only the
    // first changes half A.
    EXPECT_EQ(linhasDe(7002, seq(7010006)), (QStringList { "A Carcaças não Conforme", "B Carcaças Conforme" }));
    EXPECT_EQ(linhasDe(7002, seq(7010007)), (QStringList { "A Carcaças Conforme", "B Carcaças Conforme" }));
    // the rendering half: its reason stands for "Conforme Para"; its text
    // finding code at the chamber goes whole to the legend
    report::MemoryRows& l = dados.Q_Classificado.rows();
    QString status, anomalias, longa;
    const int seq5 = seq(7010005), seq8 = seq(7010008);
    // One pass reads the STATUS and findings of record 7010008's half B and the finding list of
    // record 7010005's half A.
    for (l.first(); !l.eof(); l.next()) {
        const int s = l.value(QStringLiteral("SEQUENCIA_ABATE")).toInt();
        if (s == seq8 && l.value(QStringLiteral("BANDA")).toString() == "B") {
            status = l.value(QStringLiteral("STATUS")).toString();
            anomalias = l.value(QStringLiteral("ANOMALIAS")).toString() + '/'
                + l.value(QStringLiteral("GRAXARIA")).toString();
        }
        if (s == seq5 && l.value(QStringLiteral("BANDA")).toString() == "A")
            longa = l.value(QStringLiteral("ANOMALIAS")).toString();
    }
    EXPECT_EQ(status, "GRAX");
    // ANOMALIAS and GRAXARIA are joined with '/' so that both are checked in one comparison.
    EXPECT_EQ(anomalias, "ES/1");
    // the full list of findings, not its first 40 characters
    EXPECT_EQ(longa, "901,902,903,904,905,906,907,908,909,910,911,912");
    const QStringList anomaliasLegenda = coluna(dados.Q_LegendaAnomallias.rows(), QStringLiteral("DESCRICAO"));
    EXPECT_TRUE(anomaliasLegenda.contains("ES - ESCORIAÇÃO NA CÂMARA"));
    EXPECT_TRUE(anomaliasLegenda.contains("912 - ACHADO 12"));
    EXPECT_TRUE(coluna(dados.Q_ConformePara.rows(), QStringLiteral("DESCRICAO")).contains("GRAX - GRAXARIA"));
    // habilitations by priority (destinations of other days may share a sigla)
    QStringList siglas = coluna(dados.Q_Legenda.rows(), QStringLiteral("SIGLA"));
    // removeDuplicates keeps each first occurrence, so the expected order is the order in which
    // each sigla first appears.
    siglas.removeDuplicates();
    EXPECT_EQ(siglas, (QStringList { "MI", "CHN", "UE" }));
    // Removes only the planted findings; the reason rows stay in place, and ON CONFLICT DO NOTHING
    // lets a later run insert them again.
    db_->admin(QStringLiteral(
        "DELETE FROM vanto_pec.historico_anomalia WHERE id_historico_anomalia BETWEEN 79000001 AND 79000012"));
}

// Every statement sent on the connection is traced. One chamber and four chambers must cost the
// same number of statements, which shows the queries do not run once per chamber.
TEST_F(MapaCamaras, CamarasEscolhidasEContagemDeComandos)
{
    QStringList trace;
    conn->setTrace([&](const QString& sql) { trace << sql; });
    ASSERT_TRUE(abrir(7501, kDia0, { "72" }));
    EXPECT_EQ(coluna(dados.Q_Relatorio.rows(), QStringLiteral("NUMERO_CAMARA")), QStringList { "2" });
    dados.Q_Relatorio.rows().first();
    // The header's filter description repeats the chamber text as it was entered.
    EXPECT_EQ(dados.Q_Relatorio.rows().value(QStringLiteral("DescricaofiltroCamara")).toString(), "72");
    const int uma = trace.size();
    trace.clear();
    // Chambers 71 to 74 are asked for, but only three chambers of the map are listed.
    ASSERT_TRUE(abrir(7501, kDia0, { "71", "72", "73", "74" }));
    EXPECT_EQ(coluna(dados.Q_Relatorio.rows(), QStringLiteral("NUMERO_CAMARA")), (QStringList { "1", "2", "3" }));
    EXPECT_EQ(trace.size(), uma);
    // an unknown chamber alone: no map
    EXPECT_FALSE(abrir(7501, kDia0, { "999" }));
    // The callback holds the local list by reference, so it is removed before that list goes out
    // of scope.
    conn->setTrace({});
}

TEST_F(MapaCamaras, EmpresaSemBandaImprimeCarcacasInteiras)
{
    ASSERT_TRUE(abrir(7502, kDia0));
    QStringList bandas = coluna(dados.Q_Classificado.rows(), QStringLiteral("BANDA"));
    bandas.removeDuplicates();
    EXPECT_EQ(bandas, QStringList { "AB" });
}

} // namespace
