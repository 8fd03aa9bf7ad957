// The next origin of a disqualified record, read from the downgrade chain:
// a step of its own reason before the origin's step for any reason, only
// for a reason that disqualifies under that origin, from the given origin
// or the record's own.
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const char* const kCadeia = R"SQL(
INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um') ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, ativo) VALUES
  (9101, 'UE', 'UNIÃO EUROPEIA', 1), (9102, 'CHN', 'CHINA', 1), (9103, 'MI', 'MERCADO INTERNO', 1),
  (9104, 'EUA', 'ESTADOS UNIDOS', 1);
INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES
  ('CRO-UE', 'CRONOLOGIA UE', 1), ('CRO-CHN', 'CRONOLOGIA CHINA', 1), ('FR', 'FRATURA', 1),
  ('LS', 'LESÃO', 1), ('VELHO', 'MOTIVO INATIVO', 0)
ON CONFLICT (sigla) DO UPDATE SET ativo = excluded.ativo;
INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao, desclassifica) VALUES
  (9101, 'CRO-UE', 1), (9101, 'FR', 1), (9101, 'LS', 0), (9101, 'VELHO', 1), (9102, 'CRO-CHN', 1),
  (9104, 'FR', 1);
INSERT INTO vanto_pec.destino_abate_rebaixamento (id_destino_abate, motivo_desclassificacao, id_destino_rebaixado, ativo) VALUES
  (9101, 'CRO-UE', 9102, 1), (9101, NULL, 9103, 1), (9102, NULL, 9103, 1), (9104, NULL, 9102, 0);
INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate) VALUES (9101, 1, DATE '2025-08-13');
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, id_destino_rebaixado) VALUES
  (9101, 9101, 9101, NULL), (9102, 9101, 9101, 9102);
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_lote_abate,
                                      procedencia_final, procedencia_final_b) VALUES
  (9101, 1, DATE '2025-08-13', 9101, NULL, NULL),
  (9102, 1, DATE '2025-08-13', 9101, 9102, 9101),
  (9103, 1, DATE '2025-08-13', 9102, NULL, NULL);
)SQL";

class ProximaProcedencia : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new testkit::TestDatabase;
        db_->admin(QString::fromUtf8(kCadeia));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    static testkit::TestDatabase* db_;
};
testkit::TestDatabase* ProximaProcedencia::db_ = nullptr;

TEST_F(ProximaProcedencia, PassoDaCadeia)
{
    struct Caso {
        const char* argumentos;
        const char* esperado;
    };
    const Caso casos[] = {
        // the reason's own step wins over the origin's step for any reason
        { "9101, 'CRO', 'CRO-UE', 0, 'AB', 9101", "9102" },
        { "9101, 'CRO', 'FR', 0, 'AB', 9101", "9103" },
        // a reason that does not disqualify there, has no rule or is
        // inactive leaves the origin as it is
        { "9101, 'CRO', 'LS', 0, 'AB', 9101", "null" },
        { "9101, 'CRO', 'CRO-CHN', 0, 'AB', 9101", "null" },
        { "9101, 'CRO', 'VELHO', 0, 'AB', 9101", "null" },
        // an inactive step is no step; an origin without steps is the end
        { "9101, 'CRO', 'FR', 0, 'AB', 9104", "null" },
        { "9101, 'CRO', 'CRO-CHN', 0, 'AB', 9103", "null" },
        // the chain goes on from the origin it reached
        { "9101, 'CRO', 'CRO-CHN', 0, 'AB', 9102", "9103" },
        // without an origin (or with 0): the record's own, by band
        { "9101, 'CAL', 'CRO-UE', 0, 'AB'", "9102" },
        { "9101, 'CAL', 'CRO-UE', 0, 'AB', 0", "9102" },
        { "9102, 'CAL', 'CRO-CHN', 0, 'AB'", "9103" },
        { "9102, 'CAL', 'CRO-CHN', 0, 'A'", "9103" },
        { "9102, 'CAL', 'CRO-UE', 0, 'B'", "9102" },
        // a record without a final origin takes its lot's demoted one
        { "9103, 'CAL', 'CRO-CHN', 0, 'AB'", "9103" },
        { "9103, 'CAL', 'CRO-UE', 0, 'AB'", "null" },
        { "0, 'CAL', 'FR', 0, 'AB'", "null" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(db_->adminValue(QStringLiteral("SELECT coalesce(vanto_pec_pkg_historico_anomalia."
                                                 "retorna_proxima_procedencia(%1)::text, 'null')")
                                      .arg(QString::fromUtf8(c.argumentos))),
            QString::fromUtf8(c.esperado))
            << c.argumentos;
}

TEST_F(ProximaProcedencia, ChamadaComParametrosDaAplicacao)
{
    // the stations bind every argument, with and without the origin
    auto conn = db_->connect();
    pistagem::db::Query q(conn.get());
    q.setSql("SELECT vanto_pec_pkg_historico_anomalia.retorna_proxima_procedencia("
             ":REGISTRO, 'CRO', :MOTIVO, 0, 'AB', :ORIGEM) AS COM_ORIGEM, "
             "vanto_pec_pkg_historico_anomalia.retorna_proxima_procedencia("
             ":REGISTRO, :PONTO, :MOTIVO, 0, :BANDA) AS SEM_ORIGEM");
    q.param("REGISTRO").setAsInteger(9102);
    q.param("MOTIVO").setAsString("CRO-UE");
    q.param("ORIGEM").setAsInteger(9101);
    q.param("PONTO").setAsString("CRO");
    q.param("BANDA").setAsString("B");
    q.open();
    EXPECT_EQ(q.fieldByName("COM_ORIGEM").asInteger(), 9102);
    EXPECT_EQ(q.fieldByName("SEM_ORIGEM").asInteger(), 9102);
}

} // namespace
