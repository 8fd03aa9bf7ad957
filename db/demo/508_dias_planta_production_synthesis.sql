-- Rows planted by the plant-day generator for the production synthesis
-- (R15), on a line of its own (7322 of company 1), all boxes produced on
-- the second day:
--   production order 7833001, programmed for the second day: liver boxes
--     for a sales order to UE (Germany), heart boxes without a sales order
--     (domestic market) and liver boxes for a sales order to CHN (China);
--     its slaughter input: lot 95 (UE) and the emergency lot 96 (MI) of
--     the second day, their carcasses weighed:
--       7833001, 7833002 fit for UE (7833002 by its lot's destination);
--       7833003 half A condemned without seizure (typification 7320,
--         GRAXARIA 0) to H3E, a destination without MERCADO_INTERNO, half
--         B fit for UE;
--       7833004 not traced ('NR');
--       7833005 in the emergency lot;
--       7833006 seized for canning (GRAXARIA 2) to MI;
--   production order 7833002, programmed for the first day, when the line
--     slaughtered nothing: heart boxes only, an empty input list.
-- The planned figures go to dias_planta.totais under the line 7322 and the
-- production day: per order and habilitation the pieces, boxes and
-- kilograms ('R15_OP_7833001_UE_PECAS', _CAIXAS, _PESO), the report's
-- ('R15_TOTAL_PECAS' ...), and each input line per order
-- ('R15_ENT_7833001_EXPORTACAO_UE_QTDE', _PESO; by species 'R15_ENT0_...').
-- A half condemned to a destination without MERCADO_INTERNO counts once,
-- on the domestic-list line, never as fit for export.
CREATE OR REPLACE FUNCTION dias_planta.gerar_production_synthesis(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7833000 AND 7833999;
  DELETE FROM vanto_fis.pais WHERE codigo_pais BETWEEN 7320 AND 7349;
  DELETE FROM vanto_ven.tipo_conservacao WHERE id_tipo_conservacao BETWEEN 7320 AND 7349;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7322;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7322, 1, 'ABATE MIÚDOS', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria, condenacao, motivo_desclassificacao)
  VALUES (7320, 'CONDENADO LISTA H3', 0, 1, 'FR');
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo,
                                       mercado_interno)
  VALUES (7324, 'H3E', 'HABILITAÇÃO H3 E', 'P', 8, 1, NULL);
  INSERT INTO vanto_fis.pais (codigo_pais, descricao) VALUES (7320, 'ALEMANHA'), (7321, 'CHINA');
  INSERT INTO vanto_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (7320, 'RESFRIADO'), (7321, 'CONGELADO');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, id_tipo_conservacao) VALUES
    (7325, 73250, 'FÍGADO BOVINO H3', 7320), (7326, 73260, 'CORAÇÃO BOVINO H3', 7321);
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, codigo_pais)
  VALUES (7833101, 1, 4001, 7320), (7833102, 1, 4003, 7321);

  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao,
                                    data_programacao, data_abertura)
  VALUES (7833001, 'MIÚDOS ' || to_char(dia, 'DD/MM/YYYY'), 'P', 1, 7322, dia, dia),
         (7833002, 'MIÚDOS ' || to_char(dia - 1, 'DD/MM/YYYY'), 'P', 1, 7322, dia - 1, dia);
  -- item, order, product, sales order
  CREATE TEMP TABLE ps_item AS
  SELECT v.*, o.id_destino_abate AS destino
    FROM (VALUES (7833011, 7833001, 7325, 7833101), (7833012, 7833001, 7326, NULL),
                 (7833013, 7833001, 7325, 7833102), (7833021, 7833002, 7326, NULL)) v (id, op, produto, ordem_venda)
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = v.ordem_venda;
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         id_ordem_venda, data_abate, data_etiqueta)
  SELECT id, op, produto, 1, ordem_venda, CASE WHEN op = 7833001 THEN dia ELSE dia - 1 END, dia FROM ps_item;
  -- boxes: item, pieces, kilograms
  CREATE TEMP TABLE ps_caixa AS
  SELECT v.*, i.op, i.produto, i.destino
    FROM (VALUES (7833201, 7833011, 10, 20.500), (7833202, 7833011, 12, 22.250), (7833203, 7833011, 8, 18.125),
                 (7833204, 7833012, 5, 10.000), (7833205, 7833012, 5, 9.500), (7833206, 7833013, 7, 15.000),
                 (7833207, 7833021, 4, 8.000), (7833208, 7833021, 6, 12.000)) v (id, item, pecas, peso)
    JOIN ps_item i ON i.id = v.item;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade, id_tabela_pcp,
     id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, usuario_criacao)
  SELECT id, id, produto, 1, 7322, pecas, peso, 'PRD', CASE WHEN op = 7833001 THEN dia ELSE dia - 1 END, dia,
         dia + interval '14 hours', dia, dia + 30, op, item, 7001, '1234', 'MIUDOS'
    FROM ps_caixa;

  -- the second day's slaughter on the line
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao)
  VALUES (7833001, 1, dia, 7322), (7833002, 1, dia, 7322);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate, emergencia)
  VALUES (7833001, 7833001, 95, 95, dia, 1, 4001, 0), (7833002, 7833002, 96, 96, dia, 1, 4002, 1);
  -- record, lot, typification and final destination of each half, result,
  -- weights, the weighed carcass's typification
  CREATE TEMP TABLE ps_registro AS
  SELECT v.*, l.id_destino_abate AS destino_lote, l.emergencia
    FROM (VALUES (7833001, 7833001, 7001, 7001, 4001, 4001, 'EX', 120.50, 119.00, 7001),
                 (7833002, 7833001, 7001, 7001, NULL, NULL, 'EX', 110.00, 111.25, 7001),
                 (7833003, 7833001, 7320, 7001, 7324, 4001, 'NE', 130.00, 128.00, 7320),
                 (7833004, 7833001, 7001, 7001, 4001, 4001, 'NR', 100.00, 101.00, 7001),
                 (7833005, 7833002, 7001, 7001, NULL, NULL, 'EX', 90.00, 92.00, 7001),
                 (7833006, 7833001, 7004, 7004, 4002, 4002, 'NE', 140.00, 139.50, 7004))
         v (id, id_lote, tip_a, tip_b, destino_a, destino_b, resultado, peso1, peso2, tip_carcaca)
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = v.id_lote;
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, id_especie, id_idade,
                                        resultado_classificacao, ultimo_ponto_atualizado, id_tipificacao,
                                        id_tipificacao_b, procedencia_classfinal, procedencia_classfinal_b,
                                        id_carcaca_pesagem)
  SELECT id, 1, dia, 9200 + (id - 7833000), lpad((9200 + (id - 7833000))::text, 4, '0'),
         CASE WHEN resultado = 'NR' THEN 'NR' ELSE '105' || lpad(id::text, 12, '0') END, id_lote, 'M', 7001, 7002,
         resultado, 'FIN', tip_a, tip_b, destino_a, destino_b, id
    FROM ps_registro;
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                         peso1, peso2, data_pesagem, id_tipificacao_gado, id_idade)
  SELECT id, id_lote, id, 7001, peso1, peso2, dia + interval '10 hours', tip_carcaca, 7002 FROM ps_registro;

  -- the plan: the boxes per order and habilitation, and the report's
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7322, x.item || '_' || m.medida, sum(m.valor)
    FROM ps_caixa c
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = c.destino
   CROSS JOIN LATERAL (VALUES ('R15_OP_' || c.op || '_' || coalesce(d.sigla, 'MI')), ('R15_TOTAL')) x (item)
   CROSS JOIN LATERAL (VALUES ('PECAS', c.pecas::numeric), ('CAIXAS', 1), ('PESO', c.peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4;
  -- the input of the order programmed for the day: each half with what
  -- became of it
  CREATE TEMP TABLE ps_meia AS
  SELECT r.*, b.banda, CASE b.banda WHEN 1 THEN r.peso1 ELSE r.peso2 END AS peso,
         CASE b.banda WHEN 1 THEN r.tip_a ELSE r.tip_b END AS tip,
         coalesce(CASE b.banda WHEN 1 THEN r.destino_a ELSE r.destino_b END, r.destino_lote) AS destino
    FROM ps_registro r CROSS JOIN (VALUES (1), (2)) b (banda);
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7322, 'R15_ENT_7833001_' || x.linha || '_' || m.medida, sum(m.valor)
    FROM (SELECT h.*, t.graxaria, t.condenacao, d.sigla, d.mercado_interno FROM ps_meia h
            JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = h.tip
            JOIN vanto_pec.destino_abate d ON d.id_destino_abate = h.destino) h
   CROSS JOIN LATERAL (
     SELECT 'ESCALADOS' AS linha, 0.5 AS qtde, h.peso AS peso
     UNION ALL SELECT 'EMERGENCIA', 1, h.peso1 + h.peso2 WHERE h.emergencia = 1 AND h.banda = 1
     UNION ALL SELECT 'LISTA', 0.5, h.peso
      WHERE h.emergencia = 0 AND h.resultado <> 'NR' AND h.condenacao = 1 AND h.graxaria IN (0, 3)
        AND coalesce(h.mercado_interno, 1) = 1
     UNION ALL SELECT 'DESCLASSIFICADOS_' || h.sigla, 0.5, h.peso
      WHERE h.emergencia = 0 AND h.resultado <> 'NR' AND h.condenacao = 1 AND h.graxaria IN (1, 2)
        AND h.mercado_interno = 1
     UNION ALL SELECT 'EXPORTACAO_' || h.sigla, 0.5, h.peso
      WHERE h.emergencia = 0 AND h.resultado <> 'NR' AND coalesce(h.mercado_interno, 0) = 0
        AND NOT (h.condenacao = 1 AND h.graxaria IN (0, 3) AND h.mercado_interno IS NULL)
     UNION ALL SELECT 'NAO_RASTREADOS_' || h.sigla, 0.5, h.peso WHERE h.emergencia = 0 AND h.resultado = 'NR') x
   CROSS JOIN LATERAL (VALUES ('QTDE', x.qtde), ('PESO', x.peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7322, 'R15_ENT0_7833001_BOI_' || m.medida, sum(m.valor)
    FROM ps_registro r
    JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.tip_carcaca
   CROSS JOIN LATERAL (VALUES ('QTDE', 1), ('PESO', r.peso1 + r.peso2)) m (medida, valor)
   WHERE coalesce(t.condenacao, 0) = 0
   GROUP BY 1, 2, 3, 4;

  -- the recall counts every record of the company: heads, weighed halves
  -- and halves not quartered, per day and per lot and species
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7322, x.item || u.s, sum(x.valor)
    FROM ps_registro r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote
   CROSS JOIN LATERAL (VALUES ('R210_CABECAS', 1), ('R210_CARCACAS', 2), ('R210_MEIAS_NAO_QUARTEADAS', 2)) x (item, valor)
   CROSS JOIN LATERAL (VALUES (''), ('_L' || l.numero_lote || '_E7001')) u (s)
   GROUP BY 1, 2, 3, 4;

  DROP TABLE ps_item, ps_caixa, ps_registro, ps_meia;
END $$;
