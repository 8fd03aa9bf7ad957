// The plant days: the same seed gives the same rows, the planned totals
// match a recount of the tables, the planted rows are what the reports'
// edge cases need, and the large scale holds.
#include "testkit/PlantDays.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A checksum per table the generator writes.
QString somas(const testkit::TestDatabase& db)
{
    // The fingerprint covers only these tables, the plan's own dias_planta.totais among them. Two
    // generations count as equal when every listed table holds the same rows.
    static const char* tabelas[] = { "vanto_pec.ordem_compra_gado", "vanto_pec.lote_abate", "vanto_pec.gta",
        "vanto_pec.item_recebimento_gado", "vanto_pec.lote_abate_curral", "vanto_pec.dia", "vanto_pec.registro_curral",
        "vanto_pec.registro_abate", "vanto_pec.historico_anomalia", "vanto_pec.carcaca_pesagem",
        "vanto_pec.historico_abertura_camara", "vanto_pec.historico_abertura_camara_item", "vanto_pcp.lote_entrada",
        "vanto_pcp.quarteio", "vanto_pec.pesagem_desossa", "vanto_pcp.tabela_pcp", "vanto_pcp.ordem_producao",
        "vanto_ven.pedido", "vanto_ven.item_pedido", "vanto_ven.item_pedido_lote", "vanto_ven.romaneio",
        "vanto_mat.nota_saida", "vanto_ven.recepcao_produto", "vanto_ven.item_recepcao_produto",
        "vanto_pec.abate_sanitario", "vanto_pec.acerto", "dias_planta.totais" };
    QStringList partes;
    // Each table's rows are cast to text, sorted by that text and joined with "|" before hashing,
    // so storage order does not change the hash. coalesce still gives an empty table a hash. The
    // table name goes in through %1.
    for (const char* t : tabelas)
        partes << QString::fromLatin1(t) + '='
                + db.adminValue(QStringLiteral("SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), ''))"
                                               " FROM %1 x")
                                    .arg(QLatin1String(t)));
    // One "table=hash" line per table, in the order above, so a failed comparison shows which
    // table differs.
    return partes.join('\n');
}

// A generation must depend only on its seed, and regenerating must replace what the previous
// generation wrote in the listed tables.
TEST(DiasPlanta, MesmaSementeMesmasLinhas)
{
    testkit::TestDatabase db;
    // The fingerprint of this first generation with seed 7 is the reference for every later check.
    testkit::generatePlantDays(db, 7);
    const QString primeira = somas(db);
    // Regenerates with seed 8 on the same database; EXPECT_NE below requires this to change the
    // rows.
    testkit::generatePlantDays(db, 8);
    const QString outra = somas(db);
    // Back to seed 7 on the database that held seed 8's rows. Equal fingerprints mean nothing of
    // seed 8's generation is left in the listed tables.
    testkit::generatePlantDays(db, 7);
    EXPECT_EQ(somas(db), primeira);
    EXPECT_NE(outra, primeira);

    // A fresh database with the same seed gives the same rows, so the output does not depend on
    // what a database held before.
    testkit::TestDatabase segunda;
    testkit::generatePlantDays(segunda, 7);
    EXPECT_EQ(somas(segunda), primeira);
    // and what the other tests start from is the same generation
    testkit::TestDatabase copia;
    testkit::loadPlantDays(copia, 7);
    EXPECT_EQ(somas(copia), primeira);
}

// Each planned total counted again from the tables, by the slaughter day
// (billing day for what was billed), company and line.
const char* const kRecontagem = R"SQL(
WITH reg AS (
  SELECT r.*, r.data_abate::pg_catalog.date AS dia, o.id_linha_producao AS linha, l.rastreado, l.numero_lote
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado),
quarto AS (
  SELECT reg.dia, reg.codigo_empresa, reg.linha, le.expedido, q.data_movimento AS quarteio, q.id_registro_abate,
         q.banda, reg.numero_lote, reg.id_especie,
         EXISTS (SELECT 1 FROM vanto_pec.pesagem_desossa p WHERE p.id_lote_entrada = le.id_lote_entrada) AS desossado
    FROM vanto_pcp.quarteio q
    JOIN reg ON reg.id_registro_abate = q.id_registro_abate
    JOIN vanto_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
   -- the early deboning maps' line quarters two of the plant's carcasses again, into one box
   WHERE le.id_linha_producao <> 7660),
r07 AS (
  SELECT DISTINCT reg.dia, reg.codigo_empresa, reg.linha, reg.id_lote_abate, reg.id_registro_abate, h.ponto_controle,
         b.banda, CASE WHEN b.banda = 'AB' THEN 1 ELSE 0.5 END AS qtde,
         CASE h.ponto_controle WHEN 'CUR' THEN reg.procedencia_curral WHEN 'CAL' THEN reg.procedencia_calha
              WHEN 'CRO' THEN reg.procedencia_cronologia
              WHEN 'DIF' THEN CASE b.banda WHEN 'B' THEN reg.procedencia_dif_b ELSE reg.procedencia_dif END
              ELSE CASE b.banda WHEN 'B' THEN reg.procedencia_classfinal_b ELSE reg.procedencia_classfinal END
         END AS habilitacao
    FROM reg
    JOIN vanto_pec.parametros p ON p.codigo_empresa = reg.codigo_empresa
    JOIN (VALUES ('A'), ('B'), ('AB')) b (banda) ON (p.utiliza_desclassificacao_banda = 1) = (b.banda <> 'AB')
    JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = reg.id_registro_abate
         AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, b.banda)
   WHERE h.ponto_controle IN ('CUR', 'CAL', 'CRO', 'DIF', 'FIN')),
r07_motivo AS (
  SELECT DISTINCT r.dia, r.codigo_empresa, r.linha, r.id_lote_abate, r.id_registro_abate, r.ponto_controle, r.banda,
         r.qtde, coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
    FROM r07 r
    JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = r.id_registro_abate
         AND h.ponto_controle = r.ponto_controle AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, r.banda)
    LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao),
recebido AS (
  SELECT rp.data_recepcao::pg_catalog.date AS dia, rp.codigo_empresa, le.id_linha_producao AS linha, le.expedido
    FROM vanto_pcp.lote_entrada le
    JOIN vanto_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = le.id_item_recepcao_produto
    JOIN vanto_ven.recepcao_produto rp ON rp.id_recepcao_produto = i.id_recepcao_produto),
expedido AS (
  SELECT pe.data_faturamento::pg_catalog.date AS dia, pe.codigo_empresa, lo.id_linha_producao AS linha,
         f.referencia_pistagem AS ref, ipl.peso AS peso_alocado, lo.peso AS peso_caixa, d.sigla,
         coalesce(r.resultado_classificacao, 'SEM') AS resultado, dl.sigla AS sigla_lote, pe.sequencial_romaneio
    FROM vanto_ven.item_pedido_lote ipl
    JOIN vanto_ven.item_pedido ip ON ip.sequencial_item_pedido = ipl.sequencial_item_pedido
    JOIN vanto_ven.pedido pe ON pe.sequencial_pedido = ip.sequencial_pedido
    JOIN vanto_pcp.lote_entrada lo ON lo.id_item_pedido_lote = ipl.id_item_pedido_lote
    JOIN vanto_pcp.lote_entrada loq ON loq.numero_caixa = lo.numero_caixa AND loq.id_lote_entrada <> lo.id_lote_entrada
    JOIN vanto_pcp.quarteio q ON q.id_lote_entrada = loq.id_lote_entrada
    LEFT JOIN vanto_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
    LEFT JOIN vanto_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = loq.id_item_recepcao_produto
    LEFT JOIN vanto_ven.recepcao_produto rp ON rp.id_recepcao_produto = irp.id_recepcao_produto
    JOIN vanto_pec.destino_abate d
      ON d.id_destino_abate = coalesce(rp.id_destino_abate,
                                       CASE q.banda WHEN 1 THEN coalesce(r.procedencia_final, r.procedencia_final_b)
                                            ELSE coalesce(r.procedencia_final_b, r.procedencia_final) END)
    LEFT JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
    LEFT JOIN vanto_pec.destino_abate dl ON dl.id_destino_abate = coalesce(rp.id_destino_abate, la.id_destino_abate)
    JOIN vanto_ven.produto pr ON pr.sequencial_produto = ipl.sequencial_produto
    JOIN vanto_pcp.familia_materia_prima fm ON fm.codigo_material = pr.codigo_material
    JOIN vanto_pcp.familia f ON f.id_familia = fm.id_familia)
SELECT dia, codigo_empresa, linha, item, valor FROM (
  SELECT o.data_abate::pg_catalog.date AS dia, o.codigo_empresa, o.id_linha_producao AS linha, 'LOTES' AS item, count(*) AS valor
    FROM vanto_pec.lote_abate l JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha, 'ANIMAIS', count(*) FROM reg GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha, 'ANIMAIS_RASTREADOS', count(*) FROM reg WHERE rastreado = 1 GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha, CASE sexo WHEN 'M' THEN 'MACHOS' ELSE 'FEMEAS' END, count(*)
              FROM reg GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'RESULTADO_' || resultado_classificacao, count(*) FROM reg GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'ANOMALIAS_' || h.motivo_desclassificacao, count(*)
              FROM vanto_pec.historico_anomalia h JOIN reg ON reg.id_registro_abate = h.id_registro_abate
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'R01_MOTIVO_' || h.motivo_desclassificacao, count(*)
              FROM vanto_pec.historico_anomalia_dia h
              JOIN vanto_pec.dia d ON d.id_dia = h.id_dia AND d.desclassificado = 1
              JOIN reg ON reg.id_dia = d.id_dia
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'CARCACAS_PESADAS', count(*)
              FROM vanto_pec.carcaca_pesagem c JOIN reg ON reg.id_registro_abate = c.id_registro_abate GROUP BY 1, 2, 3
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'PESO_CARCACAS', sum(c.peso1 + coalesce(c.peso2, 0))
              FROM vanto_pec.carcaca_pesagem c JOIN reg ON reg.id_registro_abate = c.id_registro_abate GROUP BY 1, 2, 3
  UNION ALL SELECT h.data_abate::pg_catalog.date, reg.codigo_empresa, h.id_linha_producao,
                   'MEIAS_CARCACAS_CAMARA_' || ca.numero_camara, count(*)
              FROM vanto_pec.historico_abertura_camara_item i
              JOIN vanto_pec.historico_abertura_camara h ON h.id_historico_abertura_camara = i.id_historico_abertura_camara
              JOIN vanto_mat.camara ca ON ca.id_camara = h.id_camara
              JOIN reg ON reg.id_registro_abate = i.id_registro_abate
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha,
                   'R08_' || CASE WHEN nao_conforme THEN 'NAO_CONFORME' ELSE 'CONFORME' END || '_CAMARA_' || numero_camara,
                   count(*)
              FROM (SELECT reg.dia, reg.codigo_empresa, reg.linha, ca.numero_camara,
                           EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                                     JOIN vanto_pec.v_descricao_ponto_controle v ON v.ponto_controle = h.ponto_controle
                                    WHERE h.id_registro_abate = reg.id_registro_abate AND v.ordem < 7
                                      AND h.resultado_classificacao IN ('NE', 'NR')
                                      AND h.banda = CASE WHEN p.utiliza_desclassificacao_banda = 1 THEN b.banda
                                                         ELSE 'AB' END) AS nao_conforme
                      FROM reg
                      JOIN vanto_pec.parametros p ON p.codigo_empresa = reg.codigo_empresa
                      JOIN (VALUES ('A'), ('B')) b (banda) ON b.banda = 'A' OR p.utiliza_desclassificacao_banda = 1
                      JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado
                           = CASE b.banda WHEN 'A' THEN reg.id_endereco_almoxarifado
                                  ELSE coalesce(reg.id_endereco_almoxarifado_b, reg.id_endereco_almoxarifado) END
                      JOIN vanto_mat.camara ca ON ca.id_camara = e.id_camara AND ca.tipo_camara = 'C') c
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, item, sum(valor)
              FROM (SELECT reg.dia, reg.codigo_empresa, reg.linha, u.item, u.valor
                      FROM reg
                      JOIN vanto_pec.parametros p ON p.codigo_empresa = reg.codigo_empresa
                      JOIN (VALUES ('A'), ('B')) b (banda) ON b.banda = 'A' OR p.utiliza_desclassificacao_banda = 1
                      CROSS JOIN LATERAL (
                        SELECT CASE WHEN p.utiliza_desclassificacao_banda = 1 THEN b.banda ELSE 'AB' END AS banda,
                               CASE b.banda WHEN 'A' THEN reg.id_endereco_almoxarifado
                                    ELSE coalesce(reg.id_endereco_almoxarifado_b, reg.id_endereco_almoxarifado)
                               END AS endereco,
                               CASE b.banda WHEN 'A' THEN coalesce(reg.procedencia_camara, reg.procedencia_classfinal)
                                    ELSE coalesce(reg.procedencia_camara_b, reg.procedencia_classfinal_b) END AS destino,
                               CASE b.banda WHEN 'A' THEN reg.id_tipificacao ELSE reg.id_tipificacao_b END AS tipificacao) z
                      JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = z.endereco
                      JOIN vanto_mat.camara ca ON ca.id_camara = e.id_camara AND ca.tipo_camara = 'C'
                      JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
                      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = z.destino
                      LEFT JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = z.tipificacao
                      CROSS JOIN LATERAL (SELECT l.sequencia || '_' || ca.numero_camara AS celula) c
                      CROSS JOIN LATERAL (VALUES
                        ('R08_LINHAS_' || c.celula, 1::numeric),
                        ('R08_HAB_' || c.celula || '_' || d.sigla, 1),
                        ('R08_MOTIVO_' || c.celula,
                         CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                                            WHERE h.id_registro_abate = reg.id_registro_abate
                                              AND h.ponto_controle = 'CAM' AND h.banda = z.banda) THEN 1 ELSE 0 END),
                        ('R08_GRAX_' || c.celula, CASE WHEN t.graxaria = 1 THEN 1 ELSE 0 END)) u (item, valor)) x
             GROUP BY 1, 2, 3, 4
            HAVING sum(valor) <> 0
  UNION ALL SELECT h.data_abate::pg_catalog.date, reg.codigo_empresa, h.id_linha_producao,
                   'R10_' || CASE WHEN reg.resultado_classificacao = 'EX' THEN 'CONFORME' ELSE 'NAO_CONFORME' END
                     || '_CAMARA_' || ca.numero_camara, count(*)
              FROM vanto_pec.historico_abertura_camara_item i
              JOIN vanto_pec.historico_abertura_camara h ON h.id_historico_abertura_camara = i.id_historico_abertura_camara
              JOIN vanto_mat.camara ca ON ca.id_camara = h.id_camara AND ca.tipo_camara = 'C'
              JOIN reg ON reg.id_registro_abate = i.id_registro_abate
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT x.dia, x.codigo_empresa, x.linha, x.item, sum(x.valor)
              FROM (SELECT h.data_abate::pg_catalog.date AS dia, reg.codigo_empresa, h.id_linha_producao AS linha,
                           u.item, u.valor
                      FROM vanto_pec.historico_abertura_camara_item i
                      JOIN vanto_pec.historico_abertura_camara h
                        ON h.id_historico_abertura_camara = i.id_historico_abertura_camara
                      JOIN vanto_mat.camara ca ON ca.id_camara = h.id_camara AND ca.tipo_camara = 'C'
                      JOIN reg ON reg.id_registro_abate = i.id_registro_abate
                      JOIN vanto_pec.parametros p ON p.codigo_empresa = reg.codigo_empresa
                      JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
                      JOIN vanto_pec.destino_abate d
                        ON d.id_destino_abate = CASE i.banda WHEN 1 THEN coalesce(reg.procedencia_ph, l.id_destino_abate)
                                                ELSE coalesce(reg.procedencia_ph_b, reg.procedencia_ph, l.id_destino_abate) END
                      JOIN vanto_pec.tipificacao_gado t
                        ON t.id_tipificacao_gado = CASE i.banda WHEN 1 THEN reg.id_tipificacao
                                                   ELSE coalesce(reg.id_tipificacao_b, reg.id_tipificacao) END
                     CROSS JOIN LATERAL (VALUES
                       ('R10_MEIAS_' || l.sequencia || '_' || ca.numero_camara, 1::numeric),
                       ('R10_HAB_' || l.sequencia || '_' || d.sigla, 1),
                       ('R10_PH_' || l.sequencia, i.valor_ph),
                       ('R10_MOTIVO_' || l.sequencia,
                        CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a
                                           WHERE a.id_registro_abate = reg.id_registro_abate AND a.ponto_controle = 'PH'
                                             AND vanto_pec_pkg_historico_anomalia.banda_confere(a.banda,
                                                   CASE WHEN p.utiliza_desclassificacao_banda = 1
                                                        THEN CASE i.banda WHEN 1 THEN 'A' ELSE 'B' END ELSE 'AB' END))
                             THEN 1 ELSE 0 END),
                       ('R10_GRAX_' || l.sequencia, CASE WHEN t.graxaria = 1 THEN 1 ELSE 0 END)) u (item, valor)) x
             GROUP BY 1, 2, 3, 4
            HAVING sum(x.valor) <> 0
  UNION ALL SELECT x.dia, x.codigo_empresa, x.linha, x.item, count(*)
              FROM (SELECT h.data_abate::pg_catalog.date AS dia, reg.codigo_empresa, h.id_linha_producao AS linha, u.item
                      FROM vanto_pec.historico_abertura_camara_item i
                      JOIN vanto_pec.historico_abertura_camara h
                        ON h.id_historico_abertura_camara = i.id_historico_abertura_camara
                      JOIN vanto_mat.camara ca ON ca.id_camara = h.id_camara
                      JOIN reg ON reg.id_registro_abate = i.id_registro_abate
                      JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
                     CROSS JOIN LATERAL (VALUES ('R11_CAMARA_' || ca.numero_camara), ('R11_LOTE_' || l.sequencia),
                                                ('R11_CELULA_' || l.sequencia || '_' || ca.numero_camara)) u (item)
                     WHERE EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a
                                    WHERE a.id_registro_abate = reg.id_registro_abate
                                      AND a.motivo_desclassificacao = 'PH')) x
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R07_LOTE_' || id_lote_abate || '_' || ponto_controle, sum(qtde)
              FROM r07 GROUP BY 1, 2, 3, 4
  UNION ALL SELECT r.dia, r.codigo_empresa, r.linha, 'R07_HAB_' || r.id_lote_abate || '_' || d.sigla, sum(r.qtde)
              FROM r07 r JOIN vanto_pec.destino_abate d ON d.id_destino_abate = r.habilitacao GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R07_MOT_' || id_lote_abate || '_' || codigo, sum(qtde)
              FROM r07_motivo GROUP BY 1, 2, 3, 4
  UNION ALL SELECT r.dia, r.codigo_empresa, r.linha, 'R07_RESUMO_' || d.sigla, sum(r.qtde)
              FROM r07 r JOIN vanto_pec.destino_abate d ON d.id_destino_abate = r.habilitacao GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, item, count(*)
              FROM (SELECT reg.dia, reg.codigo_empresa, reg.linha,
                           CASE WHEN t.condenacao = 1 THEN 'R07V1_DIF' ELSE 'R07V1_CALHA' END AS item
                      FROM reg
                      JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
                      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
                      JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = reg.id_tipificacao
                     WHERE d.classificacao_pistagem IS NOT NULL
                       AND (t.condenacao = 1 OR reg.resultado_classificacao = 'NE')) v
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'MEIAS_CARCACAS_DESCLASSIFICADAS_PH', count(*)
              FROM vanto_pec.historico_abertura_camara_item i JOIN reg ON reg.id_registro_abate = i.id_registro_abate
             WHERE i.desclassificado_ph = 1 GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha, 'QUARTOS', count(*) FROM quarto GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha,
                   CASE WHEN desossado THEN 'QUARTOS_DESOSSA' WHEN expedido = 1 THEN 'QUARTOS_EXPEDICAO'
                        ELSE 'QUARTOS_ESTOQUE' END, count(*)
              FROM quarto GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'PESO_DESOSSADO', sum(p.peso)
              FROM vanto_pec.pesagem_desossa p JOIN reg ON reg.id_registro_abate = p.id_registro_abate
             -- the plant's deboning (the line planted for the deboning reports has its own totals)
             WHERE p.id_ordem_producao NOT IN (SELECT o.id_ordem_producao FROM vanto_pcp.ordem_producao o
                                                 JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
                                                WHERE t.id_linha_producao IN (7220, 7660))
             GROUP BY 1, 2, 3
  UNION ALL SELECT pe.data_faturamento::pg_catalog.date, pe.codigo_empresa, le.id_linha_producao, 'PESO_FATURADO', sum(ipl.peso)
              FROM vanto_ven.item_pedido_lote ipl
              JOIN vanto_ven.item_pedido ip ON ip.sequencial_item_pedido = ipl.sequencial_item_pedido
              JOIN vanto_ven.pedido pe ON pe.sequencial_pedido = ip.sequencial_pedido
              JOIN vanto_pcp.lote_entrada le ON le.id_item_pedido_lote = ipl.id_item_pedido_lote
             GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha, 'QUARTOS_RECEBIDOS', count(*) FROM recebido GROUP BY 1, 2, 3
  UNION ALL SELECT dia, codigo_empresa, linha,
                   CASE WHEN expedido = 1 THEN 'QUARTOS_RECEBIDOS_EXPEDICAO' ELSE 'QUARTOS_RECEBIDOS_ESTOQUE' END, count(*)
              FROM recebido GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R03_' || situacao || lote, count(*)
              FROM (SELECT reg.dia, reg.codigo_empresa, reg.linha, x.lote,
                           CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                                              WHERE h.id_registro_abate = reg.id_registro_abate
                                                AND h.ponto_controle = 'CAL'
                                                AND (p.utiliza_desclassificacao_banda = 0 OR h.banda IN ('A', 'AB')))
                                THEN 'NAO_CONFORME' ELSE 'CONFORME' END AS situacao
                      FROM reg
                      JOIN vanto_pec.parametros p ON p.codigo_empresa = reg.codigo_empresa
                      JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
                      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = reg.procedencia_calha
                      CROSS JOIN LATERAL (VALUES (''), ('_LOTE_' || l.sequencia)) x (lote)
                     WHERE d.classificacao_pistagem IS NOT NULL) c
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'R03_HAB_LOTE_' || l.sequencia || '_' || d.sigla, count(*)
              FROM reg
              JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
              JOIN vanto_pec.destino_abate d ON d.id_destino_abate = reg.procedencia_calha
             WHERE d.classificacao_pistagem IS NOT NULL
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R03_MOT_LOTE_' || lote || '_' || codigo, count(*)
              FROM (SELECT DISTINCT reg.dia, reg.codigo_empresa, reg.linha, l.sequencia AS lote, reg.id_registro_abate,
                           coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
                      FROM reg
                      JOIN vanto_pec.parametros p ON p.codigo_empresa = reg.codigo_empresa
                      JOIN vanto_pec.lote_abate l ON l.id_lote_abate = reg.id_lote_abate
                      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = reg.procedencia_calha
                      JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = reg.id_registro_abate
                                                         AND h.ponto_controle = 'CAL'
                                                         AND (p.utiliza_desclassificacao_banda = 0 OR h.banda IN ('A', 'AB'))
                      LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
                     WHERE d.classificacao_pistagem IS NOT NULL) c
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R210_CABECAS' || u.s, count(*)
              FROM reg CROSS JOIN LATERAL (VALUES (''), ('_L' || numero_lote || '_E' || id_especie)) u (s)
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'R210_CARCACAS' || u.s,
                   sum((c.peso1 IS NOT NULL)::int + (c.peso2 IS NOT NULL)::int)
              FROM vanto_pec.carcaca_pesagem c JOIN reg ON reg.id_registro_abate = c.id_registro_abate
             CROSS JOIN LATERAL (VALUES (''), ('_L' || reg.numero_lote || '_E' || reg.id_especie)) u (s)
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT reg.dia, reg.codigo_empresa, reg.linha, 'R210_MEIAS_NAO_QUARTEADAS' || u.s, count(*)
              FROM vanto_pec.carcaca_pesagem c
              JOIN reg ON reg.id_registro_abate = c.id_registro_abate
              CROSS JOIN (VALUES (1), (2)) b (banda)
              CROSS JOIN LATERAL (VALUES (''), ('_L' || reg.numero_lote || '_E' || reg.id_especie)) u (s)
             WHERE CASE b.banda WHEN 1 THEN c.peso1 ELSE c.peso2 END IS NOT NULL
               AND coalesce(reg.motivo_desclassificacao, '-') <> 'GX'
               AND NOT EXISTS (SELECT 1 FROM vanto_pcp.quarteio q
                                WHERE q.id_registro_abate = reg.id_registro_abate AND q.banda = b.banda
                                  AND q.data_movimento < (SELECT max(x.dia) + 1 FROM reg x))
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, x.item || u.s, sum(x.valor)
              FROM (SELECT dia, codigo_empresa, linha, id_registro_abate, numero_lote, id_especie,
                           count(DISTINCT banda) AS meias, count(*) FILTER (WHERE desossado) AS desossados,
                           count(*) FILTER (WHERE NOT desossado AND expedido = 1) AS expedidos
                      FROM quarto WHERE quarteio < (SELECT max(r.dia) + 1 FROM reg r)
                     GROUP BY 1, 2, 3, 4, 5, 6) q
             CROSS JOIN LATERAL (VALUES ('R210_MEIAS_QUARTEADAS', q.meias),
                                        ('R210_QUARTOS_DESOSSADOS', q.desossados),
                                        ('R210_QUARTOS_EXPEDIDOS', q.expedidos),
                                        ('R210_SALDO', q.meias - q.desossados - q.expedidos)) x (item, valor)
             CROSS JOIN LATERAL (VALUES (''), ('_L' || q.numero_lote || '_E' || q.id_especie)) u (s)
             GROUP BY 1, 2, 3, 4
            HAVING sum(x.valor) <> 0
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_PECAS_REF_' || ref, count(*) FROM expedido GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_PESO_REF_' || ref, sum(peso_alocado) FROM expedido GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_PESO_CAIXA_REF_' || ref, sum(peso_caixa) FROM expedido
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_LEG_' || sigla || '_' || resultado || '_REF_' || ref, count(*)
              FROM expedido GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_LEG_PESO_' || sigla || '_' || resultado || '_REF_' || ref,
                   sum(peso_alocado)
              FROM expedido GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_LOTE_' || sigla_lote || '_REF_' || ref, count(*)
              FROM expedido GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_SEM_ROMANEIO_PECAS_REF_' || ref, count(*)
              FROM expedido WHERE sequencial_romaneio IS NULL GROUP BY 1, 2, 3, 4
  UNION ALL SELECT dia, codigo_empresa, linha, 'R14_SEM_ROMANEIO_PESO_CAIXA_REF_' || ref, sum(peso_caixa)
              FROM expedido WHERE sequencial_romaneio IS NULL GROUP BY 1, 2, 3, 4
) t
)SQL";

