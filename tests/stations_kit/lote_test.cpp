// The kit's widget-free lot pieces and the typed parameter read, on the
// demo slaughter day: lot 101 (id 4001, SEQUENCIA 1, 10 heads) and lot 102
// (id 4002, SEQUENCIA 2, 6 heads) of company 1, today.
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Parametros.h"
#include "stations/kit/SequenciaAbate.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "testkit/LocalZone.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::stations::kit;

namespace {

class DiaDeAbate : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::loadSlaughterDay(db);
        db.admin(
            QStringLiteral("DELETE FROM vanto_pec.registro_abate WHERE data_abate = current_date;"
                           "UPDATE vanto_pec.lote_abate SET data = data - 1000 WHERE id_lote_abate NOT IN (4001, 4002);"
                           "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
                           " WHERE id_ordem_compra_gado NOT IN (4001, 4002)"));
        conn = db.connect();
    }
    // `n` records of the lot today, sequences from `primeira`.
    void abatidos(int lote, int primeira, int n)
    {
        for (int i = 0; i < n; ++i)
            db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, "
                                    "data_abate, sequencia_abate, id_lote_abate) VALUES (%1, 1, current_date, %2, %3)")
                         .arg(900000 + primeira + i)
                         .arg(primeira + i)
                         .arg(lote));
    }
    QVariant loteEscalado(const RegraSequencia& regra = { 1, true, false })
    {
        const auto l = loteDaEscala(*conn, 1, QDate::currentDate(), regra);
        return l ? l->idLoteAbate : QVariant();
    }

    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(DiaDeAbate, ScheduleGivesTheLotWhoseBlockHoldsTheNextSequence)
{
    EXPECT_EQ(loteEscalado().toInt(), 4001); // sequence 1: lot 101's block 1-10
    abatidos(4001, 1, 9);
    EXPECT_EQ(loteEscalado().toInt(), 4001); // 10
    abatidos(4001, 10, 1);
    EXPECT_EQ(loteEscalado().toInt(), 4002); // 11: lot 102's block 11-16
    // the block rule of a lot is not the schedule's: the day still counts
    EXPECT_EQ(loteEscalado({ 1, true, true }).toInt(), 4002);
    abatidos(4002, 11, 6);
    EXPECT_FALSE(loteEscalado().isValid()); // 17: beyond every block
    // two lots of one SEQUENCIA: the day's blocks follow the lot number,
    // as the sequence function orders them
    db.admin("DELETE FROM vanto_pec.registro_abate WHERE data_abate = current_date;"
             "UPDATE vanto_pec.lote_abate SET sequencia = 1 WHERE id_lote_abate IN (4001, 4002);"
             "UPDATE vanto_pec.lote_abate SET numero_lote = 103 WHERE id_lote_abate = 4001");
    EXPECT_EQ(loteEscalado().toInt(), 4002);
    EXPECT_EQ(proximaSequenciaAbate(*conn, { 1, true, true }, QDate::currentDate(), 4001), 7);
}

// The stations' day filters (the scheduled lot, the next sequence, a badge
// read on the day) find the day's rows on any day in any zone, a day whose
// clocks jump at midnight included.
TEST_F(DiaDeAbate, TheDayIsFoundInEveryZone)
{
    for (const testkit::ZoneDay& c : testkit::kZoneDays) {
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3)").arg(c.zone, c.day.toString(Qt::ISODate), c.what).toStdString());
        db.admin(QStringLiteral(
            "UPDATE vanto_pec.lote_abate SET data = DATE '%1' WHERE id_lote_abate IN (4001, 4002);"
            "UPDATE vanto_pec.ordem_compra_gado SET data_abate = DATE '%1' WHERE id_ordem_compra_gado IN (4001, 4002);"
            "DELETE FROM vanto_pec.registro_abate WHERE data_abate = DATE '%1' OR id_registro_abate > 900000;"
            "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
            " id_lote_abate, cracha) VALUES (900001, 1, DATE '%1', 1, 4001, '0001'), (900002, 1, DATE '%1', 2, 4001,"
            " '0002')")
                     .arg(c.day.toString(Qt::ISODate)));
        testkit::LocalZone zone(c.zone);
        const auto lote = loteDaEscala(*conn, 1, c.day, { 1, true, false });
        ASSERT_TRUE(lote);
        EXPECT_EQ(lote->idLoteAbate.toInt(), 4001);
        EXPECT_EQ(proximaSequenciaAbate(*conn, { 1, true, false }, c.day, 4001), 3);
        EXPECT_TRUE(ConsultasEstacao(*conn).crachaLido(QStringLiteral("0002"), c.day));
    }
}

