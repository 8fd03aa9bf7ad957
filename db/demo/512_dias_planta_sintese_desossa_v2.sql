-- Rows planted by the plant-day generator for the second deboning
-- production synthesis, on a deboning line of its own (7690 "DESOSSA KA" of
-- company 1), all weighed on the second day:
--   production order 7750001, programmed for the second day: boxes of
--     "KA PICANHA" for a sales order to UE, produced on the second and on
--     the last day; boxes of "KA COSTELA" without pieces and a box of
--     "KA TRASEIRO ESPECIAL" of 225 kg in two pieces (112,50 kg a piece),
--     both for the home market; its input: two hindquarters and a
--     forequarter of no slaughter record, and a hindquarter received from
--     another plant (inspection number 9876) by a reception for CHN;
--   production order 7750002, programmed for the second day, weighed (a
--     hindquarter) without output;
--   production order 7750003, programmed for the first day, with boxes of
--     "KA MAMINHA" produced on the second day.
-- The planned figures go to dias_planta.totais under the line 7690 and the
-- second day: per order, habilitation, product and production day (0 the
-- second day, 1 the last) the pieces, boxes and kilograms
-- ('R20V2_7750001_MI_7692_0_PECAS', _CAIXAS, _PESO), and per order and
-- piece type the weighed quarters ('R20V2_ENT_7750001_1_PECAS', _PESO).
CREATE OR REPLACE FUNCTION dias_planta.gerar_sintese_desossa_v2(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.ordem_producao WHERE id_ordem_producao BETWEEN 7750000 AND 7759999;
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7750000 AND 7759999;
  DELETE FROM vanto_ven.tipo_conservacao WHERE id_tipo_conservacao BETWEEN 7690 AND 7694;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7690 AND 7694;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7690, 1, 'DESOSSA KA', 'D', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (7690, 'KA CONGELADO');
  -- cuts: of the family without piece type (material 7004)
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_ministerio, codigo_material,
                                 id_tipo_conservacao)
  VALUES (7690, 7690, 'KA PICANHA', 'KA PICANHA BOVINA', 7004, 7690),
         (7691, 7691, 'KA COSTELA', 'KA COSTELA BOVINA', 7004, 7690),
         (7692, 7692, 'KA TRASEIRO ESPECIAL', 'KA TRASEIRO BOVINO', 7004, 7690),
         (7693, 7693, 'KA MAMINHA', 'KA MAMINHA BOVINA', 7004, 7690);
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, pais_destino)
  VALUES (7750001, 1, 4001, NULL);

  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura)
  VALUES (7750001, 'KA DESOSSA', 'P', 1, 7690, 7001, dia, dia),
         (7750002, 'KA DESOSSA SEM SAÍDA', 'P', 1, 7690, 7001, dia, dia),
         (7750003, 'KA DESOSSA DA VÉSPERA', 'P', 1, 7690, 7001, dia - 1, dia - 1);
  -- item, order, product, sales order
  CREATE TEMP TABLE sd2_item AS
  SELECT v.*, coalesce(d.sigla, 'MI') AS sigla
    FROM (VALUES (7750011, 7750001, 7690, 7750001), (7750012, 7750001, 7691, NULL),
                 (7750013, 7750001, 7692, NULL), (7750021, 7750002, 7690, NULL),
                 (7750031, 7750003, 7693, NULL)) v (id, op, produto, ordem_venda)
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = v.ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate;
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         id_ordem_venda, data_abate, data_etiqueta)
  SELECT id, op, produto, 1, ordem_venda, dia - 1, dia FROM sd2_item;
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, numero_certificado, sif)
  VALUES (7750001, 7750001, dia, 4001, 'KA-CERT-1', '1234'), (7750002, 7750002, dia, 4001, 'KA-CERT-2', '1234');
  -- boxes: item, pieces, kilograms, production day (0 the second, 1 the last)
  CREATE TEMP TABLE sd2_caixa AS
  SELECT v.*, i.op, i.produto, i.sigla
    FROM (VALUES (7750101, 7750011, 10, 25.500, 0), (7750102, 7750011, 8, 20.250, 0),
                 (7750103, 7750012, 0, 18.000, 0), (7750104, 7750012, 0, 17.500, 0),
                 (7750105, 7750013, 2, 225.000, 0), (7750106, 7750031, 6, 15.000, 0),
                 (7750107, 7750011, 4, 10.000, 1)) v (id, item, pecas, peso, d)
    JOIN sd2_item i ON i.id = v.item;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade, id_tabela_pcp,
     id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, usuario_criacao)
  SELECT id, id, produto, 1, 7690, pecas, peso, 'PRD', dia - 1, dia + d, dia + d + interval '14 hours', dia + d,
         dia + 30, op, item, 7001, '1234', 'KA DESOSSA'
    FROM sd2_caixa;

  -- the weighed quarters: the plant's own without a stock lot or slaughter
  -- record, the received one by its stock lot and reception
  INSERT INTO vanto_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_destino_abate, data_recepcao)
  VALUES (7750205, 1, 4003, dia - 1);
  INSERT INTO vanto_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, sif,
                                               quantidade, peso)
  VALUES (7750205, 7750205, 7001, '9876', 1, 62.000);
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, codigo_sif, id_item_recepcao_produto,
     usuario_criacao)
  VALUES (7750205, 7750205, 7001, 1, 7690, 1, 62.000, 'DES', dia - 1, dia - 1, dia + interval '7 hours', '9876',
          7750205, 'KA DESOSSA');
  -- weighing, weighing order, product, band, stock lot, kilograms
  CREATE TEMP TABLE sd2_quarto AS
  SELECT * FROM (VALUES (7750201, 7750001, 7001, 1, NULL::numeric, 60.500),
                        (7750202, 7750001, 7001, 2, NULL, 58.250),
                        (7750203, 7750001, 7002, 1, NULL, 70.000),
                        (7750205, 7750001, 7001, 1, 7750205, 62.000),
                        (7750204, 7750002, 7001, 1, NULL, 61.000))
           v (id, op, produto, banda, lote, peso);
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento)
  SELECT id, op, lote, NULL, produto, banda, peso, dia + interval '8 hours' FROM sd2_quarto;

  -- the plan: the boxes per order, habilitation, product and day; the
  -- quarters per order and piece type
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7690, 'R20V2_' || c.op || '_' || c.sigla || '_' || p.codigo_produto || '_' || c.d || '_' || m.medida,
         sum(m.valor)
    FROM sd2_caixa c
    JOIN vanto_ven.produto p ON p.sequencial_produto = c.produto
   CROSS JOIN LATERAL (VALUES ('PECAS', c.pecas::numeric), ('CAIXAS', 1), ('PESO', c.peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7690, 'R20V2_ENT_' || q.op || '_' || CASE q.produto WHEN 7002 THEN 3 ELSE 1 END || '_' || m.medida,
         sum(m.valor)
    FROM sd2_quarto q
   CROSS JOIN LATERAL (VALUES ('PECAS', 1::numeric), ('PESO', q.peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4;

  DROP TABLE sd2_item, sd2_caixa, sd2_quarto;
END $$;