// Rows of one side missing from the other, as text; empty when they agree.
QString diferencas(const testkit::TestDatabase& db)
{
    // kRecontagem rebuilds each planned item from the tables as (day, company, line, item, value),
    // and both sides leave out the same listed lines. MATERIALIZED makes PostgreSQL evaluate the
    // recount once, though both EXCEPTs read it. Each row found on one side only is printed with
    // 'plano' or 'tabelas' before it. A wrong value shows as one row on each side, a missing item
    // as one row alone. coalesce returns '' when the sides agree. EXCEPT compares distinct rows
    // only.
    const QString recontagem = QString::fromUtf8(kRecontagem);
    // lines 7504, 7610, 7620, 7120, 7220, 7320 to 7322, 7420, 7421, 7425, 7630, 7660, 7720, 7820 to 7823, 7920, 7930,
    // 7940, 7941, 7950, 7960, 7970, 7640, 7650, 7690, 7685 and 7686 hold the rows planted for single reports, with
    // totals of their own that those reports' tests (and cases below) check
    return db.adminValue("WITH recontagem AS MATERIALIZED (SELECT * FROM (" + recontagem
        + ") r WHERE r.linha NOT IN (7504, 7610, 7620, 7120, 7220, 7320, 7321, 7322, 7420, 7421, 7425, 7630, 7660, "
          "7720, 7820, 7821, 7822, 7823, 7920, 7930, 7940, 7941, 7950, 7960, 7970, 7640, 7650, 7690, 7685, 7686)),"
          " plano AS (SELECT data, codigo_empresa, id_linha_producao, item, valor FROM dias_planta.totais"
          " WHERE id_linha_producao NOT IN (7504, 7610, 7620, 7120, 7220, 7320, 7321, 7322, 7420, 7421, 7425, 7630, "
          "7660, 7720, 7820, 7821, 7822, 7823, 7920, 7930, 7940, 7941, 7950, 7960, 7970, 7640, 7650, 7690, 7685, 7686))"
          " SELECT coalesce(string_agg(lado || ' ' || dia || ' ' || codigo_empresa || ' ' || linha || ' ' || item"
          " || '=' || valor, E'\\n' ORDER BY item, dia, codigo_empresa, lado), '')"
          " FROM (SELECT 'plano' lado, * FROM (SELECT * FROM plano EXCEPT SELECT * FROM recontagem) a"
          "       UNION ALL SELECT 'tabelas', * FROM (SELECT * FROM recontagem EXCEPT SELECT * FROM plano) b)"
          " x (lado, dia, codigo_empresa, linha, item, valor)");
}

// Averages the planned ANIMAIS over all companies and lines across three days: the sum is divided
// by 3 and rounded, so sums of 250, 240 and 260 give 250. The divisor matches the three days that
// TotaisConferemComRecontagem checks.
int animaisPorDia(const testkit::TestDatabase& db)
{
    return db.adminValue("SELECT round(sum(valor) / 3) FROM dias_planta.totais WHERE item = 'ANIMAIS'").toInt();
}

TEST(DiasPlanta, TotaisConferemComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    // An empty string means every planned item outside the excluded lines was recounted with the
    // same value, and the recount found nothing unplanned.
    EXPECT_EQ(diferencas(db), QString());
    // three days across the month's end, two companies, all stages planned
    EXPECT_EQ(
        db.adminValue("SELECT string_agg(to_char(data, 'DD/MM/YYYY'), ',' ORDER BY data) FROM (SELECT DISTINCT data"
                      " FROM dias_planta.totais WHERE item = 'ANIMAIS') d"),
        "27/02/2026,28/02/2026,01/03/2026");
    // A stage the generator did not produce would leave both sides of the recount empty, and
    // EXCEPT would still agree. Requiring all seven items keeps each stage present.
    EXPECT_EQ(db.adminValue("SELECT count(DISTINCT item) FROM dias_planta.totais WHERE item IN ('QUARTOS_DESOSSA',"
                            " 'QUARTOS_EXPEDICAO', 'QUARTOS_ESTOQUE', 'QUARTOS_RECEBIDOS', 'PESO_FATURADO',"
                            " 'MEIAS_CARCACAS_CAMARA_4', 'MEIAS_CARCACAS_DESCLASSIFICADAS_PH')"),
        "7");
    const int porDia = animaisPorDia(db);
    // At the default scale the plan averages between 200 and 300 animals a day.
    EXPECT_GE(porDia, 200);
    EXPECT_LE(porDia, 300);
}

TEST(DiasPlanta, EscalaDezParaOsBenchmarks)
{
    testkit::TestDatabase db;
    // Seed 3, the generator's base constant kPlantDaysBase and a factor of 10. The bounds below
    // are the default ones times ten.
    testkit::loadPlantDays(db, 3, testkit::kPlantDaysBase, 10);
    // The same recount must still agree at ten times the rows.
    EXPECT_EQ(diferencas(db), QString());
    const int porDia = animaisPorDia(db);
    EXPECT_GE(porDia, 2000);
    EXPECT_LE(porDia, 3000);
}

// The classification and traced-stock reports' line (7120): the heads,
// weights and quarters the plan gives per lot, classification, quality and
// habilitation, counted again from the tables.
TEST(DiasPlanta, LinhaDoEstoqueRastreadoConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* recontagem = R"SQL(
WITH reg AS (
  SELECT r.*, cp.peso1 + coalesce(cp.peso2, 0) AS peso, l.id_destino_abate AS destino_lote,
         coalesce(r.procedencia_classfinal, l.id_destino_abate) AS hab
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE o.id_linha_producao = 7120),
conta AS (
  SELECT 'R105_CAB_' || u.lote || '_C' || reg.id_linha_abate AS item, 1::numeric AS valor
    FROM reg CROSS JOIN LATERAL (VALUES (reg.id_lote_abate), (0)) u (lote)
  UNION ALL SELECT 'R105_PESO_' || u.lote || '_C' || reg.id_linha_abate, reg.peso
    FROM reg CROSS JOIN LATERAL (VALUES (reg.id_lote_abate), (0)) u (lote)
  UNION ALL SELECT 'R105_CAB_' || u.lote || '_Q' || reg.id_qualidade, 1
    FROM reg CROSS JOIN LATERAL (VALUES (reg.id_lote_abate), (0)) u (lote)
  UNION ALL SELECT 'R105_PESO_' || u.lote || '_Q' || reg.id_qualidade, reg.peso
    FROM reg CROSS JOIN LATERAL (VALUES (reg.id_lote_abate), (0)) u (lote)
  UNION ALL SELECT 'R106_' || reg.id_linha_abate || '_ANIMAIS', 1 FROM reg
  UNION ALL SELECT 'R106_' || reg.id_linha_abate || '_PESO_ANIMAIS', reg.peso FROM reg
  UNION ALL SELECT 'R06_' || reg.hab || '_ABATIDOS', 1 FROM reg
  UNION ALL SELECT 'R06_' || reg.hab || '_PESO_ABATIDOS', reg.peso FROM reg
  UNION ALL SELECT 'R06V1_' || reg.destino_lote || '_ABATIDOS', 1 FROM reg
  UNION ALL SELECT 'R106_' || reg.id_linha_abate || '_QUARTOS_PRODUZIDOS', 1
    FROM reg JOIN vanto_pcp.quarteio q ON q.id_registro_abate = reg.id_registro_abate
)
SELECT coalesce(string_agg(item || '=' || valor, ' ' ORDER BY item), '') FROM (
  SELECT item, sum(valor) AS valor FROM conta GROUP BY item) c)SQL";
    // The plan side keeps only the 7120 items of the families the recount builds, through an
    // anchored regular expression, so any other item of the line stays out. Both sides print
    // item=value sorted by item, so equal text means the same items with the same values.
    const char* plano = R"SQL(
SELECT coalesce(string_agg(item || '=' || valor, ' ' ORDER BY item), '') FROM dias_planta.totais
 WHERE id_linha_producao = 7120
   AND item ~ '^(R105_(CAB|PESO)_[0-9]+_[CQ][0-9]+|R106_[0-9]+_(PESO_)?ANIMAIS|R06_[0-9]+_(PESO_)?ABATIDOS|R06V1_[0-9]+_ABATIDOS|R106_[0-9]+_QUARTOS_PRODUZIDOS)$')SQL";
    const QString tabelas = db.adminValue(QString::fromUtf8(recontagem));
    // Without this, a line with no rows would give the same empty result on both sides and pass.
    EXPECT_FALSE(tabelas.isEmpty());
    EXPECT_EQ(tabelas, db.adminValue(QString::fromUtf8(plano)));
}

