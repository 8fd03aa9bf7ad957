#pragma once
// The reasons, origins, destinations, products and stored carcasses the
// reason screens and the reason dialog are tested on, and the prompter
// script that answers their dialogs.
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "testkit/MainConnection.h"
#include "testkit/PromptScript.h"
#include "testkit/TestDatabase.h"
#include "testkit/WidgetTest.h"

#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace motivos {

using namespace pistagem;

using testkit::child;

// Origins UE (priority 3), CHN (2) and MI (1, ATIVO null), an inactive
// origin, destinations EXP and CONS; reasons AB, CT, FR (with rules and a
// product), HM (named by an anomaly row), the internal B#D.I.A. and the
// inactive TB; the highest code is 90.
inline void carregaMotivos(const testkit::TestDatabase& db)
{
    db.admin(R"SQL(
UPDATE vanto_pec.destino_abate SET tipo_destino = 'P', ativo = 1, prioridade = 3 WHERE id_destino_abate = 1;
UPDATE vanto_pec.destino_abate SET tipo_destino = 'P', ativo = NULL, prioridade = 1 WHERE id_destino_abate = 2;
INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, prioridade) VALUES
  (63, 'CHN', 'CHINA', 'P', 1, 2), (64, 'OLD', 'ANTIGA', 'P', 0, 1),
  (71, 'EXP', 'EXPORTAÇÃO', 'D', 1, 2), (72, 'CONS', 'CONSERVA', 'D', 1, 1);
UPDATE vanto_pec.motivo_desclassificacao SET ativo = 1, interno = 0, codigo = 1, visib_enderecamento = 1 WHERE sigla = 'AB';
UPDATE vanto_pec.motivo_desclassificacao SET ativo = 1, interno = 0, codigo = 2, visib_enderecamento = 1,
       visib_curral = 0, visib_calha = 1, visib_cronologia = 0, visib_dif = 0, visib_classfinal = 0, visib_ph = 0,
       visib_camara = 0, visib_quarteio = 0 WHERE sigla = 'CT';
UPDATE vanto_pec.motivo_desclassificacao SET ativo = 1, interno = 0, codigo = 4, visib_enderecamento = 0 WHERE sigla = 'HM';
UPDATE vanto_pec.motivo_desclassificacao SET codigo = 6, interno = 0, visib_enderecamento = 1,
       usuario_desativacao = 'SUPERVISOR', data_desativacao = DATE '2026-01-10' WHERE sigla = 'TB';
INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo, interno, visib_enderecamento) VALUES
  ('FR', 'FRATURA', 1, 7, 0, 1), ('B#D.I.A.', 'SEM D.I.A.', 1, 90, 1, 0);
INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                            desclassifica, desclassificacao_lote, resultado_classificacao) VALUES
  (9001, 1, 'FR', 1, 0, 'NR'), (9002, 71, 'FR', 1, 1, 'EX'), (9003, 63, 'FR', 1, 0, 'NE'),
  (9004, 63, 'CT', 1, 0, 'NE'), (9005, 63, 'AB', 1, 0, 'NE'), (9006, 63, 'HM', 1, 0, 'NE'),
  (9007, 63, 'TB', 1, 0, 'NE'), (9008, 2, 'AB', 0, 0, 'NE');
INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
  (5001, '1001', 'DIANTEIRO'), (5002, '1002', 'TRASEIRO'), (5003, '1003', 'PONTA DE AGULHA');
INSERT INTO vanto_pec.motivo_desclass_quarteio VALUES (nextval('vanto_pec.sq_motivo_desclass_quarteio'), 'FR', 5001);
INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                          motivo_desclassificacao, ponto_controle, banda)
  VALUES (nextval('vanto_pec.sq_historico_anomalia'), 555, 'NE', 'HM', 'CAL', 'AB');
)SQL");
}

using Script = testkit::PromptScript;

class MotivosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        carregaMotivos(database);
        testkit::openMainConnection(database);
        script.install();
    }
    void TearDown() override
    {
        ui::Prompter::setAnswerer({});
        testkit::closeMainConnection();
    }
    QString valor(const QString& sql) const { return database.adminValue(sql); }

    testkit::TestDatabase database;
    Script script;
};

} // namespace motivos
