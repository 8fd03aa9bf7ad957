-- Rows planted by the plant-day generator for the early deboning maps
-- ("Mapeamento Desossa"), on a deboning line of their own (7660 of company
-- 1), so that the other lines' days keep their plan. One production order
-- (7660001, hindquarters) opened on the second day; two stock lots of one
-- box number (7660001 and 7660002, box 7660001), the first holding the
-- quartering rows of two carcasses of the first day (records 7010021 and
-- 7010022, side A); a piece weighed from each lot, each with its own record:
--   7660001  lot 7660001, record 7010021, 40.000 kg at 08:00;
--   7660002  lot 7660002, record 7010022, 41.500 kg at 08:05.
-- Tied to every quartering row of their box, each piece would print once
-- per carcass in the box; each prints once.
-- The planned totals go to dias_planta.totais under the line 7660, dated
-- the order's day: R13_CAIXA_PECAS and R13_CAIXA_PESO.
CREATE OR REPLACE FUNCTION dias_planta.gerar_desossa_antiga(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  d0 pg_catalog.date := p_data_base - 2;
  d1 pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7660;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7660, 1, 'DESOSSA K5', 'D', 1, '1234', 'CAMPO GRANDE - MS');

  CREATE TEMP TABLE k5_peca AS
  SELECT * FROM (VALUES (7660001, 7010021, 40.000, d1 + interval '8 hours'),
                        (7660002, 7010022, 41.500, d1 + interval '8 hours 5 minutes')) v (id, registro, peso, momento);

  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura, data_encerramento)
  VALUES (7660001, 'K5 TRASEIROS', 'P', 1, 7660, 7001, d1, d1, d1 + interval '18 hours');
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, numero_certificado, sif)
  VALUES (7660001, 7660001, d1, 4001, 'K5-CERT', '1234');
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_movimentacao_saida, codigo_almoxarifado,
     usuario_criacao)
  SELECT p.id, 7660001, 7001, 1, 7660, 1, p.peso + 1, 'PRD', d0, d1, d1 + interval '6 hours', p.momento, 7001,
         'DESOSSA'
    FROM k5_peca p;
  -- both carcasses quartered into the first lot; their rows name the cuts'
  -- product (no quarter classification), so the reports that follow a
  -- carcass's quarters (the recall) keep the plant's own
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT p.id, p.registro, 1, 7660001, 7004, p.peso + 1, 'C', 'Q', d1 + interval '6 hours'
    FROM k5_peca p;
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento, etiqueta_pistagem)
  SELECT p.id, 7660001, p.id, p.registro, 7001, 1, p.peso, p.momento,
         vanto_pcp_pkg_parametros.formata_cod_pistagem(1, '1234', d0)
    FROM k5_peca p;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d1, 1, 7660, x.item, sum(x.valor)
    FROM k5_peca p CROSS JOIN LATERAL (VALUES ('R13_CAIXA_PECAS', 1::numeric), ('R13_CAIXA_PESO', p.peso)) x (item, valor)
   GROUP BY x.item;
  DROP TABLE k5_peca;
END
$$;