TEST(DiasPlanta, LinhasPlantadas)
{
    testkit::TestDatabase db;
    // The cases below are checked on seed 11's generation.
    testkit::loadPlantDays(db, 11);
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // Each case is one query giving one text value. In the first, coalesce turns a band with no
    // finding into '-', since || with a NULL makes the whole string NULL. The second lists record
    // 7010001's opening items by band, band 1 first. In the fourth, the count subqueries give 0,
    // not NULL, for a record with no chamber item or quartering row. NVL is called as a database
    // function. The last case reads company 1's parameters.
    const Caso casos[] = {
        // half A fractured at DIF, half B disqualified by pH in its chamber
        { "SELECT vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(7010001, 'DIF', 0, 0, 'A') || '/'"
          " || coalesce(vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(7010001, 'DIF', 0, 0, 'B'),"
          " '-') || '/' || vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(7010001, 'PH', 0, 0, 'B')"
          " || '/' || coalesce(vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(7010001, 'PH', 0, 0,"
          " 'A'), '-')",
            "20/-/30/-" },
        { "SELECT string_agg(banda || ':' || valor_ph || ':' || desclassificado_ph, ' ' ORDER BY banda)"
          " FROM vanto_pec.historico_abertura_camara_item WHERE id_registro_abate = 7010001",
            "1:5.60:0 2:6.05:1" },
        { "SELECT procedencia_dif || ',' || procedencia_dif_b || ',' || procedencia_ph || ',' || procedencia_ph_b"
          " || ',' || resultado_classificacao FROM vanto_pec.registro_abate WHERE id_registro_abate = 7010001",
            "4002,4001,4002,4002,NE" },
        // condemned to rendering: no chamber, no quarter
        { "SELECT t.graxaria || ',' || (SELECT count(*) FROM vanto_pec.historico_abertura_camara_item i"
          " WHERE i.id_registro_abate = r.id_registro_abate) || ',' || (SELECT count(*) FROM vanto_pcp.quarteio q"
          " WHERE q.id_registro_abate = r.id_registro_abate) FROM vanto_pec.registro_abate r"
          " JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.id_tipificacao"
          " WHERE r.id_registro_abate = 7010002",
            "1,0,0" },
        // halves in two chambers
        { "SELECT string_agg(e.id_camara::text, ',' ORDER BY e.id_camara) FROM vanto_pec.registro_abate r"
          " JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado IN (r.id_endereco_almoxarifado,"
          " r.id_endereco_almoxarifado_b) WHERE r.id_registro_abate = 7010003",
            "7002,7003" },
        // not weighed: no label position
        { "SELECT coalesce(id_carcaca_pesagem::text, 'null') || ',' || (SELECT count(*) FROM vanto.v_posicao_etiqueta v"
          " WHERE v.id_registro_abate = 7010004) FROM vanto_pec.registro_abate WHERE id_registro_abate = 7010004",
            "null,0" },
        // a bruise keeps the habilitation
        { "SELECT motivo_desclassificacao || ',' || ponto_controle || ',' || banda || ','"
          " || (id_habilitacao_anterior = id_habilitacao_atual) FROM vanto_pec.historico_anomalia"
          " WHERE id_registro_abate = 7010005",
            "CT,CAL,AB,true" },
        // company 2: whole carcass, no band-B columns
        { "SELECT h.banda || ',' || coalesce(r.procedencia_final_b::text, 'null') || ',' || "
          "p.utiliza_desclassificacao_banda"
          " FROM vanto_pec.registro_abate r JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate ="
          " r.id_registro_abate AND h.motivo_desclassificacao = 'FR' JOIN vanto_pec.parametros p ON p.codigo_empresa ="
          " r.codigo_empresa WHERE r.id_registro_abate = 7020001",
            "AB,null,0" },
        // the demoted lot's habilitation; the untraced lot's results
        { "SELECT NVL(vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, l.id_lote_abate),"
          " l.id_destino_abate) FROM vanto_pec.lote_abate l WHERE l.id_lote_abate = 7001002",
            "4002" },
        { "SELECT string_agg(DISTINCT resultado_classificacao, ',') FROM vanto_pec.registro_abate"
          " WHERE id_lote_abate = 7001003",
            "NR" },
        { "SELECT utiliza_desclassificacao_banda || ',' || data_emissao_relatorio FROM vanto_pec.parametros"
          " WHERE codigo_empresa = 1",
            "1,1" },
    };
    // EXPECT_EQ rather than ASSERT, so every case runs and each mismatch is reported with the
    // query that gave it.
    for (const Caso& c : casos)
        EXPECT_EQ(db.adminValue(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << c.consulta;
}

// The rows planted for the shipped quarters map's older versions.
TEST(DiasPlanta, ExpedicaoPlantada)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db, 11);
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // The first case counts three things in one pass with FILTER: weighings without an age band,
    // those among them belonging to record 7010013, and weighings whose age band differs from
    // their record's. bool_and is true only when every quartering row of 7010013 has a shipped
    // stock lot. The fourth lists each order in the range with its shipping list ('-' without one)
    // and the invoices notas_pedido returns. The last reaches each received quarter's ordered box
    // through the box number of its stock lot.
    const Caso casos[] = {
        // every weighing with its record's age band, but 7010013's
        { "SELECT count(*) FILTER (WHERE c.id_idade IS NULL) || ',' || count(*) FILTER (WHERE c.id_idade IS NULL"
          " AND c.id_registro_abate = 7010013) || ',' || count(*) FILTER (WHERE c.id_idade <> r.id_idade)"
          " FROM vanto_pec.carcaca_pesagem c JOIN vanto_pec.registro_abate r"
          " ON r.id_registro_abate = c.id_registro_abate",
            "1,1,0" },
        // every quarter of 7010013 shipped
        { "SELECT bool_and(l.expedido = 1)::text FROM vanto_pcp.quarteio q JOIN vanto_pcp.lote_entrada l"
          " ON l.id_lote_entrada = q.id_lote_entrada WHERE q.id_registro_abate = 7010013",
            "true" },
        // no final habilitation of its own, its half B's standing in
        { "SELECT coalesce(procedencia_final::text, 'null') || ',' || procedencia_final_b FROM"
          " vanto_pec.registro_abate WHERE id_registro_abate = 7010012",
            "null,4001" },
        // an order of two invoices with a shipping list, one without
        { "SELECT string_agg(p.sequencial_pedido || ':' || coalesce(p.sequencial_romaneio::text, '-') || ':'"
          " || vanto_ven.notas_pedido(p.sequencial_pedido), ' ' ORDER BY p.sequencial_pedido)"
          " FROM vanto_ven.pedido p WHERE p.sequencial_pedido BETWEEN 7850000 AND 7859999",
            "7850001:7850001:785001, 785002 7850002:-:785003" },
        // their four received quarters, one of a family of reference 0
        { "SELECT string_agg(q.id_quarteio || ':' || f.referencia_pistagem, ' ' ORDER BY q.id_quarteio)"
          " FROM vanto_pcp.quarteio q JOIN vanto_pcp.lote_entrada lo ON lo.numero_caixa ="
          " (SELECT x.numero_caixa FROM vanto_pcp.lote_entrada x WHERE x.id_lote_entrada = q.id_lote_entrada)"
          " AND lo.id_item_pedido_lote IS NOT NULL"
          " JOIN vanto_ven.produto pr ON pr.sequencial_produto = lo.sequencial_produto"
          " JOIN vanto_pcp.familia_materia_prima fm ON fm.codigo_material = pr.codigo_material"
          " JOIN vanto_pcp.familia f ON f.id_familia = fm.id_familia"
          " WHERE q.id_quarteio BETWEEN 7850000 AND 7859999 AND q.id_registro_abate IS NULL",
            "7850001:1 7850002:3 7850003:1 7850004:0" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(db.adminValue(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << c.consulta;
}

// The planned items that meet a condition against their recount from the
// tables, as text: rows of one side missing from the other; empty when
// they agree.
QString diferencasDoPlano(const testkit::TestDatabase& db, const char* recontagem, const char* condicao)
{
    // The recount at %1 must give five columns in this order. The alias list names them as in
    // dias_planta.totais, so the same condition %2 filters both sides, and items the recount
    // builds outside it are ignored. Rows are compared whole, as their row text; each side's
    // extras are tagged 'plano' or 'tabelas', sorted and joined by newlines, and '' means
    // agreement. Because EXCEPT compares distinct rows, a row planned twice and recounted once
    // still agrees.
    return db.adminValue(
        QStringLiteral("WITH r AS MATERIALIZED (SELECT * FROM (%1) x (data, codigo_empresa, id_linha_producao, item,"
                       " valor) WHERE %2),"
                       " p AS (SELECT data, codigo_empresa, id_linha_producao, item, valor FROM dias_planta.totais"
                       " WHERE %2)"
                       " SELECT coalesce(string_agg(x::text, E'\\n' ORDER BY x::text), '') FROM"
                       " ((SELECT 'plano', * FROM p EXCEPT SELECT 'plano', * FROM r)"
                       "  UNION ALL (SELECT 'tabelas', * FROM r EXCEPT SELECT 'tabelas', * FROM p)) x")
            .arg(QString::fromUtf8(recontagem), QString::fromUtf8(condicao)));
}

// The maturation synthesis's planted lines: each lot's counts per
// habilitation and active chilling chamber recounted from the tables (a
// half 0.5, a whole carcass 1; a half with a pH and a chamber finding
// counted once, under the pH).
TEST(DiasPlanta, SinteseMaturacaoConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    // A company that disqualifies by band gives two rows per record, A and B, worth 0.5 each; any
    // other company gives one 'AB' row worth 1. The join (b.banda = 'AB') =
    // (utiliza_desclassificacao_banda = 0) makes that choice. Band B takes its own final
    // classification and address, falling back to the lot's destination and to A's address. Only
    // rows in an active chamber of type 'C' count. A half with both a pH and a chamber finding
    // adds 0.5 to ABATE and PH only.
    const char* const recontagem = R"SQL(
WITH meia AS (
  SELECT r.data_abate::pg_catalog.date AS dia, r.codigo_empresa, o.id_linha_producao AS linha, l.sequencia AS lote,
         r.id_registro_abate, b.banda,
         CASE b.banda WHEN 'B' THEN coalesce(r.procedencia_classfinal_b, l.id_destino_abate)
              ELSE coalesce(r.procedencia_classfinal, l.id_destino_abate) END AS destino,
         CASE b.banda WHEN 'B' THEN coalesce(r.id_endereco_almoxarifado_b, r.id_endereco_almoxarifado)
              ELSE r.id_endereco_almoxarifado END AS endereco
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.parametros p ON p.codigo_empresa = r.codigo_empresa
    JOIN (VALUES ('A'), ('B'), ('AB')) b (banda) ON (b.banda = 'AB') = (p.utiliza_desclassificacao_banda = 0)
   WHERE o.id_linha_producao IN (7820, 7821)),
conta AS (
  SELECT m.*, d.sigla, c.numero_camara, CASE m.banda WHEN 'AB' THEN 1 ELSE 0.5 END AS unidade,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = m.id_registro_abate
                    AND h.ponto_controle = 'PH' AND h.banda = m.banda) AS ph,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = m.id_registro_abate
                    AND h.ponto_controle = 'CAM' AND h.banda = m.banda) AS cam
    FROM meia m
    JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = m.endereco
    JOIN vanto_mat.camara c ON c.id_camara = e.id_camara AND c.ativo = 1 AND c.tipo_camara = 'C'
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = m.destino)
SELECT dia, codigo_empresa, linha, 'R110_' || lote || '_' || sigla || '_' || numero_camara || '_' || u.item, sum(u.valor)
  FROM conta
  CROSS JOIN LATERAL (VALUES ('ABATE', unidade), ('PH', CASE WHEN ph THEN unidade ELSE 0 END),
                             ('CAMARA', CASE WHEN cam AND NOT ph THEN unidade ELSE 0 END),
                             ('HABILITADOS', CASE WHEN ph OR cam THEN 0 ELSE unidade END)) u (item, valor)
 GROUP BY 1, 2, 3, 4
)SQL";
    // The C++ '\\_' reaches SQL as '\_', so LIKE takes the underscore after R110 literally instead
    // of as any single character.
    EXPECT_EQ(diferencasDoPlano(db, recontagem, "item LIKE 'R110\\_%'"), QString());
    // A fixed count of 16 planned R110 rows, since the comparison above would also pass with both
    // sides empty.
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM dias_planta.totais WHERE item LIKE 'R110\\_%'"), "16");
}

// The exportable summaries' planted lines: each planned count recounted from
// the tables by the suite's rules (a habilitation allows a destination, a
// reason or a disqualified document excludes from it; after maturation the
// opening items and the chamber's opening of the day).
TEST(DiasPlanta, ResumoExportaveisConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH reg AS (
  SELECT r.*, o.id_linha_producao AS linha, l.id_destino_abate AS lote_destino, d.sigla AS lote_sigla,
         d.classificacao_pistagem IS NOT NULL AS lote_classificado, p.utiliza_desclassificacao_banda AS por_banda,
         (SELECT e.id_camara FROM vanto_mat.endereco_almoxarifado e
           WHERE e.id_endereco_almoxarifado = r.id_endereco_almoxarifado) AS camara
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
    JOIN vanto_pec.parametros p ON p.codigo_empresa = r.codigo_empresa
   WHERE o.id_linha_producao IN (7822, 7823)),
destino AS (
  SELECT * FROM vanto_pec.destino_abate WHERE tipo_destino = 'D' AND coalesce(mercado_interno, 0) <> 1),
-- the halves (company 1) or whole carcasses with their habilitation
meia AS (
  SELECT reg.*, b.banda,
         CASE b.banda WHEN 'B' THEN coalesce(reg.procedencia_camara_b, reg.procedencia_camara, reg.lote_destino)
              ELSE coalesce(reg.procedencia_camara, reg.lote_destino) END AS hab,
         CASE WHEN b.banda = 'AB' THEN 1 ELSE 0.5 END AS unidade
    FROM reg JOIN (VALUES ('A'), ('B'), ('AB')) b (banda) ON (b.banda = 'AB') = (reg.por_banda = 0)),
-- what keeps each record or half from each destination
teste AS (
  SELECT m.*, x.id_destino_abate AS destino, x.sigla AS destino_sigla, x.ativo AS destino_ativo, x.ph,
         x.desclassifica_ph, x.tempo_maturacao,
         EXISTS (SELECT 1 FROM vanto_pec.destino_abate_procedencia p
                  WHERE p.id_destino_procedencia = m.hab AND p.id_destino_abate = x.id_destino_abate
                    AND p.permitir = 1) AS permite_meia,
         EXISTS (SELECT 1 FROM vanto_pec.destino_abate_procedencia p
                  WHERE p.id_destino_procedencia = m.lote_destino AND p.id_destino_abate = x.id_destino_abate
                    AND p.permitir = 1) AS permite_lote,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                   JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                  WHERE h.id_registro_abate = m.id_registro_abate AND dm.id_destino_abate = x.id_destino_abate
                    AND dm.desclassifica = 1 AND (h.banda = 'AB' OR m.banda = 'AB' OR h.banda = m.banda))
         OR EXISTS (SELECT 1 FROM vanto_pec.dia di
                      JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = di.motivo_desclassificacao
                     WHERE di.id_dia = m.id_dia AND di.desclassificado = 1 AND dm.desclassifica = 1
                       AND dm.id_destino_abate = x.id_destino_abate) AS excluido_meia,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                   JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                  WHERE h.id_registro_abate = m.id_registro_abate AND dm.id_destino_abate = x.id_destino_abate
                    AND dm.desclassifica = 1)
         OR EXISTS (SELECT 1 FROM vanto_pec.dia di
                      JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = di.motivo_desclassificacao
                     WHERE di.id_dia = m.id_dia AND di.desclassificado = 1 AND dm.desclassifica = 1
                       AND dm.id_destino_abate = x.id_destino_abate) AS excluido,
         EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara_item i
                   JOIN vanto_pec.historico_abertura_camara a USING (id_historico_abertura_camara)
                  WHERE i.id_registro_abate = m.id_registro_abate AND a.maturacao = 1
                    AND i.desclassificado_ph = 0 AND i.resultado_classificacao = 'EX') AS liberado,
         EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara_item i
                   JOIN vanto_pec.historico_abertura_camara a USING (id_historico_abertura_camara)
                  WHERE i.id_registro_abate = m.id_registro_abate AND a.maturacao = 1
                    AND coalesce(i.desclassificado_ph, 0) = 0 AND i.valor_ph > 0) AS maturado_ph,
         x.ph = 1 AND EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara_item i
                               WHERE i.id_registro_abate = m.id_registro_abate AND i.desclassificado_ph = 1)
           AS ph_destino,
         x.ativo = 1 AND x.tempo_maturacao = 1 AND coalesce(m.resultado_classificacao, 'NE') <> 'NE'
         AND EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara a
                      WHERE a.id_camara = m.camara AND a.data_abate = m.data_abate AND a.maturacao = 0) AS curto,
         (SELECT count(*) FROM vanto_pec.historico_abertura_camara_item i
           WHERE i.id_registro_abate = m.id_registro_abate
             AND i.valor_ph BETWEEN x.minimo_ph_maturado AND x.limite_ph_maturado) = 2 AS janela
    FROM meia m CROSS JOIN destino x),
