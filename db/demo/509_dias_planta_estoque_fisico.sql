-- Boxes planted by the plant-day generator for the physical stock of
-- labelled boxes (R200), in company 1 on product lines of their own (7960
-- "J5 CORTES", 7961 "J5 MIUDOS"), produced on the first day (d0) in
-- warehouse 7960 unless said:
--   boxes 7950001 to 7950003: one row (product 7960, order 7950001 to
--     country 7960 under CHN, chamber 7960); 7950003 has no weight;
--   box 7950004: as 7950001 but slaughtered a day earlier (a row of its own
--     that prints alike);
--   box 7950005: no chamber, no sales order (Mercado Interno, "M.I.");
--   box 7950006: a hanging-rail quarter box (product 7963) of two quarters,
--     band 1 of a UE record and band 2 of a CHN one (its order says MI):
--     habilitation UE;
--   box 7950007: blocked;
--   box 7950008: offal (product 7962) whose production item was made under
--     SIF 4321 (the box says 1234), in chamber 7961, not available for sale;
--   box 7950009: a warehouse (7969) that has no row;
--   box 7950010: shipped on the day after the base date;
--   box 7950011: shipped without an exit date, in warehouse 7961;
--   box 7950012: company 7969 (warehouse 7962), which a user may be kept
--     from seeing;
--   box 7950013: by-product (product 7964), second day, no chamber.
-- Mix 7960 holds products 7960 and 7961.
--
-- The planned stock (every class, company 1, boxes neither shipped, nor
-- cancelled, nor blocked) goes to dias_planta.totais under line 7960 of
-- company 1 on the base date: R200_CX, R200_PC, R200_KG for the report,
-- R200_L<line code>_... per product line, R200_L<line>_P<country>_...
-- per country (0: Mercado Interno) and R200_L<line>_P<country>_<product>_...
CREATE OR REPLACE FUNCTION dias_planta.gerar_estoque_fisico(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  d0 pg_catalog.date := p_data_base - 2;
BEGIN
  DELETE FROM vanto_pcp.quarteio WHERE id_quarteio BETWEEN 7950000 AND 7959999;
  DELETE FROM vanto_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 7950000 AND 7959999;
  DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 79500000 AND 79599999;
  DELETE FROM vanto_pcp.item_tabela_pcp WHERE id_item_tabela_pcp BETWEEN 7950000 AND 7959999;
  DELETE FROM vanto_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 7950000 AND 7959999;
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7950000 AND 7959999;
  DELETE FROM vanto_ven.produto_mix_item WHERE id_produto_mix_item BETWEEN 7960 AND 7969;
  DELETE FROM vanto_ven.produto_mix WHERE id_produto_mix BETWEEN 7960 AND 7969;
  DELETE FROM vanto_ven.produto WHERE sequencial_produto BETWEEN 7960 AND 7969;
  DELETE FROM vanto_ven.linha WHERE sequencial_linha BETWEEN 7960 AND 7969;
  DELETE FROM vanto_ven.tipo_conservacao WHERE id_tipo_conservacao BETWEEN 7960 AND 7969;
  DELETE FROM vanto_fis.pais WHERE codigo_pais BETWEEN 7960 AND 7969;
  DELETE FROM vanto_pcp.pallet WHERE id_pallet BETWEEN 7960 AND 7969;
  DELETE FROM vanto_ven.parametros WHERE codigo_empresa IN (1, 7969);
  DELETE FROM vanto_mat.camara WHERE id_camara BETWEEN 7960 AND 7969;
  DELETE FROM vanto_mat.almoxarifado WHERE codigo_almoxarifado BETWEEN 7960 AND 7969;
  DELETE FROM vanto_fis.empresa WHERE codigo_empresa = 7969;

  INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia) VALUES (7969, 'J5 FRIGORIFICO RESERVADO', 'J5 RESERVADO');
  INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES
    (7960, 1, 'J5 ALMOXARIFADO ESTOQUE'), (7961, 1, 'J5 ALMOXARIFADO EXPEDICAO'), (7962, 7969, 'J5 ALMOXARIFADO RESERVADO');
  INSERT INTO vanto_ven.parametros (codigo_empresa, almoxarifado_padrao) VALUES (1, 7960);
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara, nao_disponivel_venda)
  VALUES (7960, 7960, 60, 'J5 ESTOCAGEM', 1, 'E', 0), (7961, 7961, 61, 'J5 RETIDOS', 1, 'E', 1);
  INSERT INTO vanto_fis.pais (codigo_pais, descricao) VALUES (7960, 'J5 CHINA'), (7961, 'J5 CHILE');
  INSERT INTO vanto_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (7960, 'J5 CONGELADO'), (7961, 'J5 RESFRIADO');
  INSERT INTO vanto_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (7960, '7960', 'J5 CORTES'), (7961, '7961', 'J5 MIUDOS');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, tipo_classificacao,
                                 id_tipo_conservacao) VALUES
    (7960, 7960, 'J5 PICANHA', 7960, 'CSO', 7960),
    (7961, 7961, 'J5 ALCATRA', 7960, 'CSO', 7960),
    (7962, 7962, 'J5 FIGADO', 7961, 'MIU', 7961),
    (7963, 7963, 'J5 TRASEIRO', 7960, 'CCO', 7961),
    (7964, 7964, 'J5 SEBO', 7961, 'SUB', 7961);
  INSERT INTO vanto_ven.produto_mix (id_produto_mix, descricao) VALUES (7960, 'J5 MIX NOBRES');
  INSERT INTO vanto_ven.produto_mix_item (id_produto_mix_item, id_produto_mix, sequencial_produto) VALUES
    (7960, 7960, 7960), (7961, 7960, 7961);
  INSERT INTO vanto_pcp.pallet (id_pallet, codigo_empresa, descricao, data_abertura) VALUES (7960, 1, 'J5 PALLET', d0);
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, numero_referencia_cliente, pais_destino,
                                     id_destino_abate, data_criacao) VALUES
    (7950001, 1, 'J5 CONTRATO CHINA', 'J5-REF-1', 7960, 4003, d0 - 10),
    (7950002, 1, 'J5 CONTRATO CHILE', 'J5-REF-2', 7961, 4002, d0 - 9);
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, data_programacao, data_abertura)
  VALUES (7950001, 'J5 ORDEM DESOSSA', 'P', 1, d0, d0);
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa, pistagem, sif)
  VALUES (7950001, 7950001, 7960, 1, '1234' || to_char(d0, 'DDMMYYYY'), 1234),
         (7950002, 7950001, 7961, 1, NULL, 0),
         (7950003, 7950001, 7962, 1, 'J5MIU', 4321),
         (7950004, 7950001, 7963, 1, 'J5TRA', NULL),
         (7950005, 7950001, 7964, 1, NULL, NULL);

  -- the boxes: the plan the totals are counted from
  CREATE TEMP TABLE ef_caixa AS
  SELECT * FROM (VALUES
    --  box      company product item    order    chamber wh    pcs weight       slaughter    produced exit                    shipped blocked
    (7950001, 1,    7960, 7950001, 7950001, 7960, 7960, 2, 10.500::numeric, d0 - 1, d0,     NULL::timestamp,         0, 0),
    (7950002, 1,    7960, 7950001, 7950001, 7960, 7960, 3, 11.250,          d0 - 1, d0,     NULL,                    0, 0),
    (7950003, 1,    7960, 7950001, 7950001, 7960, 7960, 1, NULL,            d0 - 1, d0,     NULL,                    0, 0),
    (7950004, 1,    7960, 7950001, 7950001, 7960, 7960, 2, 9.000,           d0 - 2, d0,     NULL,                    0, 0),
    (7950005, 1,    7961, 7950002, NULL,    NULL, 7960, 4, 20.000,          d0 - 1, d0,     NULL,                    0, 0),
    (7950006, 1,    7963, 7950004, 7950002, 7960, 7960, 2, 95.400,          d0 - 1, d0,     NULL,                    0, 0),
    (7950007, 1,    7961, 7950002, 7950001, 7960, 7960, 5, 15.000,          d0 - 1, d0,     NULL,                    0, 1),
    (7950008, 1,    7962, 7950003, NULL,    7961, 7960, 6, 12.000,          d0 - 1, d0,     NULL,                    0, 0),
    (7950009, 1,    7962, 7950003, NULL,    NULL, 7969, 7, 13.000,          d0 - 1, d0,     NULL,                    0, 0),
    (7950010, 1,    7960, 7950001, 7950001, 7960, 7960, 2, 10.000,          d0 - 1, d0,     (p_data_base + 1)::timestamp + interval '10 hours', 1, 0),
    (7950011, 1,    7960, 7950001, 7950001, 7960, 7961, 2, 10.000,          d0 - 1, d0,     NULL,                    1, 0),
    (7950012, 7969, 7960, 7950001, NULL,    NULL, 7962, 2, 30.000,          d0 - 1, d0,     NULL,                    0, 0),
    (7950013, 1,    7964, 7950005, NULL,    NULL, 7960, 1, 25.000,          d0,     d0 + 1, NULL,                    0, 0)
  ) c (caixa, empresa, produto, item, ordem, camara, almoxarifado, pecas, peso, abate, producao, saida, expedido,
       bloqueado);

  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, quantidade, peso, especie_movimento,
     data_abate, data_producao, data_movimento, data_etiqueta, data_validade, data_movimentacao_saida,
     id_tabela_pcp, id_item_tabela_pcp, codigo_almoxarifado, id_camara, id_pallet, codigo_sif, id_ordem_venda,
     sequencia_abate, expedido, cancelado, bloqueado, usuario_criacao)
  SELECT c.caixa, c.caixa, c.produto, c.empresa, c.pecas, c.peso, 'PRD',
         c.abate, c.producao, c.producao + interval '9 hours', c.producao, c.producao + 90, c.saida,
         7950001, c.item, c.almoxarifado, c.camara, CASE WHEN c.camara = 7960 THEN 7960 END, '1234', c.ordem,
         c.caixa - 7950000, c.expedido, 0, c.bloqueado, 'ESTOQUE_FISICO'
    FROM ef_caixa c;

  -- the quarters of box 7950006: band 1 of a UE record, band 2 of a CHN one
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, procedencia_final,
                                        procedencia_final_b)
  VALUES (79500001, 7969, d0 - 60, 4001, 4003), (79500002, 7969, d0 - 60, 4002, 4003);
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  VALUES (7950001, 79500001, 1, 7950006, 7963, 47.700, 'C', 'Q', d0),
         (7950002, 79500002, 2, 7950006, 7963, 47.700, 'C', 'Q', d0);

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT p_data_base, 1, 7960, item, sum(valor) FROM (
    SELECT k.chave || '_' || m.medida AS item,
           CASE m.medida WHEN 'CX' THEN 1 WHEN 'PC' THEN c.pecas ELSE coalesce(c.peso, 0) END AS valor
      FROM ef_caixa c
      JOIN vanto_ven.produto p ON p.sequencial_produto = c.produto
      LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = c.ordem
      CROSS JOIN LATERAL (VALUES ('R200'), ('R200_L' || p.sequencial_linha),
                                 ('R200_L' || p.sequencial_linha || '_P' || coalesce(o.pais_destino, 0)),
                                 ('R200_L' || p.sequencial_linha || '_P' || coalesce(o.pais_destino, 0)
                                  || '_' || p.codigo_produto)) k (chave)
      CROSS JOIN (VALUES ('CX'), ('PC'), ('KG')) m (medida)
     WHERE c.empresa = 1 AND c.expedido = 0 AND c.bloqueado = 0) x
   GROUP BY item;
  DROP TABLE ef_caixa;
END $$;