TEST_F(DiaDeAbate, LotValuesSpecialValuesAndTransitCounts)
{
    abatidos(4001, 1, 3);
    const auto l = leLote(*conn, 4001);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->numeroLote.toInt(), 101);
    EXPECT_EQ(l->sequenciaLote.toInt(), 1);
    EXPECT_EQ(l->quantidadeCabecas.toInt(), 10);
    EXPECT_EQ(l->quantidadeCabecasAbatidas.toInt(), 3);
    EXPECT_EQ(l->qtdeMacho.toInt(), 8);
    EXPECT_EQ(l->qtdeFemea.toInt(), 2);
    EXPECT_EQ(l->siglaDestinoRebaixada.toString(), "UE");
    EXPECT_EQ(l->mesMaximoCronologia.toInt(), 30);
    EXPECT_EQ(l->motivoDesclassCronologia.toString(), "CRON");
    EXPECT_FALSE(l->imprimirEtiquetaCouro);
    EXPECT_FALSE(leLote(*conn, 999999).has_value());

    // a destination without spellings keeps the defaults; one with some
    // spells those only
    const SiglasPistagem padrao = carregaSiglasPistagem(*conn, 4002);
    EXPECT_EQ(padrao.NR, "NR");
    EXPECT_EQ(padrao.SB, "SB");
    db.admin("UPDATE vanto_pec.lote_abate SET id_destino_abate = 4003 WHERE id_lote_abate = 4002");
    const SiglasPistagem outras = carregaSiglasPistagem(*conn, 4002);
    EXPECT_EQ(outras.NR, "NT");
    EXPECT_EQ(outras.SB_EX, "SB-EX");
    EXPECT_TRUE(outras.especial("NT"));
    EXPECT_FALSE(outras.especial("NR"));

    const QuantidadesGta g = carregaQuantidadesGta(*conn, 4002);
    EXPECT_EQ(g.qtdMacho, 4);
    EXPECT_EQ(g.qtdFemea, 2);
    EXPECT_EQ(g.qtdDIAGTA, 6.0);
    EXPECT_EQ(carregaQuantidadesGta(*conn, {}).qtdMacho, 0);
}

TEST_F(DiaDeAbate, NationalNumberLookup)
{
    auto busca = [this](const char* n) { return NacionalDoDia(*conn, n, 1, QDate::currentDate(), 4001); };
    // a 15-character document of the day
    EXPECT_EQ(busca("100102").numeroDia, "105500001100102");
    EXPECT_TRUE(busca("999999").numeroDia.isEmpty());
    // two 16-character documents of the latest date with one national
    // number: ambiguous, whatever the day's own documents say
    db.admin("INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, desclassificado) VALUES "
             "(94001, 4001, '0105500007777015', 'M', 0), (94002, 4002, '0205500007777016', 'M', 0)");
    const NumeroNacional ambiguo = busca("777701");
    EXPECT_TRUE(ambiguo.ambiguo);
    EXPECT_TRUE(ambiguo.numeroDia.isEmpty());
    // once one of them is slaughtered, the other is the number
    db.admin("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_dia) "
             "VALUES (94001, 1, current_date - 1, 94001)");
    EXPECT_EQ(busca("777701").numeroDia, "0205500007777016");
}

TEST_F(DiaDeAbate, TypedParameterRead)
{
    db::Query q(conn.get());
    q.setSql(QStringLiteral("SELECT 1 LIGADO, 2 DOIS, 0 ZERO, NULL::int NULO, 'C' METODO, 'x' TEXTO, '7' NUMERO, "
                            "'E' ETIQUETA, 2 PONTO_LEITURA_CRACHA_PISTAGEM, 'E' METODO_IDENTIFICA_ANIMAL_ABATE"));
    const LinhaParametros l = LinhaParametros::le(q);
    ASSERT_FALSE(l.vazia());
    EXPECT_TRUE(l.ligado("LIGADO"));
    EXPECT_TRUE(l.ligado("dois", 2));
    EXPECT_FALSE(l.ligado("DOIS"));
    EXPECT_FALSE(l.ligado("NULO"));
    EXPECT_FALSE(l.ligado("AUSENTE"));
    EXPECT_TRUE(l.naoZero("DOIS"));
    EXPECT_FALSE(l.naoZero("ZERO"));
    EXPECT_FALSE(l.naoZero("NULO"));
    EXPECT_EQ(l.inteiro("NUMERO"), 7);
    EXPECT_EQ(l.inteiro("NULO", 5), 5);
    EXPECT_EQ(l.inteiro("TEXTO", 5), 5);
    EXPECT_EQ(l.texto("NULO", "TSPRN"), "TSPRN");
    EXPECT_EQ(l.texto("TEXTO"), "x");
    EXPECT_EQ(l.metodoIdentificacao("METODO"), MetodoIdentificacao::Cracha);
    EXPECT_EQ(l.metodoIdentificacao(), MetodoIdentificacao::Etiqueta);
    EXPECT_EQ(l.metodoIdentificacao("TEXTO"), MetodoIdentificacao::Indefinido);
    EXPECT_EQ(l.pontoCracha(), PontoCracha::SegundoPonto);
    EXPECT_EQ(l.pontoCracha("LIGADO"), PontoCracha::PrimeiroPonto);
    EXPECT_EQ(l.pontoCracha("NULO"), PontoCracha::Indefinido);

    // no row: every value its default
    q.setSql(QStringLiteral("SELECT 1 LIGADO WHERE false"));
    const LinhaParametros vazia = LinhaParametros::le(q);
    EXPECT_TRUE(vazia.vazia());
    EXPECT_FALSE(vazia.ligado("LIGADO"));
    EXPECT_EQ(vazia.pontoCracha(), PontoCracha::Indefinido);
}

} // namespace