inteira AS (SELECT * FROM teste WHERE banda IN ('A', 'AB')),
por_destino AS (
  SELECT data_abate, codigo_empresa, linha, destino_sigla, destino_ativo, ph, desclassifica_ph,
         count(*) FILTER (WHERE lote_classificado AND permite_lote AND NOT excluido) AS pos_abate,
         count(*) FILTER (WHERE lote_classificado AND permite_lote AND NOT maturado_ph AND NOT excluido
                            AND NOT ph_destino AND NOT curto) AS nao_maturados,
         count(*) FILTER (WHERE lote_classificado AND permite_lote AND liberado AND NOT ph_destino AND NOT curto)
           AS liberados,
         count(*) FILTER (WHERE lote_classificado AND permite_lote AND liberado AND NOT ph_destino AND NOT curto
                            AND (ph <> 1 OR janela)) AS janela
    FROM inteira GROUP BY 1, 2, 3, 4, 5, 6, 7),
motivo AS (
  SELECT reg.data_abate, reg.codigo_empresa, reg.linha, h.motivo_desclassificacao AS sigla,
         count(DISTINCT reg.id_registro_abate) AS animais
    FROM reg JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = reg.id_registro_abate
   WHERE reg.lote_classificado AND reg.resultado_classificacao <> 'EX'
     AND EXISTS (SELECT 1 FROM vanto_pec.destino_abate_motivo dm
                  WHERE dm.id_destino_abate = reg.lote_destino AND dm.motivo_desclassificacao = h.motivo_desclassificacao)
   GROUP BY 1, 2, 3, 4)
SELECT data_abate::pg_catalog.date, codigo_empresa, linha, item, valor FROM (
  SELECT data_abate, codigo_empresa, linha, 'R09V6_ABATIDOS' AS item, count(*)::numeric AS valor FROM reg GROUP BY 1, 2, 3
  UNION ALL SELECT m.data_abate, m.codigo_empresa, m.linha, 'R09V6_HAB_' || d.sigla, sum(m.unidade)
              FROM (SELECT data_abate, codigo_empresa, linha, hab, unidade FROM meia
                    UNION ALL SELECT data_abate, codigo_empresa, linha, coalesce(procedencia_camara_b,
                                     procedencia_camara, lote_destino), 0.5 FROM reg WHERE por_banda = 0
                    UNION ALL SELECT data_abate, codigo_empresa, linha, coalesce(procedencia_camara, lote_destino),
                                     -0.5 FROM reg WHERE por_banda = 0) m
              JOIN vanto_pec.destino_abate d ON d.id_destino_abate = m.hab GROUP BY 1, 2, 3, 4
  UNION ALL SELECT t.data_abate, t.codigo_empresa, t.linha, 'R09V6_DEST_' || t.destino_sigla, sum(t.unidade)
              FROM teste t JOIN vanto_pec.destino_abate h ON h.id_destino_abate = t.hab
             WHERE t.destino_ativo = 1 AND h.ativo = 1 AND h.classificacao_pistagem IS NOT NULL AND t.permite_meia
               AND NOT t.excluido_meia
             GROUP BY 1, 2, 3, 4
  UNION ALL SELECT data_abate, codigo_empresa, linha, p.prefixo || 'ABATIDOS', count(*) FROM reg
             CROSS JOIN (VALUES ('R09_'), ('R12_')) p (prefixo) WHERE linha = 7822 GROUP BY 1, 2, 3, 4
  UNION ALL SELECT data_abate, codigo_empresa, linha, p.prefixo || 'MOTIVO_HAB_' || sigla, animais FROM motivo
             CROSS JOIN (VALUES ('R09_'), ('R12_')) p (prefixo) WHERE linha = 7822
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R09_DEST_' || destino_sigla, pos_abate FROM por_destino
             WHERE linha = 7822
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R09_POS_ABATE', max(pos_abate) FROM por_destino
             WHERE linha = 7822 GROUP BY 1, 2, 3
  UNION ALL SELECT data_abate, codigo_empresa, linha, p.item, count(*) FROM reg
             CROSS JOIN (VALUES ('R09_MERCADO_INTERNO'), ('R12V1_MERCADO_INTERNO')) p (item)
             WHERE linha = 7822 AND lote_classificado AND resultado_classificacao IN ('NE', 'NR')
               AND motivo_desclassificacao <> 'GX' GROUP BY 1, 2, 3, 4
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R09_DUPLICIDADE', count(*) FROM reg
             WHERE linha = 7822 AND lote_classificado
               AND (SELECT count(DISTINCT h.motivo_desclassificacao) FROM vanto_pec.historico_anomalia h
                     WHERE h.id_registro_abate = reg.id_registro_abate) > 1 GROUP BY 1, 2, 3
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R12_MERCADO_INTERNO',
                   count(*) FILTER (WHERE lote_classificado AND resultado_classificacao <> 'NE'
                                      AND lote_destino IN (SELECT id_destino_abate FROM vanto_pec.destino_abate
                                                            WHERE mercado_interno = 1 AND ativo = 1))
              FROM reg WHERE linha = 7822 GROUP BY 1, 2, 3
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R12_NAO_MATURADOS', max(nao_maturados) FROM por_destino
             WHERE linha = 7822 AND destino_ativo = 1 GROUP BY 1, 2, 3
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R12_DESCLASSIFICADOS_PH', count(*) FROM reg
             WHERE linha = 7822 AND EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara_item i
                                             WHERE i.id_registro_abate = reg.id_registro_abate
                                               AND i.desclassificado_ph = 1) GROUP BY 1, 2, 3
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R12_DEST_' || destino_sigla,
                   CASE WHEN ph = 1 THEN liberados ELSE nao_maturados END
              FROM por_destino WHERE linha = 7822 AND destino_ativo = 1 AND ph = desclassifica_ph
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R12_POS_MATURACAO', max(liberados) FROM por_destino
             WHERE linha = 7822 AND destino_ativo = 1 GROUP BY 1, 2, 3
  UNION ALL SELECT data_abate, codigo_empresa, linha, 'R12V1_DEST_' || destino_sigla, janela FROM por_destino
             WHERE linha = 7822 AND destino_ativo = 1
) t
)SQL";
    // the destinations of the plan's own and the one every plant has
    EXPECT_EQ(diferencasDoPlano(
                  db, recontagem, "item ~ '^R(09|12)(_|V)' AND (item !~ '_DEST_' OR item ~ '_(H8CL|H8RU|H8IL|EUA)$')"),
        QString());
}

// The pH maps' line 7620: its planned halves, weights and items recounted
// from the tables (weighed halves under their own lot, once each however
// many openings list them).
TEST(DiasPlanta, MapaPhLinhaPropria)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* recontagem = R"(
        WITH meia AS (
          SELECT DISTINCT h.data_abate::pg_catalog.date AS data_abate, i.id_registro_abate, i.banda
            FROM vanto_pec.historico_abertura_camara h
            JOIN vanto_pec.historico_abertura_camara_item i USING (id_historico_abertura_camara)
           WHERE h.id_linha_producao = 7620),
        pesada AS (
          SELECT m.*, CASE m.banda WHEN 1 THEN c.peso1 ELSE c.peso2 END AS peso
            FROM meia m JOIN vanto_pec.registro_abate r USING (id_registro_abate)
            JOIN vanto_pec.carcaca_pesagem c
              ON c.id_carcaca_pesagem = r.id_carcaca_pesagem AND c.id_lote_abate = r.id_lote_abate),
        contagem AS (
          SELECT data_abate AS data, 'R10T_MEIAS_PESADAS' AS item, count(*)::numeric AS valor
            FROM pesada GROUP BY data_abate
          UNION ALL
          SELECT data_abate, 'R10T_PESO_' || id_registro_abate || '_' || CASE banda WHEN 1 THEN 'A' ELSE 'B' END, peso
            FROM pesada
          UNION ALL
          SELECT h.data_abate::pg_catalog.date, 'R10M_ITENS_' || h.id_historico_abertura_camara, count(*)
            FROM vanto_pec.historico_abertura_camara h
            JOIN vanto_pec.historico_abertura_camara_item i USING (id_historico_abertura_camara)
           WHERE h.id_linha_producao = 7620 GROUP BY 1, 2),
        plano AS (
          SELECT data, item, valor FROM dias_planta.totais
           WHERE id_linha_producao = 7620 AND (item LIKE 'R10T%' OR item LIKE 'R10M%'))
        SELECT coalesce(string_agg(lado || ' ' || item || '=' || valor, E'\n' ORDER BY item, lado), '')
          FROM (SELECT 'plano' lado, * FROM (SELECT * FROM plano EXCEPT SELECT * FROM contagem) a
                UNION ALL SELECT 'tabelas', * FROM (SELECT * FROM contagem EXCEPT SELECT * FROM plano) b) x)";
    EXPECT_EQ(db.adminValue(QString::fromUtf8(recontagem)), QString());
    // Counts all R10-prefixed items of the line, not only the two families recounted above. A
    // fixed 11 also fails when both sides are empty.
    EXPECT_EQ(
        db.adminValue("SELECT count(*) FROM dias_planta.totais WHERE id_linha_producao = 7620 AND item LIKE 'R10%'"),
        "11");
    // one day with openings; company 2 without planning parameters
    EXPECT_EQ(db.adminValue("SELECT string_agg(DISTINCT to_char(data_abate, 'DD/MM'), ',')"
                            " FROM vanto_pec.historico_abertura_camara WHERE id_linha_producao = 7620"),
        "28/02");
    // string_agg runs over every row of the table, so a second company's row would show as '1,2'.
    EXPECT_EQ(db.adminValue("SELECT string_agg(codigo_empresa::text, ',') FROM vanto_pcp.parametros"), "1");
}

// The deboning line's planted pieces, recounted from the weighings of its
// orders: pieces and weight overall and per order.
TEST(DiasPlanta, DesossaPlantadaConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    // Three branches share one column list; the third column only pads the union and is never
    // printed. R13_OP items group the pieces by production table. The texts match only when the
    // plan holds the same items with the same values.
    const QString recontagem = db.adminValue(
        "SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM ("
        " SELECT 'R13_PECAS' item, count(*)::numeric valor, sum(pd.peso) peso FROM vanto_pec.pesagem_desossa pd"
        " JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao"
        " JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp WHERE t.id_linha_producao = 7220"
        " UNION ALL SELECT 'R13_OP_' || t.id_tabela_pcp || '_PECAS', count(*), 0 FROM vanto_pec.pesagem_desossa pd"
        " JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao"
        " JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp WHERE t.id_linha_producao = 7220"
        " GROUP BY t.id_tabela_pcp"
        " UNION ALL SELECT 'R13_PESO', sum(pd.peso), 0 FROM vanto_pec.pesagem_desossa pd"
        " JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao"
        " JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp WHERE t.id_linha_producao = 7220) x");
    const QString plano = db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item)"
                                        " FROM dias_planta.totais WHERE id_linha_producao = 7220"
                                        " AND (item IN ('R13_PECAS', 'R13_PESO') OR item LIKE 'R13\\_OP\\_%\\_PECAS')");
    EXPECT_EQ(plano, recontagem);
    // With no rows, string_agg gives the same result on both sides, so the plan must hold some R13
    // item.
    EXPECT_FALSE(plano.isEmpty());
}

// The early deboning maps' line (7660): its pieces and weight recounted from
// the weighings of its orders, and its two stock lots of one box number,
// the first holding two carcasses' quartering rows.
TEST(DiasPlanta, DesossaAntigaConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const QString recontagem = db.adminValue(
        "SELECT 'R13_CAIXA_PECAS=' || count(*) || ' R13_CAIXA_PESO=' || sum(pd.peso)"
        "  FROM vanto_pec.pesagem_desossa pd"
        "  JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao"
        "  JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp WHERE t.id_linha_producao = 7660");
    // Every item of the line enters, so a third planned item would break the match.
    const QString plano = db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item)"
                                        " FROM dias_planta.totais WHERE id_linha_producao = 7660");
    EXPECT_EQ(plano, recontagem);
    // The LEFT JOIN keeps a stock lot with no quartering rows in the first count. The expected
    // value is two stock lots and two distinct records among their quartering rows.
    EXPECT_EQ(db.adminValue("SELECT count(DISTINCT le.id_lote_entrada) || '/' || count(DISTINCT q.id_registro_abate)"
                            "  FROM vanto_pcp.lote_entrada le"
                            "  LEFT JOIN vanto_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada"
                            " WHERE le.id_linha_producao = 7660 AND le.numero_caixa = 7660001"),
        "2/2");
}

// The deboning traceability's planned totals (line 7220) recounted from the
// tables: pieces and weights per product, the boxes in a chamber on a pallet
// per order, and the own carcasses' weight per producer (the invoice of the
// animal's transit document, else 0).
TEST(DiasPlanta, PistagemDesossaConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* recontagem = R"(
      WITH p AS (
        SELECT pd.*, pr.codigo_produto
          FROM vanto_pec.pesagem_desossa pd
          JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao
          JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
          JOIN vanto_ven.produto pr ON pr.sequencial_produto = pd.sequencial_produto
         WHERE t.id_linha_producao = 7220)
      SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM (
        SELECT 'PD_PRODUTO_' || codigo_produto || '_PECAS' AS item, count(*)::numeric AS valor FROM p GROUP BY 1
        UNION ALL SELECT 'PD_PRODUTO_' || codigo_produto || '_PESO', sum(peso) FROM p GROUP BY 1
        UNION ALL SELECT 'PD_PECUARISTA_PECAS', count(*) FROM p WHERE id_registro_abate IS NOT NULL
        UNION ALL
        SELECT 'PD_PECUARISTA_' || coalesce(e.codigo_entidade, 0) || '_PESO', sum(p.peso)
          FROM p
          JOIN vanto_pec.registro_abate r ON r.id_registro_abate = p.id_registro_abate
          LEFT JOIN vanto_pec.dia d ON d.id_dia = r.id_dia
          LEFT JOIN vanto_pec.gta g ON g.id_gta = d.id_gta
          LEFT JOIN vanto_pec.nota_fiscal_produtor n ON n.id_nota_fiscal_produtor = g.id_nota_fiscal_produtor
          LEFT JOIN vanto_ven.entidade e ON e.id_entidade = n.id_entidade
         GROUP BY 1
        UNION ALL
        SELECT 'PD_CAIXAS_' || i.id_tabela_pcp, count(*)
          FROM vanto_pcp.item_tabela_pcp i
          JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
          JOIN vanto_pcp.lote_entrada le ON le.id_item_tabela_pcp = i.id_item_tabela_pcp
         WHERE t.id_linha_producao = 7220 AND le.id_camara IS NOT NULL AND le.id_pallet IS NOT NULL
         GROUP BY 1) x)";
    const QString plano
        = db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item)"
                        " FROM dias_planta.totais WHERE id_linha_producao = 7220 AND item LIKE 'PD\\_%'");
    EXPECT_EQ(plano, db.adminValue(recontagem));
    // A producer item with a real entity code, so the chain through day, transit document and
    // invoice resolved at least once rather than every weight falling to 0.
    EXPECT_TRUE(plano.contains("PD_PECUARISTA_7221_PESO")) << plano.toStdString();
}

// The older chamber maps' records (line 7720): their planned totals recounted
// from the tables.
TEST(DiasPlanta, CamarasPlantadasConferemComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* recontagem = R"(
      WITH r AS (
        SELECT r.*, l.sequencia AS seq_lote, l.id_destino_abate, t.condenacao, d.classificacao_pistagem,
               ca.codigo_camara AS cam_a, coalesce(cb.codigo_camara, ca.codigo_camara) AS cam_b,
               cp.peso1, cp.peso2,
               EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara h
                        WHERE h.id_camara = ea.id_camara AND h.data_abate = r.data_abate) AS aberta
          FROM vanto_pec.registro_abate r
          JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
          JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
          JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
          JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.id_tipificacao
          JOIN vanto_mat.endereco_almoxarifado ea ON ea.id_endereco_almoxarifado = r.id_endereco_almoxarifado
          JOIN vanto_mat.camara ca ON ca.id_camara = ea.id_camara
          LEFT JOIN vanto_mat.endereco_almoxarifado eb ON eb.id_endereco_almoxarifado = r.id_endereco_almoxarifado_b
          LEFT JOIN vanto_mat.camara cb ON cb.id_camara = eb.id_camara
          LEFT JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem
         WHERE o.id_linha_producao = 7720)
      SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM (
        SELECT item, sum(valor) AS valor FROM (
          SELECT 'R08R_' || CASE WHEN resultado_classificacao = 'EX' THEN 'EX_' ELSE 'NAO_' END || cam_a AS item,
                 1 AS valor FROM r WHERE resultado_classificacao IS NOT NULL AND classificacao_pistagem IS NOT NULL
          UNION ALL
          SELECT 'R08R_' || CASE WHEN resultado_classificacao = 'EX' AND condenacao = 0 THEN 'HAB_' ELSE 'DESC_' END
                 || cam_a, 1 FROM r WHERE resultado_classificacao IS NOT NULL AND classificacao_pistagem IS NOT NULL
          UNION ALL
          SELECT 'R08U_' || CASE WHEN resultado_classificacao = 'NR' THEN 'NAO_RASTREADOS_'
                                 WHEN resultado_classificacao = 'EX' AND condenacao = 0 THEN 'RASTREADOS_'
                                 ELSE 'NAO_EXPORTAVEL_' END || cam_a, 1
            FROM r WHERE resultado_classificacao IS NOT NULL AND aberta
          UNION ALL SELECT 'R08B_MEIAS_' || cam_a, 1 FROM r
          UNION ALL SELECT 'R08B_MEIAS_' || cam_b, 1 FROM r
          UNION ALL SELECT 'R08P_MEIAS_' || seq_lote || '_' || cam_a, 1 FROM r
          UNION ALL SELECT 'R08P_MEIAS_' || seq_lote || '_' || cam_b, 1 FROM r
          UNION ALL SELECT 'R08P_PESO_' || seq_lote || '_' || cam_a, coalesce(peso1, 0) FROM r
          UNION ALL SELECT 'R08P_PESO_' || seq_lote || '_' || cam_b, coalesce(peso2, 0) FROM r) x
         GROUP BY item HAVING sum(valor) <> 0) y)";
    const QString plano = db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item)"
                                        " FROM dias_planta.totais WHERE id_linha_producao = 7720");
    EXPECT_EQ(plano, db.adminValue(QString::fromUtf8(recontagem)));
    // the planted cases: a record without result, an unweighed one, a half B
    // without an address of its own, a chamber never opened, codes 3 and 7
    EXPECT_TRUE(plano.contains("R08R_HAB_3=3")) << plano.toStdString();
    EXPECT_TRUE(plano.contains("R08R_DESC_7=3"));
    // Both halves count in R08B, and a half B without an address counts in A's chamber, so one
    // record there adds 2.
    EXPECT_TRUE(plano.contains("R08B_MEIAS_3=8"));
    // R08U needs a result and an opening of A's chamber on the slaughter day, so no such item may
    // exist for chamber code 79.
    EXPECT_FALSE(plano.contains("R08U_NAO_RASTREADOS_79"));
}

