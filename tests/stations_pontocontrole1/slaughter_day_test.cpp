// The demo slaughter day loads into a test database and the routines the
// control point reads answer on it.
#include "testkit/SlaughterDay.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(SlaughterDay, LoadsTwiceAndAnswers)
{
    testkit::TestDatabase db;
    testkit::loadSlaughterDay(db);
    testkit::loadSlaughterDay(db); // idempotent
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_pec.lote_abate WHERE data = current_date "
                            "AND id_lote_abate IN (4001, 4002)"),
        "2");
    // demotion: none by default (the lot's own origin), the demoted origin
    // once set
    EXPECT_EQ(db.adminValue("SELECT vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, 4001)"),
        db.adminValue("SELECT id_destino_abate FROM vanto_pec.lote_abate WHERE id_lote_abate = 4001"));
    db.admin("UPDATE vanto_pec.lote_abate SET id_destino_rebaixado = 4002 WHERE id_lote_abate = 4001");
    EXPECT_EQ(
        db.adminValue("SELECT vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, 4001)"), "4002");
    EXPECT_EQ(db.adminValue("SELECT string_agg(sigla || '=' || identificacao_sigla, ',' ORDER BY sigla) "
                            "FROM vanto_pec.v_sigla_ident_pistagem WHERE id_destino_procedencia = 4001"),
        "NR=NR,SB=SB,SB-EX=SB-EX");
    EXPECT_EQ(db.adminValue("SELECT vanto_pec_pkg_especie_gado.especie_gado(4001, NULL, 4001)"), "BOI, VACA");
    EXPECT_EQ(db.adminValue("SELECT vanto_pec_pkg_lote_abate.currais(4001)"), "C01, C02");
}

} // namespace
