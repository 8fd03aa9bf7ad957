-- Pre-labels planted by the plant-day generator for the pre-label reports
-- (PCP072, PCP073), created on the second day (d1) at 06:00 and used (the
-- boxes produced under them) on the same day at 10:00:
--   line 7640 "K3 DESOSSA PRE ETIQUETAS" (company 1, active):
--     product 7640: 10 pre-labels, 6 used in order 7640001 (4 automatic,
--       2 manual, all on pallet 7640), 4 never used;
--     product 7641: 3 pre-labels never used;
--     product 7642: a manual box on pallet 7640 (order 7640001), an
--       automatic box on no pallet (order 7640002) and a box of no origin on
--       no pallet and without a box number (order 7640003);
--   line 7641 (company 1, inactive), product 7643: one automatic box on no
--     pallet (order 7640001) and one pre-label never used;
--   line 7649 of company 7649 (which a test keeps from the user's sight),
--     product 7644: one manual box on no pallet (order 7640009) and one
--     pre-label never used.
-- The boxes left on the base date's afternoon (shipped), so that no stock
-- report counts them.
--
-- Planned totals under line 7640 of company 1 on d1: PCP072_<product>_
-- EMITIDAS, _ATIVAS, _AUTOMATICA, _MANUAL (the active line's pre-labels);
-- PCP073_OP<order>_<product>_QTD_AUTO, _PESO_AUTO, _QTD_MAN, _PESO_MAN,
-- _QTD_PALETIZADO, _PESO_PALETIZADO (company 1's boxes, every line; a box
-- of origin neither 1 nor 0 is manual).
CREATE OR REPLACE FUNCTION dias_planta.gerar_pre_etiqueta(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  d1 pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.producao_automatica WHERE id_producao_automatica BETWEEN 7640000 AND 7649999;
  DELETE FROM vanto_pcp.pre_etiqueta WHERE id_pre_etiqueta BETWEEN 7640000 AND 7649999;
  DELETE FROM vanto_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 7640000 AND 7649999;
  DELETE FROM vanto_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 7640000 AND 7649999;
  DELETE FROM vanto_pcp.pallet WHERE id_pallet BETWEEN 7640 AND 7649;
  DELETE FROM vanto_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado BETWEEN 7640 AND 7649;
  DELETE FROM vanto_mat.almoxarifado WHERE codigo_almoxarifado BETWEEN 7640 AND 7649;
  DELETE FROM vanto_mat.camara WHERE id_camara BETWEEN 7640 AND 7649;
  DELETE FROM vanto_ven.produto WHERE sequencial_produto BETWEEN 7640 AND 7649;
  DELETE FROM vanto_ven.linha WHERE sequencial_linha BETWEEN 7640 AND 7649;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7640 AND 7649;
  DELETE FROM vanto_fis.empresa WHERE codigo_empresa = 7649;

  INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia)
  VALUES (7649, 'K3 FRIGORIFICO RESERVADO', 'K3 RESERVADO');
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa) VALUES
    (7640, 1, 'K3 DESOSSA PRE ETIQUETAS', 'D', 1),
    (7641, 1, 'K3 DESOSSA DESATIVADA', 'D', 0),
    (7649, 7649, 'K3 DESOSSA RESERVADA', 'D', 1);
  INSERT INTO vanto_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (7640, '7640', 'K3 CORTES');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha) VALUES
    (7640, 7640, 'K3 PICANHA', 7640), (7641, 7641, 'K3 MAMINHA', 7640), (7642, 7642, 'K3 CUPIM', 7640),
    (7643, 7643, 'K3 FRALDINHA', 7640), (7644, 7644, 'K3 ACEM', 7640);
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara)
  VALUES (7640, 7640, 40, 'K3 ESTOCAGEM', 1, 'E');
  INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (7640, 1, 'K3 ALMOXARIFADO');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7640, 7640, 7640, 'K3 RUA A NIVEL 1');
  INSERT INTO vanto_pcp.pallet (id_pallet, codigo_empresa, id_endereco_almoxarifado, descricao, id_camara)
  VALUES (7640, 1, 7640, 'K3 PALLET', 7640);
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao,
                                    data_programacao, data_abertura, data_encerramento) VALUES
    (7640001, 'K3 OP PICANHA', 'P', 1, 7640, d1, d1, d1),
    (7640002, 'K3 OP CUPIM', 'P', 1, 7640, d1, d1, d1 + 1),
    (7640003, 'K3 OP CUPIM II', 'P', 1, 7640, d1, d1, NULL),
    (7640009, 'K3 OP RESERVADA', 'P', 7649, 7649, d1, d1, d1);

  -- the plan: a pre-label per row; the box (stock lot) when it was used
  CREATE TEMP TABLE pe_plano AS
  SELECT * FROM (VALUES
    -- pre-label product line  empresa box     order    origin  pallet pcs weight
    (7640001, 7640, 7640, 1,    7640001, 7640001, 1,      7640,  1, 5.100::numeric),
    (7640002, 7640, 7640, 1,    7640002, 7640001, 1,      7640,  1, 5.200),
    (7640003, 7640, 7640, 1,    7640003, 7640001, 1,      7640,  1, 5.300),
    (7640004, 7640, 7640, 1,    7640004, 7640001, 1,      7640,  1, 5.400),
    (7640005, 7640, 7640, 1,    7640005, 7640001, 0,      7640,  1, 5.500),
    (7640006, 7640, 7640, 1,    7640006, 7640001, 0,      7640,  1, 5.600),
    (7640007, 7640, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640008, 7640, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640009, 7640, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640010, 7640, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640011, 7641, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640012, 7641, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640013, 7641, 7640, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640021, 7642, 7640, 1,    7640021, 7640001, 0,      7640,  2, 20.500),
    (7640022, 7642, 7640, 1,    7640022, 7640002, 1,      NULL,  3, 18.250),
    (7640023, 7642, 7640, 1,    7640023, 7640003, NULL,   NULL,  1, 15.000),
    (7640031, 7643, 7641, 1,    7640031, 7640001, 1,      NULL,  1, 7.000),
    (7640032, 7643, 7641, 1,    NULL,    NULL,    NULL,   NULL,  NULL, NULL),
    (7640041, 7644, 7649, 7649, 7640041, 7640009, 0,      NULL,  1, 9.000),
    (7640042, 7644, 7649, 7649, NULL,    NULL,    NULL,   NULL,  NULL, NULL)
  ) p (etiqueta, produto, linha, empresa, lote, ordem, origem, pallet, pecas, peso);

  INSERT INTO vanto_pcp.pre_etiqueta (id_pre_etiqueta, sequencial_produto, id_linha_producao, data_criacao,
                                      usuario_criacao)
  SELECT etiqueta, produto, linha, d1 + interval '6 hours', 'K3_ETIQUETAS' FROM pe_plano;
  -- the box without a box number is the one of no origin
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_producao, data_movimento, data_etiqueta, data_movimentacao_saida, id_tabela_pcp,
     id_pallet, expedido, cancelado, bloqueado, usuario_criacao)
  SELECT lote, CASE WHEN origem IS NULL THEN NULL ELSE lote END, produto, empresa, linha,
         pecas, peso, 'PRD', d1, d1 + interval '10 hours', d1 + interval '10 hours',
         p_data_base + interval '15 hours', ordem, pallet, 1, 0, 0, 'K3_PRODUCAO'
    FROM pe_plano WHERE lote IS NOT NULL;
  INSERT INTO vanto_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, id_lote_entrada,
                                             origem_automatica, data_producao)
  SELECT etiqueta, etiqueta, lote, origem, d1 + interval '10 hours' FROM pe_plano WHERE lote IS NOT NULL;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d1, 1, 7640, 'PCP072_' || produto || '_' || x.item, sum(x.valor)
    FROM pe_plano
   CROSS JOIN LATERAL (VALUES ('EMITIDAS', 1), ('ATIVAS', CASE WHEN lote IS NULL THEN 1 ELSE 0 END),
                              ('AUTOMATICA', CASE WHEN lote IS NOT NULL AND origem = 1 THEN 1 ELSE 0 END),
                              ('MANUAL', CASE WHEN lote IS NOT NULL AND coalesce(origem, 0) <> 1 THEN 1 ELSE 0 END))
         x (item, valor)
   WHERE linha = 7640
   GROUP BY produto, x.item;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d1, 1, 7640, 'PCP073_OP' || ordem || '_' || produto || '_' || x.item, sum(x.valor)
    FROM pe_plano
   CROSS JOIN LATERAL (VALUES ('QTD_AUTO', CASE WHEN origem = 1 THEN 1 ELSE 0 END),
                              ('PESO_AUTO', CASE WHEN origem = 1 THEN peso ELSE 0 END),
                              ('QTD_MAN', CASE WHEN coalesce(origem, 0) <> 1 THEN 1 ELSE 0 END),
                              ('PESO_MAN', CASE WHEN coalesce(origem, 0) <> 1 THEN peso ELSE 0 END),
                              ('QTD_PALETIZADO', CASE WHEN pallet IS NOT NULL THEN 1 ELSE 0 END),
                              ('PESO_PALETIZADO', CASE WHEN pallet IS NOT NULL THEN peso ELSE 0 END)) x (item, valor)
   WHERE lote IS NOT NULL AND empresa = 1
   GROUP BY ordem, produto, x.item;
  DROP TABLE pe_plano;
END $$;