// The final-inspection lots (line 7425, second day) and the hanging-rail
// shipments (lines 7420 and 7421, first day): their planned totals counted
// again from the tables.
TEST(DiasPlanta, InspecaoFinalETendalConferemComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH reg AS (
  SELECT r.*, l.sequencia AS lote_seq, l.id_destino_abate AS destino_lote, o.id_linha_producao AS linha
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE o.id_linha_producao = 7425),
meia AS (
  SELECT reg.*, b.banda,
         CASE b.banda WHEN 'B' THEN coalesce(reg.procedencia_dif_b, reg.destino_lote)
              ELSE coalesce(reg.procedencia_dif, reg.destino_lote) END AS habilitacao
    FROM reg CROSS JOIN (VALUES ('A'), ('B')) b (banda)
   WHERE EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                  WHERE h.id_registro_abate = reg.id_registro_abate AND h.ponto_controle = 'DIF'
                    AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, b.banda))),
codigo AS (
  SELECT coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
    FROM meia JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = meia.id_registro_abate
         AND h.ponto_controle = 'DIF' AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, meia.banda)
    LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao),
caixa AS (
  SELECT p.sequencial_pedido, p.codigo_empresa, lo.numero_caixa, ipl.peso, r.id_registro_abate,
         CASE WHEN pl.descricao LIKE '%TR CAP%' AND lo.numero_caixa % 10 IN (1, 2) THEN 0.5 ELSE 1 END AS pecas
    FROM vanto_ven.pedido p
    JOIN vanto_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido
    JOIN vanto_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido
    JOIN vanto_ven.produto pl ON pl.sequencial_produto = ipl.sequencial_produto
    JOIN vanto_pcp.lote_entrada lo ON lo.id_item_pedido_lote = ipl.id_item_pedido_lote
    LEFT JOIN vanto_pcp.lote_entrada loq ON loq.numero_caixa = lo.numero_caixa
         AND loq.id_lote_entrada <> lo.id_lote_entrada
    LEFT JOIN vanto_pcp.quarteio q ON q.id_lote_entrada = loq.id_lote_entrada
    LEFT JOIN vanto_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
   WHERE p.sequencial_romaneio IN (7840001, 7840002))
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT 'R04_LOTE_' || id_lote_abate AS item, count(*) AS valor FROM meia GROUP BY 1
  UNION ALL SELECT 'R04_TOTAL', count(*) FROM meia
  UNION ALL SELECT 'R04_HAB_' || d.sigla, count(*) FROM meia JOIN vanto_pec.destino_abate d
                   ON d.id_destino_abate = meia.habilitacao GROUP BY 1
  UNION ALL SELECT 'R04_MOT_' || codigo, count(*) FROM codigo GROUP BY 1
  UNION ALL SELECT 'RHR_ENTRADAS_' || g.id_registro_abate, count(*) FROM vanto_pec.historico_anomalia_log g
             JOIN reg ON reg.id_registro_abate = g.id_registro_abate GROUP BY 1
  UNION ALL SELECT 'RSTV2_PEDIDO_' || sequencial_pedido || '_PECAS', sum(pecas) FROM caixa GROUP BY 1
  UNION ALL SELECT 'RSTV2_PEDIDO_' || sequencial_pedido || '_PESO', sum(peso) FROM caixa GROUP BY 1
  UNION ALL SELECT 'RSTV2_TOTAL_PECAS/' || codigo_empresa, sum(pecas) FROM caixa GROUP BY 1
  UNION ALL SELECT 'RSTV2_TOTAL_PESO/' || codigo_empresa, sum(peso) FROM caixa GROUP BY 1
  UNION ALL SELECT 'RST_PEDIDO_' || sequencial_pedido || '_PECAS', sum(pecas) FROM caixa
             WHERE id_registro_abate IS NOT NULL GROUP BY 1
  UNION ALL SELECT 'RST_PEDIDO_' || sequencial_pedido || '_PESO', sum(peso) FROM caixa
             WHERE id_registro_abate IS NOT NULL GROUP BY 1
  UNION ALL SELECT 'RST_TOTAL_PECAS/' || codigo_empresa, sum(pecas) FROM caixa WHERE id_registro_abate IS NOT NULL
             GROUP BY 1
  UNION ALL SELECT 'RST_TOTAL_PESO/' || codigo_empresa, sum(peso) FROM caixa WHERE id_registro_abate IS NOT NULL
             GROUP BY 1
  UNION ALL SELECT 'RST_LINHAS_' || sequencial_pedido,
                   count(DISTINCT CASE WHEN pecas = 0.5 AND numero_caixa % 10 = 2 THEN numero_caixa - 1
                                       ELSE numero_caixa END)
              FROM caixa WHERE id_registro_abate IS NOT NULL GROUP BY sequencial_pedido) t
)SQL";
    // The plan adds '/company' to every item matching RST%TOTAL%, the RSTV2 totals included, to
    // match the recount's names. R210 items are left to other tests. trim_scale on both sides
    // makes 1.50 and 1.5 print alike.
    const char* const plano = R"SQL(
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT CASE WHEN item LIKE 'RST%TOTAL%' THEN item || '/' || codigo_empresa ELSE item END AS item, valor
    FROM dias_planta.totais WHERE id_linha_producao IN (7420, 7421, 7425) AND item NOT LIKE 'R210%') t
)SQL";
    // Reused by the checks below, which split on spaces so each expected string must match a whole
    // item.
    const QString contado = db.adminValue(QString::fromUtf8(recontagem));
    // A TR CAP box whose number ends in 1 or 2 counts as 0.5 pieces. RST_LINHAS maps the half
    // ending in 2 to the number one below, so the boxes ending 1 and 2 of a pair make one line.
    // Two such halves give 1 piece and 1 line.
    EXPECT_EQ(contado, db.adminValue(QString::fromUtf8(plano)));
    // every kind planted is there
    for (const char* item : { "R04_LOTE_7840001=2", "R04_HAB_CHN=1", "RHR_ENTRADAS_7840003=3", "RST_LINHAS_7840001=4",
             "RSTV2_PEDIDO_7840002_PECAS=1.5" })
        EXPECT_TRUE(contado.split(' ').contains(QString::fromLatin1(item))) << item << " in " << contado.toStdString();
}

// The figures planned for the pH drop map (line 7320), the quarters'
// availability (7321) and the production synthesis (7322), counted again
// from the tables.
const char* const kRecontagemPlantados = R"SQL(
WITH meia AS (
  SELECT h.data_abate::pg_catalog.date AS dia, c.numero_camara,
         dense_rank() OVER (PARTITION BY h.data_abate, h.id_camara ORDER BY h.data_fechamento_camara) AS ordem,
         d.sigla, da.mercado_interno,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a WHERE a.id_registro_abate = i.id_registro_abate
                    AND a.motivo_desclassificacao = 'PH') AS ph,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a WHERE a.id_registro_abate = i.id_registro_abate
                    AND a.motivo_desclassificacao = 'MAT-NC') AS mat
    FROM vanto_pec.historico_abertura_camara h
    JOIN vanto_mat.camara c ON c.id_camara = h.id_camara
    JOIN vanto_pec.historico_abertura_camara_item i ON i.id_historico_abertura_camara = h.id_historico_abertura_camara
    JOIN vanto_pec.registro_abate r ON r.id_registro_abate = i.id_registro_abate
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.destino_abate d
      ON d.id_destino_abate = coalesce(CASE i.banda WHEN 1 THEN r.procedencia_ph ELSE r.procedencia_ph_b END,
                                       r.procedencia_classfinal, l.id_destino_abate)
    -- the habilitation at slaughter: the half's pH one, else its lot's
    JOIN vanto_pec.destino_abate da
      ON da.id_destino_abate = coalesce(CASE i.banda WHEN 1 THEN r.procedencia_ph ELSE r.procedencia_ph_b END,
                                        l.id_destino_abate)
   WHERE h.id_linha_producao = 7320),
quarto AS (
  SELECT r.data_abate::pg_catalog.date AS dia, c.numero_camara, l.sequencia AS lote, r.id_registro_abate,
         coalesce(q.banda, 1) AS meia, q.tipo_peca, le.quantidade
    FROM vanto_pcp.quarteio q
    JOIN vanto_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
    JOIN vanto_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_mat.endereco_almoxarifado e
      ON e.id_endereco_almoxarifado = CASE WHEN q.banda = 2 THEN r.id_endereco_almoxarifado_b
                                           ELSE r.id_endereco_almoxarifado END
    JOIN vanto_mat.camara c ON c.id_camara = e.id_camara
   WHERE o.id_linha_producao = 7321 AND q.data_estorno IS NULL
     AND (le.data_movimentacao_saida IS NULL OR le.data_movimentacao_saida >= r.data_abate + 2)),
caixa AS (
  SELECT le.data_producao::pg_catalog.date AS dia, le.id_tabela_pcp AS op, coalesce(d.sigla, 'MI') AS sigla,
         le.quantidade, le.peso
    FROM vanto_pcp.lote_entrada le
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp
    LEFT JOIN vanto_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate
   WHERE le.id_linha_producao = 7322 AND le.especie_movimento = 'PRD')
SELECT * FROM (
  SELECT dia, 1 AS codigo_empresa, 7320 AS linha, 'R211_' || numero_camara || '_' || ordem || '_' || x.item AS item,
         sum(x.valor) AS valor
    FROM meia CROSS JOIN LATERAL (VALUES ('HABILITADOS', 1), ('PH', (ph AND NOT mat)::int),
                                         ('MATURACAO', (mat AND NOT ph)::int),
                                         ('MI', (mercado_interno = 1)::int)) x (item, valor)
   GROUP BY 1, 2, 3, 4
  UNION ALL
  SELECT dia, 1, 7320, 'R211_' || numero_camara || '_HAB_' || sigla, count(*)
    FROM meia GROUP BY 1, 2, 3, 4
  UNION ALL
  SELECT dia, 1, 7321, 'R120_' || numero_camara || '_' || lote || '_' || x.item, sum(x.valor)
    FROM quarto CROSS JOIN LATERAL (VALUES ('TRASEIRO', CASE WHEN tipo_peca = 1 THEN quantidade ELSE 0 END),
                                           ('PA', CASE WHEN tipo_peca = 2 THEN quantidade ELSE 0 END),
                                           ('DIANTEIRO', CASE WHEN tipo_peca = 3 THEN quantidade ELSE 0 END)) x (item, valor)
   GROUP BY 1, 2, 3, 4
  UNION ALL
  SELECT dia, 1, 7321, 'R120_' || numero_camara || '_' || lote || '_LINHAS', count(DISTINCT (id_registro_abate, meia))
    FROM quarto GROUP BY 1, 2, 3, 4
  UNION ALL
  SELECT dia, 1, 7322, x.item || '_' || m.medida, sum(m.valor)
    FROM caixa
   CROSS JOIN LATERAL (VALUES ('R15_OP_' || op || '_' || sigla), ('R15_TOTAL')) x (item)
   CROSS JOIN LATERAL (VALUES ('PECAS', quantidade), ('CAIXAS', 1), ('PESO', peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4
) t WHERE valor <> 0
)SQL";

TEST(DiasPlanta, PlantadosDosRelatoriosDeCamaraEMiudos)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const QString recontagem = QString::fromUtf8(kRecontagemPlantados);
    // The plan rows of the three lines, minus the R15_ENT and R210 items, which this recount does
    // not build.
    const QString plano = QStringLiteral("SELECT data, codigo_empresa, id_linha_producao, item, valor"
                                         " FROM dias_planta.totais WHERE id_linha_producao IN (7320, 7321, 7322)"
                                         " AND item NOT LIKE 'R15\\_ENT%' AND item NOT LIKE 'R210%'");
    EXPECT_EQ(db.adminValue("SELECT coalesce(string_agg(lado || ' ' || item || '=' || valor, E'\\n' ORDER BY item),"
                            " '') FROM (SELECT 'plano' lado, * FROM ("
                  + plano + " EXCEPT SELECT * FROM (" + recontagem + ") r) a UNION ALL SELECT 'tabelas', * FROM"
                  + " (SELECT * FROM (" + recontagem + ") r EXCEPT " + plano
                  + ") b) x (lado, data, codigo_empresa, linha, item, valor)"),
        QString());
    // the planted cases: "PH" with "MAT-NC" once, seven habilitations on
    // the second day, the quarters leaving in the base date's last second
    EXPECT_EQ(db.adminValue("SELECT count(DISTINCT regexp_replace(item, '^.*_HAB_', '')) FROM dias_planta.totais"
                            " WHERE id_linha_producao = 7320 AND item LIKE 'R211\\_%\\_HAB\\_%'"
                            " AND data = '2026-02-28'"),
        "7");
    // The half second matters: rounding 23:59:59.500 to whole seconds would give midnight of the
    // next day and cross the day bound the quarto filter compares with.
    EXPECT_EQ(db.adminValue("SELECT to_char(data_movimentacao_saida, 'HH24:MI:SS.MS') FROM vanto_pcp.lote_entrada"
                            " WHERE id_lote_entrada = 7831202"),
        "23:59:59.500");
}

// The traced stock check's planted line (7970): per habilitation of the
// record's lot, the quarters with a stock lot of the records that have
// exactly four of them (R16) or four and more (R16PA), each in one state
// (sold when its box has an order link, else deboned when a deboning
// weighing of its record and stock lot exists, however many, else in
// stock), recounted from the tables.
TEST(DiasPlanta, ConferenciaEstoqueConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH q AS (
  SELECT r.data_abate::pg_catalog.date AS dia, r.codigo_empresa, o.id_linha_producao AS linha,
         l.id_destino_abate AS destino, q.peso, count(*) OVER (PARTITION BY q.id_registro_abate) AS quartos,
         CASE WHEN le.id_item_pedido_lote IS NOT NULL THEN 'VENDIDO'
              WHEN EXISTS (SELECT 1 FROM vanto_pec.pesagem_desossa p
                            WHERE p.id_registro_abate = q.id_registro_abate AND p.id_lote_entrada = q.id_lote_entrada)
              THEN 'DESOSSADO' ELSE 'ESTOQUE' END AS situacao
    FROM vanto_pcp.quarteio q
    JOIN vanto_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
    JOIN vanto_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE o.id_linha_producao = 7970)
SELECT dia, codigo_empresa, linha, g.prefixo || '_' || destino || '_' || m.medida, sum(m.valor)
  FROM q
 CROSS JOIN LATERAL (VALUES ('R16', quartos = 4), ('R16PA', quartos >= 4)) g (prefixo, conta)
 CROSS JOIN LATERAL (VALUES ('PECAS', 1::numeric), ('PESO', peso), (situacao || '_PECAS', 1),
                            (situacao || '_PESO', peso)) m (medida, valor)
 WHERE g.conta
 GROUP BY 1, 2, 3, 4
)SQL";
    // LIKE 'R16%' takes the R16PA items too. In the check below, COLLATE "C" sorts by byte, so
    // R16PA_ precedes R16_ ('P' before '_') on any database locale. The C++ '\\d' reaches the
    // regular expression as \d.
    EXPECT_EQ(diferencasDoPlano(db, recontagem, "item LIKE 'R16%'"), QString());
    // both habilitations, with and without "Incluir PA"; the quarter sold
    // and deboned sold, the one deboned twice once
    EXPECT_EQ(
        db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item COLLATE \"C\") FROM dias_planta.totais"
                      " WHERE item ~ '^R16(PA)?_40\\d\\d_(PECAS|VENDIDO_PECAS|DESOSSADO_PECAS)$'"),
        "R16PA_4001_DESOSSADO_PECAS=2 R16PA_4001_PECAS=21 R16PA_4001_VENDIDO_PECAS=3 R16PA_4003_PECAS=10"
        " R16PA_4003_VENDIDO_PECAS=1 R16_4001_DESOSSADO_PECAS=2 R16_4001_PECAS=16 R16_4001_VENDIDO_PECAS=2"
        " R16_4003_PECAS=4 R16_4003_VENDIDO_PECAS=1");
}

} // namespace

// The physical stock's boxes (product lines 7960 and 7961): their planned
// stock recounted from the stock lots, products and orders.
TEST(DiasPlanta, EstoqueFisicoConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    // Takes company 1's PRD stock lots that are not shipped, cancelled or blocked. Each is counted
    // under four keys: all; its product line; line and destination country (0 without a sales
    // order or a country); and that plus the product. Every key takes three measures: CX counts
    // the box, PC its quantity and KG its weight, a missing weight counting 0. A box without
    // weight adds 1 to CX and 0 to KG.
    const char* recontagem = R"(
      SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM (
        SELECT k.chave || '_' || m.medida AS item,
               sum(CASE m.medida WHEN 'CX' THEN 1 WHEN 'PC' THEN le.quantidade ELSE coalesce(le.peso, 0) END) AS valor
          FROM vanto_pcp.lote_entrada le
          JOIN vanto_ven.produto p ON p.sequencial_produto = le.sequencial_produto
          JOIN vanto_ven.linha l ON l.sequencial_linha = p.sequencial_linha
          LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = le.id_ordem_venda
          CROSS JOIN LATERAL (VALUES ('R200'), ('R200_L' || l.codigo_linha),
                                     ('R200_L' || l.codigo_linha || '_P' || coalesce(o.pais_destino, 0)),
                                     ('R200_L' || l.codigo_linha || '_P' || coalesce(o.pais_destino, 0)
                                      || '_' || p.codigo_produto)) k (chave)
          CROSS JOIN (VALUES ('CX'), ('PC'), ('KG')) m (medida)
         WHERE le.codigo_empresa = 1 AND le.especie_movimento = 'PRD'
           AND le.expedido = 0 AND le.cancelado = 0 AND le.bloqueado = 0
         GROUP BY 1) x)";
    const QString plano = db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item)"
                                        " FROM dias_planta.totais WHERE id_linha_producao = 7960"
                                        " AND item LIKE 'R200%'");
    // The trailing space in the check below keeps CX=4 from matching the start of a longer value
    // such as CX=40.
    EXPECT_EQ(plano, db.adminValue(recontagem));
    // the weightless box counts as a box, not as weight
    EXPECT_TRUE(plano.contains("R200_L7960_P7960_7960_CX=4 ")) << plano.toStdString();
}

// The expedition reports' planted rows (line 7950): R209's totals per
// order, inspection number and product recounted from company 1's shipped
// boxes of orders with a shipping list (each box once, whatever its
// invoices), and R213's boxes per code of the offal table.
TEST(DiasPlanta, ExpedicaoPorPedidoConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    // caixa holds company 1's orders with a shipping list, one row per stock lot linked to an
    // order item. Invoices are not joined, so a box is not repeated per invoice. The inspection
    // number is the stock lot's, else the company's. Gross weight is the total tare plus the real
    // standard weight, else plus the net. Each box enters four keys: per product (code padded to
    // 10 digits), per inspection number, per order and overall. Every key carries volume, net and
    // gross per billing day.
    const char* recontagem = R"(
      WITH caixa AS (
        SELECT p.data_faturamento::date AS dia, p.sequencial_pedido AS pedido, nvl(le.codigo_sif, e.sif) AS sif,
               pr.codigo_produto, le.quantidade AS vol, le.peso AS liq,
               le.tara_total + nvl(le.peso_padrao_real, le.peso) AS bru
          FROM vanto_ven.pedido p
          JOIN vanto_fis.empresa e ON e.codigo_empresa = p.codigo_empresa
          JOIN vanto_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido
          JOIN vanto_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto
          JOIN vanto_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido
          JOIN vanto_pcp.lote_entrada le ON le.id_item_pedido_lote = ipl.id_item_pedido_lote
         WHERE p.codigo_empresa = 1 AND p.sequencial_romaneio IS NOT NULL),
      chave AS (
        SELECT 'R209_PRODUTO_' || pedido || '_' || sif || '_' || lpad(codigo_produto::text, 10, '0') AS k, *
          FROM caixa
        UNION ALL SELECT 'R209_SIF_' || pedido || '_' || sif, * FROM caixa
        UNION ALL SELECT 'R209_PEDIDO_' || pedido, * FROM caixa
        UNION ALL SELECT 'R209_GERAL', * FROM caixa)
      SELECT string_agg(item || '=' || trim_scale(valor), ' ' ORDER BY dia, item) FROM (
        SELECT dia, k || '_VOL' AS item, sum(vol) AS valor FROM chave GROUP BY dia, k
        UNION ALL SELECT dia, k || '_LIQ', sum(liq) FROM chave GROUP BY dia, k
        UNION ALL SELECT dia, k || '_BRU', sum(bru) FROM chave GROUP BY dia, k) x)";
    // Same format and order as the recount (by day, then item), with trim_scale on both sides.
    const QString plano = db.adminValue("SELECT string_agg(item || '=' || trim_scale(valor), ' ' ORDER BY data, item)"
                                        " FROM dias_planta.totais WHERE id_linha_producao = 7950"
                                        " AND item LIKE 'R209\\_%'");
    EXPECT_EQ(plano, db.adminValue(QString::fromUtf8(recontagem)));
    // the two-invoice order counted once; the order without a shipping list
    // left out
    EXPECT_TRUE(plano.contains("R209_PEDIDO_7940001_VOL=3")) << plano.toStdString();
    EXPECT_FALSE(plano.contains("R209_PEDIDO_7940003"));

    // R213 for production table 7940001: T5 counts every stock lot per item code, T6 only those
    // with an order link.
    const char* codigos = R"(
      SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM (
        SELECT 'R213_T5_' || i.pistagem || '_VOL' AS item, count(*)::numeric AS valor
          FROM vanto_pcp.lote_entrada le JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp
         WHERE i.id_tabela_pcp = 7940001 GROUP BY i.pistagem
        UNION ALL
        SELECT 'R213_T6_' || i.pistagem || '_VOL', count(*)
          FROM vanto_pcp.lote_entrada le JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp
         WHERE i.id_tabela_pcp = 7940001 AND le.id_item_pedido_lote IS NOT NULL GROUP BY i.pistagem) x)";
    // The plan side takes only the R213_T5_ and R213_T6_ volumes.
    EXPECT_EQ(db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM dias_planta.totais"
                            " WHERE id_linha_producao = 7950 AND item ~ '^R213_T[56]_.*_VOL$'"),
        db.adminValue(QString::fromUtf8(codigos)));
}

// The older schedules' and their companions' line 7930: its planned totals
// recounted from the tables (a class planned with 0 has no lot there).
TEST(DiasPlanta, EscalaEDocumentacaoLinhaPropriaConferemComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* recontagem = R"(
        WITH lote AS (
          SELECT l.*, o.codigo_empresa FROM vanto_pec.lote_abate l
            JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
           WHERE o.id_linha_producao = 7930),
        alocado AS (
          SELECT l.data, d.classificacao_pistagem AS classe, c.quantidade
            FROM lote l JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
            JOIN vanto_pec.lote_abate_curral c ON c.id_lote_abate = l.id_lote_abate
           WHERE d.classificacao_pistagem IS NOT NULL),
        contagem AS (
          SELECT data, 'R02A_ANIMAIS' AS item, sum(quantidade) AS valor FROM alocado GROUP BY 1
          UNION ALL SELECT data, 'R02A_CLASSE_' || classe, sum(quantidade) FROM alocado GROUP BY 1, 2
          UNION ALL SELECT l.data, 'R100_' || CASE e.sexo WHEN 'M' THEN 'MACHOS' ELSE 'FEMEAS' END, sum(i.quantidade)
                      FROM (SELECT DISTINCT data, id_ordem_compra_gado FROM lote) l
                      JOIN vanto_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = l.id_ordem_compra_gado
                      JOIN vanto_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado GROUP BY 1, 2
          UNION ALL SELECT l.data, 'R208_' || CASE WHEN e.sexo = 'F' AND upper(e.descricao) LIKE '%NOVILHA%' THEN 'NOVILHA'
                                                   WHEN e.sexo = 'F' THEN 'VACA'
                                                   WHEN upper(e.descricao) LIKE '%INTEIRO%' THEN 'TOURO'
                                                   ELSE 'NOVILHO' END, count(*)
                      FROM lote l JOIN vanto_pec.carcaca_pesagem p ON p.id_lote_abate = l.id_lote_abate
                      JOIN vanto_pec.especie_gado e ON e.id_especie_gado = p.id_especie_gado GROUP BY 1, 2
          UNION ALL SELECT l.data, CASE WHEN a.documentacao_aceita = 1 THEN 'R24_ACEITAS' ELSE 'R24_RECUSADAS' END,
                           count(*)
                      FROM (SELECT DISTINCT data, id_ordem_compra_gado FROM lote) l
                      JOIN vanto_pec.recebimento_gado r ON r.id_ordem_compra_gado = l.id_ordem_compra_gado
                      JOIN vanto_pec.recebimento_gado_assinatura a ON a.id_recebimento_gado = r.id_recebimento_gado
                     GROUP BY 1, 2
          UNION ALL SELECT l.data, 'REGISTRO_DIA_NAO_USADO', count(DISTINCT d.id_dia)
                      FROM lote l
                      JOIN vanto_pec.lote_abate_curral c ON c.id_lote_abate = l.id_lote_abate
                      JOIN vanto_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado
                      JOIN vanto_pec.gta g ON g.id_gta = i.id_gta
                      JOIN vanto_pec.dia d ON d.id_gta = g.id_gta
                     WHERE EXISTS (SELECT 1 FROM vanto_pec.registro_abate x WHERE x.id_lote_abate = l.id_lote_abate)
                       AND NOT EXISTS (SELECT 1 FROM vanto_pec.registro_abate x
                                        WHERE x.id_dia = d.id_dia AND x.codigo_empresa = l.codigo_empresa)
                     GROUP BY 1
          UNION ALL SELECT l.data, 'R210_CABECAS', count(*)
                      FROM lote l JOIN vanto_pec.registro_abate r ON r.id_lote_abate = l.id_lote_abate GROUP BY 1),
        plano AS (
          SELECT data, item, valor FROM dias_planta.totais WHERE id_linha_producao = 7930 AND valor <> 0)
        SELECT coalesce(string_agg(lado || ' ' || item || '=' || valor, E'\n' ORDER BY item, lado), '')
          FROM (SELECT 'plano' lado, * FROM (SELECT * FROM plano EXCEPT SELECT * FROM contagem) a
                UNION ALL SELECT 'tabelas', * FROM (SELECT * FROM contagem EXCEPT SELECT * FROM plano) b) x)";
    // R208 sorts the lots' weighings by species: females with NOVILHA in the description, other
    // females, INTEIRO, the rest. R24 counts signatures by whether the documentation was accepted.
    // REGISTRO_DIA_NAO_USADO counts distinct days of the allocated lots' transit documents with no
    // slaughter record of the lot's company. It does so only for lots that have records.
    EXPECT_EQ(db.adminValue(QString::fromUtf8(recontagem)), QString());
    // All of the line's rows, the zero one included, which the comparison above leaves out.
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM dias_planta.totais WHERE id_linha_producao = 7930"), "14");
    // the class planned with 0: a 'P' destination with that class and no lot of the line
    EXPECT_EQ(db.adminValue("SELECT string_agg(t.item, ',') FROM dias_planta.totais t"
                            " WHERE t.id_linha_producao = 7930 AND t.valor = 0 AND EXISTS (SELECT 1"
                            " FROM vanto_pec.destino_abate d WHERE d.tipo_destino = 'P'"
                            " AND 'R02A_CLASSE_' || d.classificacao_pistagem = t.item AND NOT EXISTS (SELECT 1"
                            " FROM vanto_pec.lote_abate l WHERE l.id_destino_abate = d.id_destino_abate"
                            " AND l.id_lote_abate BETWEEN 7920000 AND 7929999))"),
        "R02A_CLASSE_J2V");
}

namespace {

TEST(DiasPlanta, LinhaDaCalhaConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH reg AS (
  SELECT r.*, l.id_destino_abate AS destino_lote, i.classificacao_medula AS medula, d.sigla AS sigla_lote
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.idade i ON i.id_idade = r.id_idade
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
   WHERE o.id_linha_producao = 7920),
mot AS (
  SELECT DISTINCT reg.id_registro_abate, h.motivo_desclassificacao AS sigla
    FROM reg JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = reg.id_registro_abate
    JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao AND m.visib_calha = 1
    JOIN vanto_pec.destino_abate_motivo dm ON dm.id_destino_abate = reg.destino_lote
         AND dm.motivo_desclassificacao = h.motivo_desclassificacao AND dm.desclassifica = 1),
mot_dia AS (
  SELECT reg.id_registro_abate, d.motivo_desclassificacao AS sigla
    FROM reg JOIN vanto_pec.dia d ON d.id_dia = reg.id_dia AND d.desclassificado = 1
    JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = d.motivo_desclassificacao AND m.visib_calha = 1
         AND m.visibilidade IN ('P', 'A')
    JOIN vanto_pec.destino_abate_motivo dm ON dm.id_destino_abate = reg.destino_lote
         AND dm.motivo_desclassificacao = d.motivo_desclassificacao AND dm.desclassifica = 1
   WHERE NOT EXISTS (SELECT 1 FROM mot WHERE mot.id_registro_abate = reg.id_registro_abate)),
pesada AS (
  SELECT reg.*, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) AS peso,
         (SELECT sigla FROM vanto_pec.destino_abate x
           WHERE x.id_destino_abate = coalesce(reg.procedencia_classfinal, reg.destino_lote)) AS habilitacao
    FROM reg JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = reg.id_carcaca_pesagem
   WHERE cp.id_qualidade_carcaca IS NOT NULL AND cp.id_tipificacao_carcaca IS NOT NULL
     AND cp.id_especie_gado IS NOT NULL),
leitura AS (
  SELECT rc.*
    FROM vanto_pec.registro_curral rc
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = rc.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE o.id_linha_producao = 7920),
nao_lido AS (
  SELECT lc.id_lote_abate, d.id_dia
    FROM vanto_pec.lote_abate_curral lc
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = lc.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.item_recebimento_gado ir ON ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
    JOIN vanto_pec.dia d ON d.id_gta = ir.id_gta
   WHERE o.id_linha_producao = 7920
     AND NOT EXISTS (SELECT 1 FROM vanto_pec.registro_curral x WHERE x.id_dia = d.id_dia)),
mot_curral AS (
  SELECT h.id_registro_curral, h.motivo_desclassificacao AS sigla
    FROM leitura JOIN vanto_pec.historico_anomalia_curral h ON h.id_registro_curral = leitura.id_registro_curral
  UNION
  SELECT leitura.id_registro_curral, d.motivo_desclassificacao
    FROM leitura JOIN vanto_pec.dia d ON d.id_dia = leitura.id_dia AND d.desclassificado = 1),
idade AS (
  SELECT reg.*,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = reg.id_registro_abate
                    AND h.motivo_desclassificacao = 'I#D.I.A.') AS nao_conforme,
         reg.id_idade_ponto1 IS NOT NULL AND reg.id_idade_ponto1 <> reg.id_idade AS alterada
    FROM reg)
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT 'R03A_CONFORME' AS item, count(*) AS valor FROM reg WHERE coalesce(resultado_classificacao, '') <> 'NE'
  UNION ALL SELECT 'R03A_NAO_CONFORME', count(*) FROM reg WHERE resultado_classificacao = 'NE'
  UNION ALL SELECT 'R03A_MOT_' || m.codigo, count(*) FROM (SELECT * FROM mot UNION ALL SELECT * FROM mot_dia) x
              JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = x.sigla GROUP BY 1
  UNION ALL SELECT 'R21_APTA', count(*) FROM reg WHERE medula = 'A'
  UNION ALL SELECT 'R21_INAPTA', count(*) FROM reg WHERE medula = 'I'
  UNION ALL SELECT 'R21_TODAS', count(*) FROM reg WHERE medula IN ('A', 'I')
  UNION ALL SELECT 'R03C_' || sigla_lote || '_ABATIDO', count(*) FROM reg GROUP BY 1
  UNION ALL SELECT 'R03C_' || sigla_lote || '_CONFORME', count(*) FROM reg
             WHERE coalesce(resultado_classificacao, '') <> 'NE' GROUP BY 1
  UNION ALL SELECT 'R03C_' || sigla_lote || '_NAO_CONFORME', count(*) FROM reg
             WHERE resultado_classificacao = 'NE' GROUP BY 1
  UNION ALL SELECT 'R214_PESADAS', count(*) FROM pesada
  UNION ALL SELECT 'R214_PESO', sum(peso) FROM pesada
  UNION ALL SELECT 'R214_PESADAS_UE', count(*) FROM pesada WHERE habilitacao = 'UE'
  UNION ALL SELECT 'R214_PESO_UE', sum(peso) FROM pesada WHERE habilitacao = 'UE'
  UNION ALL SELECT 'R03CURRAL_RECEBIDO', count(*) FROM leitura
  UNION ALL SELECT 'R03CURRAL_CONFORME', count(*) FROM leitura WHERE coalesce(resultado_classificacao, '') <> 'NC'
  UNION ALL SELECT 'R03CURRAL_NAO_CONFORME', count(*) FROM leitura WHERE resultado_classificacao = 'NC'
  UNION ALL SELECT 'R03CURRAL_NAO_LIDOS_' || id_lote_abate, count(*) FROM nao_lido GROUP BY 1
  UNION ALL SELECT 'R03CURRAL_MOT_' || m.codigo, count(*) FROM mot_curral x
              JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = x.sigla GROUP BY 1
  UNION ALL SELECT 'R23_NAO_CONFORME', count(*) FROM idade WHERE nao_conforme
  UNION ALL SELECT 'R23_ALTERADAS', count(*) FROM idade WHERE alterada
  UNION ALL SELECT 'R23_ALTERADAS_NAO_CONFORME', count(*) FROM idade WHERE alterada AND nao_conforme) t
)SQL";
    // leitura holds the line's pen readings. nao_lido counts, per lot, the allocation rows whose
    // transit-document day has no reading at all. mot_curral joins reading findings with the day's
    // reason through UNION, which drops duplicates. R03A and R03C count only 'NE' as not
    // conforming, a missing result counting as conforming; R03CURRAL does the same with 'NC'. R23
    // counts the I#D.I.A. finding and an age at point 1 that is set and differs.
    const QString contado = db.adminValue(QString::fromUtf8(recontagem));
    // The plan side skips the R210 items, and trim_scale on both sides prints the values alike.
    EXPECT_EQ(contado,
        db.adminValue(QStringLiteral("SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' '"
                                     " ORDER BY item) FROM dias_planta.totais WHERE id_linha_producao = 7920"
                                     " AND item NOT LIKE 'R210%'")));
    // every case planted is there: the 'NE' without reasons counted, the
    // lot never read with its two documents, the weighing missing a weight
    for (const char* item : { "R03A_NAO_CONFORME=3", "R03CURRAL_NAO_LIDOS_7910002=2", "R214_PESO=951", "R21_TODAS=5" })
        EXPECT_TRUE(contado.split(' ').contains(QString::fromLatin1(item))) << item << " in " << contado.toStdString();
}

} // namespace

namespace {

// The analytic, synthesis and final-inspection entries' lots (lines 7940
// and 7941, second day): their planned totals counted again from the tables.
TEST(DiasPlanta, SinteseOcorrenciaConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH reg AS (
  SELECT r.*, l.sequencia AS lote_seq, l.numero_lote, l.id_destino_abate AS destino_lote, o.id_linha_producao AS linha
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE o.id_linha_producao IN (7940, 7941)),
meia AS (
  SELECT reg.*, b.banda, d.sigla,
         CASE WHEN reg.procedencia_curral = CASE b.banda WHEN 'B' THEN coalesce(reg.procedencia_classfinal_b,
                                                                                 reg.procedencia_classfinal)
                                                         ELSE reg.procedencia_classfinal END
              THEN 'C' ELSE 'N' END AS situacao
    FROM reg CROSS JOIN (VALUES ('A'), ('B')) b (banda)
    JOIN vanto_pec.destino_abate d
      ON d.id_destino_abate = coalesce(CASE b.banda WHEN 'B' THEN reg.procedencia_classfinal_b END,
                                       reg.procedencia_classfinal, reg.destino_lote)
   WHERE reg.linha = 7940),
codigo AS (
  SELECT DISTINCT meia.id_registro_abate, meia.banda, meia.lote_seq,
         coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
    FROM meia JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = meia.id_registro_abate
         AND h.ponto_controle NOT IN ('CAM', 'PH') AND (h.banda = 'AB' OR h.banda = meia.banda)
    LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao),
solto AS (
  SELECT reg.*, NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                              JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                               AND dm.id_destino_abate = reg.destino_lote AND dm.desclassifica = 1
                             WHERE h.id_registro_abate = reg.id_registro_abate AND h.motivo_desclassificacao <> 'PH') AS liberado
    FROM reg),
entrada AS (
  SELECT e.*, m.codigo AS motivo FROM vanto_pec.registro_abate_dif e
    JOIN reg ON reg.id_registro_abate = e.id_registro_abate AND reg.linha = 7940
    LEFT JOIN vanto_pec.motivo_entrada_dif m ON m.id_motivo_entrada_dif = e.id_motivo_entrada_dif)
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT 'R05_TOTAL_' || sigla AS item, count(*) AS valor FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_CONFORME_' || sigla, count(*) FILTER (WHERE situacao = 'C') FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_NAO_CONFORME_' || sigla, count(*) FILTER (WHERE situacao = 'N') FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_IDADE_' || coalesce(id_idade, 0) || '_TOTAL', count(*) FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_IDADE_' || coalesce(id_idade, 0) || '_CONFORME', count(*) FILTER (WHERE situacao = 'C')
              FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_IDADE_' || coalesce(id_idade, 0) || '_NAO_CONFORME', count(*) FILTER (WHERE situacao = 'N')
              FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_CONFORME_LOTE_' || lote_seq, count(*) FILTER (WHERE situacao = 'C') FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_NAO_CONFORME_LOTE_' || lote_seq, count(*) FILTER (WHERE situacao = 'N') FROM meia GROUP BY 1
  UNION ALL SELECT 'R05_MOT_LOTE_' || lote_seq || '_' || codigo, count(*) FROM codigo GROUP BY 1
  UNION ALL SELECT 'R17_ANIMAIS_LOTE_' || lote_seq, count(*) FROM solto GROUP BY 1
  UNION ALL SELECT 'R17_MACHOS_LOTE_' || lote_seq, count(*) FROM solto WHERE sexo = 'M' GROUP BY 1
  UNION ALL SELECT 'R17_FEMEAS_LOTE_' || lote_seq, count(*) FROM solto WHERE sexo = 'F' GROUP BY 1
  UNION ALL SELECT 'R17_LIBERADOS_LOTE_' || lote_seq, count(*) FROM solto WHERE liberado GROUP BY 1
  UNION ALL SELECT 'R22_ENTRADAS', count(*) FROM entrada
  UNION ALL SELECT 'R22_PESO_ENTRADA', sum(coalesce(peso_entrada_a, 0) + coalesce(peso_entrada_b, 0)) FROM entrada
  UNION ALL SELECT 'R22_PESO_SAIDA', sum(coalesce(peso_saida_a, 0) + coalesce(peso_saida_b, 0)) FROM entrada
  UNION ALL SELECT 'R22_MOTIVO_' || motivo, count(*) FROM entrada GROUP BY 1
  UNION ALL SELECT 'R22_DESTINO_' || id_tipificacao, count(*) FROM entrada GROUP BY 1
  UNION ALL SELECT 'R210_CABECAS/' || linha, count(*) FROM reg GROUP BY 1
  UNION ALL SELECT 'R210_CABECAS_L' || numero_lote || '_E' || id_especie, count(*) FROM reg GROUP BY 1) t
 WHERE valor <> 0 OR item LIKE 'R05%'
)SQL";
    // The plan suffixes R210_CABECAS with its line, as the recount does, and leaves the R17_CAMARA
    // items to the per-chamber test.
    const char* const plano = R"SQL(
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT CASE WHEN item = 'R210_CABECAS' THEN item || '/' || id_linha_producao ELSE item END AS item, valor
    FROM dias_planta.totais WHERE id_linha_producao IN (7940, 7941) AND item NOT LIKE 'R17_CAMARA%') t
)SQL";
    const QString contado = db.adminValue(QString::fromUtf8(recontagem));
    // Compared as std::string so a failure prints both texts.
    EXPECT_EQ(contado.toStdString(), db.adminValue(QString::fromUtf8(plano)).toStdString());
    // every kind planted is there
    for (const char* item : { "R05_NAO_CONFORME_MI=2", "R05_MOT_LOTE_7941_12=2", "R05_IDADE_0_TOTAL=2",
             "R17_LIBERADOS_LOTE_7941=4", "R22_PESO_ENTRADA=381.5" })
        EXPECT_TRUE(contado.split(' ').contains(QString::fromLatin1(item))) << item << " in " << contado.toStdString();
}

// The condemnation and occurrence line (7610): each condemnation movement of
// an order with boxes once, under its item's habilitation; the occurrence
// halves per lot, type and place of the typified records of lots with a
// destination; the recall's heads and halves; all recounted from the tables.
TEST(DiasPlanta, LinhaDeCondenacoesEOcorrenciasConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH mov AS (
  SELECT m.*, coalesce(d.sigla, 'MI') AS sigla,
         (SELECT min(l.data_producao)::pg_catalog.date FROM vanto_pcp.lote_entrada l
           WHERE l.id_tabela_pcp = m.id_tabela_pcp) AS dia
    FROM vanto_pcp.movimento_condenacao m
    JOIN vanto_pcp.item_tabela_pcp i
      ON i.id_item_tabela_pcp = coalesce(m.id_item_tabela_pcp,
           (SELECT min(x.id_item_tabela_pcp) FROM vanto_pcp.item_tabela_pcp x WHERE x.id_tabela_pcp = m.id_tabela_pcp))
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate
   WHERE m.id_linha_producao = 7610),
reg AS (
  SELECT r.*, l.sequencia, l.numero_lote, l.id_destino_abate
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE o.id_linha_producao = 7610)
SELECT dia, 1, 7610, 'R150_OP_' || id_tabela_pcp || '_' || sigla || '_PECAS', sum(quantidade)
  FROM mov WHERE dia IS NOT NULL GROUP BY 1, 2, 3, 4
UNION ALL
SELECT dia, 1, 7610, 'R150_OP_' || id_tabela_pcp || '_' || sigla || '_PESO', sum(coalesce(peso, 0))
  FROM mov WHERE dia IS NOT NULL GROUP BY 1, 2, 3, 4
UNION ALL
SELECT reg.data_abate::pg_catalog.date, reg.codigo_empresa, 7610,
       'R107_' || u.lote || '_' || oq.id_tipo_ocorrencia_qualidade || '_' || oq.id_local_ocorrencia,
       sum(CASE ro.banda WHEN 'AB' THEN 2 ELSE 1 END)
  FROM reg
  JOIN vanto_pec.registro_abate_ocorrencia ro ON ro.id_registro_abate = reg.id_registro_abate
  JOIN vanto_pec.ocorrencia_qualidade oq ON oq.id_ocorrencia_qualidade = ro.id_ocorrencia_qualidade
 CROSS JOIN LATERAL (VALUES (reg.sequencia), (0)) u (lote)
 WHERE reg.id_tipificacao IS NOT NULL AND reg.id_destino_abate IS NOT NULL
 GROUP BY 1, 2, 3, 4
UNION ALL
SELECT reg.data_abate::pg_catalog.date, reg.codigo_empresa, 7610, 'R210_CABECAS' || u.s, count(*)
  FROM reg CROSS JOIN LATERAL (VALUES (''), ('_L' || reg.numero_lote || '_E' || reg.id_especie)) u (s)
 GROUP BY 1, 2, 3, 4
)SQL";
    EXPECT_EQ(diferencasDoPlano(db, recontagem,
                  "id_linha_producao = 7610 AND (item LIKE 'R150\\_%' OR item LIKE 'R107\\_%'"
                  " OR item LIKE 'R210\\_CABECAS%')"),
        QString());
    // the pair of one type and place on one carcass gives 3; both equal
    // movements count
    EXPECT_EQ(db.adminValue("SELECT valor FROM dias_planta.totais WHERE item = 'R107_61_7610_7610'"), "3");
    EXPECT_EQ(db.adminValue("SELECT valor FROM dias_planta.totais WHERE item = 'R150_OP_7610001_UE_PECAS'"), "4");
}

// The per-chamber synthesis' rows (line 7941, chambers 7670 and 7671): each
// chamber's sums counted again from the tables, a record in the chamber of
// its own address.
TEST(DiasPlanta, SinteseOcorrenciaPorCamaraConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH reg AS (
  SELECT r.sexo, c.codigo_camara, coalesce(d.mercado_interno, 0) AS mi,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                   JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                    AND dm.id_destino_abate = l.id_destino_abate AND dm.desclassifica = 1
                   JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
                  WHERE h.id_registro_abate = r.id_registro_abate AND m.visib_curral = 1) AS curral,
         EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                   JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                    AND dm.id_destino_abate = l.id_destino_abate AND dm.desclassifica = 1
                   JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
                  WHERE h.id_registro_abate = r.id_registro_abate
                    AND 1 IN (m.visib_calha, m.visib_cronologia, m.visib_dif, m.visib_classfinal)) AS abate
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate AND d.classificacao_pistagem IS NOT NULL
    JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = r.id_endereco_almoxarifado
    JOIN vanto_mat.camara c ON c.id_camara = e.id_camara AND c.id_camara BETWEEN 7670 AND 7679
   WHERE o.id_linha_producao IN (7940, 7941))
SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM (
  SELECT 'R17_CAMARA_' || codigo_camara || '_' || k.nome AS item,
         count(*) FILTER (WHERE CASE k.nome WHEN 'MACHOS' THEN sexo = 'M' WHEN 'FEMEAS' THEN sexo = 'F'
                                WHEN 'TOTAL' THEN true WHEN 'DESC_CURRAL' THEN curral
                                WHEN 'DESC_ABATE' THEN abate WHEN 'NR' THEN mi = 1 ELSE mi <> 1 END) AS valor
    FROM reg CROSS JOIN (VALUES ('MACHOS'), ('FEMEAS'), ('TOTAL'), ('DESC_CURRAL'), ('DESC_ABATE'), ('NR'),
                                ('RASTREADOS')) k (nome)
   GROUP BY codigo_camara, k.nome) t
)SQL";
    // No line filter: every R17_CAMARA item planned anywhere enters.
    const char* const plano = R"SQL(
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item)
  FROM dias_planta.totais WHERE item LIKE 'R17_CAMARA%'
)SQL";
    const QString contado = db.adminValue(QString::fromUtf8(recontagem));
    EXPECT_EQ(contado.toStdString(), db.adminValue(QString::fromUtf8(plano)).toStdString());
    // both chambers, and animals disqualified before and during slaughter
    for (const char* item :
        { "R17_CAMARA_7670_TOTAL=5", "R17_CAMARA_7671_DESC_CURRAL=1", "R17_CAMARA_7671_DESC_ABATE=2" })
        EXPECT_TRUE(contado.split(' ').contains(QString::fromLatin1(item))) << item << " in " << contado.toStdString();
}

// The offal maps' figures (line 7630), counted again from the tables: the
// boxes of each production day but returned and received ones, by market,
// and the condemned pieces per day, product and reason, in all and of the
// orders with an item of the product for UE.
TEST(DiasPlanta, PlantadosDoMapeamentoDeMiudos)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH caixa AS (
  SELECT le.data_producao::pg_catalog.date AS dia, coalesce(d.sigla, 'MI') AS sigla, le.quantidade, le.peso
    FROM vanto_pcp.lote_entrada le
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp
    LEFT JOIN vanto_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate
   WHERE le.id_linha_producao = 7630 AND le.id_item_lote_devolucao IS NULL AND le.id_item_recepcao_produto IS NULL),
condenacao AS (
  SELECT m.data_movimento::pg_catalog.date AS dia, p.codigo_produto, m.id_motivo_condenacao, m.quantidade,
         EXISTS (SELECT 1 FROM vanto_pcp.item_tabela_pcp i
                   JOIN vanto_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
                   JOIN vanto_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate
                  WHERE i.id_tabela_pcp = m.id_tabela_pcp AND i.sequencial_produto = m.sequencial_produto
                    AND d.sigla = 'UE') AS ue
    FROM vanto_pcp.movimento_condenacao m
    JOIN vanto_ven.produto p ON p.sequencial_produto = m.sequencial_produto
   WHERE m.id_linha_producao = 7630)
SELECT coalesce(string_agg(dia || ' ' || item || '=' || trim_scale(valor)::text, ' ' ORDER BY dia, item), '') FROM (
  SELECT dia, x.item || m.medida AS item, sum(m.valor) AS valor
    FROM caixa
   CROSS JOIN LATERAL (VALUES ('R15M_'), ('R15M_' || sigla || '_')) x (item)
   CROSS JOIN LATERAL (VALUES ('CAIXAS', 1::numeric), ('PESO', peso), ('PECAS', quantidade)) m (medida, valor)
   GROUP BY 1, 2
  UNION ALL
  SELECT dia, x.item, sum(quantidade)
    FROM condenacao
   CROSS JOIN LATERAL (VALUES ('R15M_COND_' || codigo_produto || '_' || id_motivo_condenacao), ('R15M_COND_TOTAL'),
                              (CASE WHEN ue THEN 'R15M_COND_UE_TOTAL' END)) x (item)
   WHERE x.item IS NOT NULL
   GROUP BY 1, 2) t
)SQL";
    // The day is cast to date, as on the recount side, so both print it alike.
    const char* const plano = R"SQL(
SELECT coalesce(string_agg(data::pg_catalog.date || ' ' || item || '=' || trim_scale(valor::numeric)::text, ' '
                           ORDER BY data::pg_catalog.date, item), '')
  FROM dias_planta.totais WHERE id_linha_producao = 7630
)SQL";
    // contains searches the whole text, where each item follows its day.
    const QString contado = db.adminValue(QString::fromUtf8(recontagem));
    EXPECT_EQ(contado.toStdString(), db.adminValue(QString::fromUtf8(plano)).toStdString());
    // every kind planted is there: the returned box left out, both equal
    // condemnations, the one without weight, the day without offal
    for (const char* item : { "R15M_CAIXAS=4", "R15M_PESO=64.75", "R15M_COND_76300_7630=6", "R15M_COND_76310_7631=2",
             "R15M_COND_76310_7630=4", "R15M_COND_UE_TOTAL=6" })
        EXPECT_TRUE(contado.contains(QString::fromLatin1(item))) << item << " in " << contado.toStdString();
}

// The deboning production synthesis's planted totals (line 7650)
// recounted from the tables: the boxes of each order per habilitation and
// per order (neither returned nor received), its weighed quarters, the
// received ones a maturing reception brought, those of carcasses with a
// final destination per their band's habilitation, and the recall's counts
// of the records bought for the line.
TEST(DiasPlanta, SinteseDesossaConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH caixa AS (
  SELECT l.id_tabela_pcp AS op, coalesce(d.sigla, 'MI') AS sigla, l.quantidade, l.peso
    FROM vanto_pcp.lote_entrada l
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = l.id_item_tabela_pcp
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate
   WHERE l.id_linha_producao = 7650 AND l.id_item_lote_devolucao IS NULL AND l.id_item_recepcao_produto IS NULL),
pesada AS (
  SELECT o.id_tabela_pcp AS op, pd.peso, coalesce(d.maturacao_sanitaria, 0) = 1 AS maturada
    FROM vanto_pec.pesagem_desossa pd
    JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
    LEFT JOIN vanto_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
    LEFT JOIN vanto_ven.item_recepcao_produto ir ON ir.id_item_recepcao_produto = le.id_item_recepcao_produto
    LEFT JOIN vanto_ven.recepcao_produto rp ON rp.id_recepcao_produto = ir.id_recepcao_produto
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = rp.id_destino_abate
   WHERE t.id_linha_producao = 7650),
-- the weighed quarters of carcasses with a final destination, under their
-- band's (band B's for a band other than 1: the company disqualifies by band)
habilitada AS (
  SELECT o.id_tabela_pcp AS op, d.sigla, pd.peso
    FROM vanto_pec.pesagem_desossa pd
    JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
    JOIN vanto_pcp.quarteio q ON q.id_lote_entrada = pd.id_lote_entrada
    JOIN vanto_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
    JOIN vanto_pec.parametros p ON p.codigo_empresa = r.codigo_empresa
    JOIN vanto_pec.destino_abate d
      ON d.id_destino_abate = CASE WHEN p.utiliza_desclassificacao_banda = 1 AND q.banda <> 1
                                   THEN r.procedencia_final_b ELSE r.procedencia_final END
   WHERE t.id_linha_producao = 7650 AND r.procedencia_final IS NOT NULL),
-- the recall's counts of the records bought for the line
abatido AS (
  SELECT r.id_registro_abate, l.numero_lote, r.id_especie,
         (c.peso1 IS NOT NULL)::int + (c.peso2 IS NOT NULL)::int AS meias,
         (SELECT count(DISTINCT q.banda) FROM vanto_pcp.quarteio q
           WHERE q.id_registro_abate = r.id_registro_abate) AS quarteadas,
         (SELECT count(*) FROM vanto_pcp.quarteio q
           WHERE q.id_registro_abate = r.id_registro_abate
             AND EXISTS (SELECT 1 FROM vanto_pec.pesagem_desossa pd
                          WHERE pd.id_lote_entrada = q.id_lote_entrada)) AS desossados
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado g ON g.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.carcaca_pesagem c ON c.id_carcaca_pesagem = r.id_carcaca_pesagem
   WHERE g.id_linha_producao = 7650)
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT 'R20_OP_' || op || '_' || sigla || '_PECAS' AS item, sum(quantidade) AS valor FROM caixa GROUP BY 1
  UNION ALL SELECT 'R20_OP_' || op || '_' || sigla || '_CAIXAS', count(*) FROM caixa GROUP BY 1
  UNION ALL SELECT 'R20_OP_' || op || '_' || sigla || '_PESO', sum(peso) FROM caixa GROUP BY 1
  UNION ALL SELECT 'R20_OP_' || op || '_PECAS', sum(quantidade) FROM caixa GROUP BY 1
  UNION ALL SELECT 'R20_OP_' || op || '_CAIXAS', count(*) FROM caixa GROUP BY 1
  UNION ALL SELECT 'R20_OP_' || op || '_PESO', sum(peso) FROM caixa GROUP BY 1
  UNION ALL SELECT 'R20_ENT_' || op || '_PECAS', count(*) FROM pesada GROUP BY 1
  UNION ALL SELECT 'R20_ENT_' || op || '_PESO', sum(peso) FROM pesada GROUP BY 1
  UNION ALL SELECT 'R20_ENT_' || op || '_MATURADO_PECAS', count(*) FROM pesada WHERE maturada GROUP BY 1
  UNION ALL SELECT 'R20_ENT_' || op || '_MATURADO_PESO', sum(peso) FROM pesada WHERE maturada GROUP BY 1
  UNION ALL SELECT 'R20_ENT_' || op || '_HAB_' || sigla || '_PECAS', count(*) FROM habilitada GROUP BY 1
  UNION ALL SELECT 'R20_ENT_' || op || '_HAB_' || sigla || '_PESO', sum(peso) FROM habilitada GROUP BY 1
  UNION ALL SELECT x.item || u.s, sum(x.valor)
              FROM abatido a
             CROSS JOIN LATERAL (VALUES ('R210_CABECAS', 1), ('R210_CARCACAS', a.meias),
                                        ('R210_MEIAS_QUARTEADAS', a.quarteadas),
                                        ('R210_QUARTOS_DESOSSADOS', a.desossados)) x (item, valor)
             CROSS JOIN LATERAL (VALUES (''), ('_L' || a.numero_lote || '_E' || a.id_especie)) u (s)
             GROUP BY 1) t
)SQL";
    // habilitada reaches each weighing's record through its quartering row. It counts the weighing
    // under the record's final destination, or under B's for a band other than 1 when the company
    // disqualifies by band. Records without a final destination drop out. abatido takes the
    // records bought for the line that have a weighing, with their weighed halves and distinct
    // quartered bands. It also counts their quartering rows whose stock lot has a deboning
    // weighing. Each R210 item is summed in all and per lot and species.
    const QString plano = db.adminValue(
        "SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item)"
        " FROM dias_planta.totais WHERE id_linha_producao = 7650 AND (item LIKE 'R20\\_%' OR item LIKE 'R210\\_%')");
    EXPECT_EQ(db.adminValue(QString::fromUtf8(recontagem)).toStdString(), plano.toStdString());
    // Split into items so each check below matches a whole item=value.
    const QStringList itens = plano.split(' ');
    EXPECT_TRUE(itens.contains(QStringLiteral("R20_ENT_7650001_MATURADO_PECAS=1"))) << plano.toStdString();
    // one carcass's halves under two habilitations: band A's and band B's
    EXPECT_TRUE(itens.contains(QStringLiteral("R20_ENT_7650001_HAB_UE_PECAS=1"))) << plano.toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("R20_ENT_7650001_HAB_CHN_PECAS=1"))) << plano.toStdString();
}

// Version 6's separation lots (line 7650): the boxes of each lot, by the
// lot's printed text (date, product, two-digit sequence), recounted from
// the automated production that made them.
TEST(DiasPlanta, SinteseDesossaLotesEuaConferemComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH caixa AS (
  SELECT t.data_programacao::pg_catalog.date AS dia, l.codigo_empresa, l.id_linha_producao,
         to_char(ls.data_lote, 'DDMMYY') || p.codigo_produto || lpad(ls.sequencia_lote::text, 2, '0') AS lote,
         l.quantidade, l.peso
    FROM vanto_pcp.lote_entrada l
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = l.id_tabela_pcp
    JOIN vanto_ven.produto p ON p.sequencial_produto = l.sequencial_produto
    JOIN vanto_pcp.producao_automatica pa ON pa.id_lote_entrada = l.id_lote_entrada
    JOIN vanto_pcp.pre_etiqueta pe ON pe.id_pre_etiqueta = pa.id_pre_etiqueta
    JOIN vanto_pcp.lote_separacao ls ON ls.id_lote_separacao = pe.id_lote_separacao
   WHERE l.id_linha_producao = 7650 AND l.id_item_lote_devolucao IS NULL AND l.id_item_recepcao_produto IS NULL)
SELECT dia, codigo_empresa, id_linha_producao, 'R20V6_LOTE_' || lote || '_' || x.item, sum(x.valor)
  FROM caixa
 CROSS JOIN LATERAL (VALUES ('PECAS', quantidade::numeric), ('CAIXAS', 1), ('PESO', peso)) x (item, valor)
 GROUP BY 1, 2, 3, 4
)SQL";
    // Only the R20V6 items, on both sides.
    EXPECT_EQ(diferencasDoPlano(db, recontagem, "item LIKE 'R20V6%'"), QString());
    // Two lots; this also fails when both sides are empty.
    EXPECT_EQ(
        db.adminValue("SELECT count(*) FROM dias_planta.totais WHERE item LIKE 'R20V6\\_LOTE\\_%\\_CAIXAS'"), "2");
}

// The second deboning production synthesis's planted totals (line 7690)
// recounted from the tables: the boxes per order, habilitation, product and
// production day, the weighed quarters per order and piece type (of the
// weighed product's raw material).
TEST(DiasPlanta, SinteseDesossaV2ConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    // segundo is the day before the last planned ANIMAIS date. Each box is keyed by its production
    // day's offset from it (0 on that day, -1 the day before), so item names carry no date. The
    // product comes from the table item, not the stock lot. pesada groups the line's deboning
    // weighings by order and by the family reference of the weighed product's raw material, as
    // pieces and weight.
    const char* const recontagem = R"SQL(
WITH segundo AS (SELECT max(data) - 1 AS dia FROM dias_planta.totais WHERE item = 'ANIMAIS'),
caixa AS (
  SELECT l.id_tabela_pcp AS op, coalesce(d.sigla, 'MI') AS sigla, p.codigo_produto,
         l.data_producao::pg_catalog.date - s.dia AS d, l.quantidade, l.peso
    FROM vanto_pcp.lote_entrada l
   CROSS JOIN segundo s
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = l.id_item_tabela_pcp
    JOIN vanto_ven.produto p ON p.sequencial_produto = i.sequencial_produto
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate
   WHERE l.id_linha_producao = 7690),
pesada AS (
  SELECT o.id_tabela_pcp AS op, f.referencia_pistagem AS tipo, pd.peso
    FROM vanto_pec.pesagem_desossa pd
    JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
    JOIN vanto_ven.produto p ON p.sequencial_produto = pd.sequencial_produto
    JOIN vanto_pcp.familia_materia_prima m ON m.codigo_material = p.codigo_material
    JOIN vanto_pcp.familia f ON f.id_familia = m.id_familia
   WHERE t.id_linha_producao = 7690)
SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item) FROM (
  SELECT 'R20V2_' || op || '_' || sigla || '_' || codigo_produto || '_' || d || '_' || x.medida AS item,
         sum(x.valor) AS valor
    FROM caixa
   CROSS JOIN LATERAL (VALUES ('PECAS', quantidade), ('CAIXAS', 1), ('PESO', peso)) x (medida, valor)
   GROUP BY 1
  UNION ALL
  SELECT 'R20V2_ENT_' || op || '_' || tipo || '_' || x.medida, sum(x.valor)
    FROM pesada
   CROSS JOIN LATERAL (VALUES ('PECAS', 1), ('PESO', peso)) x (medida, valor)
   GROUP BY 1) t
)SQL";
    const QString plano
        = db.adminValue("SELECT string_agg(item || '=' || trim_scale(valor::numeric)::text, ' ' ORDER BY item)"
                        " FROM dias_planta.totais WHERE id_linha_producao = 7690");
    EXPECT_EQ(db.adminValue(QString::fromUtf8(recontagem)).toStdString(), plano.toStdString());
    // the boxes without pieces and the one of 112.5 kg a piece
    for (const char* item : { "R20V2_7750001_MI_7691_0_PECAS=0", "R20V2_7750001_MI_7692_0_PESO=225" })
        EXPECT_TRUE(plano.split(' ').contains(QString::fromLatin1(item))) << item << " in " << plano.toStdString();
}

// The per-process deboning synthesis's planted totals (lines 7685 and
// 7686) recounted from the tables: the boxes per line and production date
// and per line, the weighed quarters by the piece type of their product,
// all of them and those never quartered.
TEST(DiasPlanta, SinteseProcessoConfereComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH caixa AS (
  SELECT l.id_linha_producao AS linha, trunc(l.data_producao) AS data, l.quantidade, l.peso
    FROM vanto_pcp.lote_entrada l
   WHERE l.id_linha_producao IN (7685, 7686) AND l.id_item_tabela_pcp IS NOT NULL),
pesada AS (
  SELECT f.descricao AS tipo, pd.peso, q.id_quarteio IS NULL AS sem_quarteio, o.data
    FROM vanto_pec.pesagem_desossa pd
    JOIN vanto_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
    JOIN vanto_ven.produto p ON p.sequencial_produto = pd.sequencial_produto
    JOIN vanto_pcp.familia_materia_prima fm ON fm.codigo_material = p.codigo_material
    JOIN vanto_pcp.familia f ON f.id_familia = fm.id_familia
    LEFT JOIN vanto_pcp.quarteio q ON q.id_lote_entrada = pd.id_lote_entrada
   WHERE t.id_linha_producao = 7686)
SELECT string_agg(linha || ' ' || to_char(data, 'YYYY-MM-DD') || ' ' || item || '=' || trim_scale(valor::numeric)::text,
                  ' ' ORDER BY linha, item, data) FROM (
  SELECT linha, data, CASE linha WHEN 7685 THEN 'R20V3_MIUDO' ELSE 'R20V3' END || m.medida AS item, sum(m.valor) AS valor
    FROM caixa CROSS JOIN LATERAL (VALUES ('_PECAS', quantidade), ('_CAIXAS', 1), ('_PESO', peso)) m (medida, valor)
   GROUP BY 1, 2, 3
  UNION ALL
  SELECT 7686, (SELECT min(data) FROM caixa WHERE linha = 7686), 'R20P' || m.medida, sum(m.valor)
    FROM caixa CROSS JOIN LATERAL (VALUES ('_PECAS', quantidade), ('_CAIXAS', 1), ('_PESO', peso)) m (medida, valor)
   WHERE linha = 7686
   GROUP BY 3
  UNION ALL SELECT 7686, min(data), 'R20V3_ENT_' || tipo || '_PECAS', count(*) FROM pesada GROUP BY tipo
  UNION ALL SELECT 7686, min(data), 'R20V3_ENT_' || tipo || '_PESO', sum(peso) FROM pesada GROUP BY tipo
  UNION ALL SELECT 7686, min(data), 'R20P_ENT_PECAS', count(*) FROM pesada
  UNION ALL SELECT 7686, min(data), 'R20P_ENT_PESO', sum(peso) FROM pesada
  UNION ALL SELECT 7686, min(data), 'R20P_ENT_SEM_QUARTEIO_PECAS', count(*) FROM pesada WHERE sem_quarteio
  UNION ALL SELECT 7686, min(data), 'R20P_ENT_SEM_QUARTEIO_PESO', sum(peso) FROM pesada WHERE sem_quarteio) t
)SQL";
    // Printed by line, item, then date, as the recount is.
    const QString plano = db.adminValue(
        "SELECT string_agg(id_linha_producao || ' ' || to_char(data, 'YYYY-MM-DD') || ' ' || item || '='"
        " || trim_scale(valor::numeric)::text, ' ' ORDER BY id_linha_producao, item, data)"
        " FROM dias_planta.totais WHERE id_linha_producao IN (7685, 7686)");
    EXPECT_EQ(db.adminValue(QString::fromUtf8(recontagem)).toStdString(), plano.toStdString());
    // At least one weighing whose stock lot has no quartering row must be planned.
    EXPECT_TRUE(plano.contains(QStringLiteral("R20P_ENT_SEM_QUARTEIO_PECAS=1"))) << plano.toStdString();
}

} // namespace

// The pre-labels' planted rows (line 7640): PCP072's counts per product of
// the active line's pre-labels (used when a stock lot is tied to it;
// automatic by origin 1, manual otherwise) and PCP073's boxes per order and
// product of company 1's lines, active or not, recounted from the tables.
TEST(DiasPlanta, PreEtiquetasConferemComRecontagem)
{
    testkit::TestDatabase db;
    testkit::loadPlantDays(db);
    const char* const recontagem = R"SQL(
WITH uso AS (
  SELECT pe.data_criacao::pg_catalog.date AS dia, l.codigo_empresa, pe.id_linha_producao AS linha, l.ativa,
         p.codigo_produto, le.id_lote_entrada, le.id_tabela_pcp, le.peso, le.id_pallet, pa.origem_automatica
    FROM vanto_pcp.pre_etiqueta pe
    JOIN vanto_pcp.linha_producao l ON l.id_linha_producao = pe.id_linha_producao
    JOIN vanto_ven.produto p ON p.sequencial_produto = pe.sequencial_produto
    LEFT JOIN vanto_pcp.producao_automatica pa ON pa.id_pre_etiqueta = pe.id_pre_etiqueta
    LEFT JOIN vanto_pcp.lote_entrada le ON le.id_lote_entrada = pa.id_lote_entrada
   WHERE l.codigo_empresa = 1)
SELECT dia, codigo_empresa, 7640, 'PCP072_' || codigo_produto || '_' || x.item, sum(x.valor)
  FROM uso
 CROSS JOIN LATERAL (VALUES ('EMITIDAS', 1), ('ATIVAS', CASE WHEN id_lote_entrada IS NULL THEN 1 ELSE 0 END),
                            ('AUTOMATICA', CASE WHEN id_lote_entrada IS NOT NULL AND origem_automatica = 1 THEN 1 ELSE 0 END),
                            ('MANUAL', CASE WHEN id_lote_entrada IS NOT NULL AND coalesce(origem_automatica, 0) <> 1
                                            THEN 1 ELSE 0 END)) x (item, valor)
 WHERE ativa = 1
 GROUP BY 1, 2, 3, 4
UNION ALL
SELECT dia, codigo_empresa, 7640, 'PCP073_OP' || id_tabela_pcp || '_' || codigo_produto || '_' || x.item, sum(x.valor)
  FROM uso
 CROSS JOIN LATERAL (VALUES ('QTD_AUTO', CASE WHEN origem_automatica = 1 THEN 1 ELSE 0 END),
                            ('PESO_AUTO', CASE WHEN origem_automatica = 1 THEN peso ELSE 0 END),
                            ('QTD_MAN', CASE WHEN coalesce(origem_automatica, 0) <> 1 THEN 1 ELSE 0 END),
                            ('PESO_MAN', CASE WHEN coalesce(origem_automatica, 0) <> 1 THEN peso ELSE 0 END),
                            ('QTD_PALETIZADO', CASE WHEN id_pallet IS NOT NULL THEN 1 ELSE 0 END),
                            ('PESO_PALETIZADO', CASE WHEN id_pallet IS NOT NULL THEN peso ELSE 0 END)) x (item, valor)
 WHERE id_lote_entrada IS NOT NULL
 GROUP BY 1, 2, 3, 4
)SQL";
    // In the check below, ten issued and four unused leave six used, split between AUTOMATICA and
    // MANUAL.
    EXPECT_EQ(diferencasDoPlano(db, recontagem, "item LIKE 'PCP07%'"), QString());
    // the product of ten pre-labels, four never used
    EXPECT_EQ(db.adminValue("SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM dias_planta.totais"
                            " WHERE item IN ('PCP072_7640_EMITIDAS', 'PCP072_7640_ATIVAS')"),
        "PCP072_7640_ATIVAS=4 PCP072_7640_EMITIDAS=10");
}
