-- Rows planted by the plant-day generator for the expedition traceability
-- (R209) and the pre-shipment controls (R213 and its first version),
-- company 1, on a line of their own (7950, slaughter, inactive: no line
-- list offers it) and a destination of their own (7950 'J4EX', type 'D'):
--   customers 7950 and 7951 with their address and registration; the sales
--   parameters of companies 1 and 2 (the order item's product printed);
--   an offal production table 7940001 ("J4 MIUDOS", programmed the day
--     before the first day) with two item codes: J4MIU01 (boxed and
--     shipped) and J4MIU02 (boxed, never shipped);
--   a slaughter order 7940001 of that day on line 7950: lot 7940001
--     (traced, UE) with records 7940001 to 7940004, lot 7940002 (untraced,
--     MI) with record 7940005; records 7940003 and 7940005 have no
--     habilitation at the bleeding rail (PROCEDENCIA_CALHA);
--   order 7940001 (customer 7950, shipping list 7940001 with a trailer and
--     no truck, billed on the second day) with two invoices (794001 and
--     794002): two boxes of code J4MIU01 (one row), a box with a slaughter
--     date only;
--   order 7940002 (customer 7951, shipping list 7940002, billed on the
--     last day, sales order 7940001 for 'J4EX'): quarters in boxes without
--     a slaughter date, of record 7940001 (traced lot), of record 7940005
--     (untraced lot), both produced here (PRODUCAO 1), and a received
--     quarter without a record; a box of J4MIU01;
--   order 7940003 (customer 7950, no shipping list, billed on the last
--     day, the same sales order): a box of J4MIU01 (the product in two
--     orders of one day);
--   J4MIU01 has a box in stock and J4MIU02 two.
-- Planned totals (company 1, line 7950, by billing day): R209_PRODUTO_,
-- R209_SIF_, R209_PEDIDO_ and R209_GERAL_ items of volumes (_VOL), net
-- (_LIQ) and gross (_BRU) weight, keyed by order, inspection number and
-- product code (ten digits); the generator's own shipped quarters of
-- company 1 counted with these. On the last day, R213's for destination
-- J4EX: R213_CHAVE1_<table> and R213_CHAVE2_<lot> (1 each), the product's
-- boxes and weight (R213_PRODUTO_<code>_VOL, _PESO), the records
-- habilitated and not per stage (R213_T1_HAB, R213_T1_DES ... R213_T4_),
-- the boxes per code of types 5 to 7 (R213_T5_<code>_VOL, _LIQ ...).
CREATE OR REPLACE FUNCTION dias_planta.gerar_expedicao_pedido(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  abate pg_catalog.date := p_data_base - 3;
  sif varchar := (SELECT e.sif FROM vanto_fis.empresa e WHERE e.codigo_empresa = 1);
BEGIN
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7940000 AND 7949999;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7950;

  INSERT INTO vanto_ven.parametros (codigo_empresa, exibe_prod_expedicao) VALUES (1, 0), (2, 0)
  ON CONFLICT (codigo_empresa) DO UPDATE SET exibe_prod_expedicao = excluded.exibe_prod_expedicao;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)
  VALUES (7950, 1, 'J4 ABATE MIUDOS', 'M', 0);
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo)
  VALUES (7950, 'J4EX', 'J4 EXPORTAÇÃO MIÚDOS', 'D', 1);
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, descricao)
  VALUES (7940001, 1, 7950, 'J4 VENDA MIUDOS');
  INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, cnpj, inscricao_estadual, tipo_pessoa, endereco, numero,
                                 cep, cidade, uf)
  VALUES (7950, 'J4 IMPORTADORA LTDA', '12345678000190', '283456789', 'J', 'RUA DAS FLORES', '100', '79000-000',
          'CAMPO GRANDE', 'MS'),
         (7951, 'J4 COMERCIO DE CARNES', '98765432000110', NULL, 'J', 'AVENIDA BRASIL', '2000', '78000-000',
          'CUIABA', 'MT');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao, especie_volume,
                                 ativo)
  VALUES (7950, 79501, 'J4 MIUDO BOVINO CONGELADO', NULL, 'CX', 1),
         (7951, 79502, 'J4 QUARTO BOVINO EXPORTACAO', 'CCO', 'PC', 1);
  UPDATE vanto_ven.pedido SET data_emissao = data_faturamento - 1
   WHERE data_emissao IS NULL AND sequencial_pedido BETWEEN 7000000 AND 79999999;

  -- the offal table and its two codes
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao,
                                    data_programacao, data_abertura, data_encerramento)
  VALUES (7940001, 'J4 MIUDOS', 'P', 1, 7950, abate, abate, abate + interval '20 hours');
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         data_abate, data_etiqueta, pistagem)
  VALUES (7940001, 7940001, 7950, 1, abate, abate, 'J4MIU01'),
         (7940002, 7940001, 7950, 1, abate, abate, 'J4MIU02');

  -- the slaughter behind the quarters and the offal
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao,
                                           tipo_abate)
  VALUES (7940001, 1, abate, 7950, 'N');
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7940001, 7940001, 1, 7941, abate, 1, 4001), (7940002, 7940001, 2, 7942, abate, 0, 4002);
  -- record, lot, sequence, corral, bleeding rail, final, chamber
  CREATE TEMP TABLE pj_registro AS
  SELECT * FROM (VALUES (7940001, 7940001, 1, 4001, 4001, 4001, 4001),
                        (7940002, 7940001, 2, 4001, 4002, 4002, 4002),
                        (7940003, 7940001, 3, 4001, NULL, 4001, 4002),
                        (7940004, 7940001, 4, 4002, 4001, 4001, 4001),
                        (7940005, 7940002, 5, 4002, NULL, 4002, 4002))
         v (id, lote, seq, curral, calha, final, camara);
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, id_lote_abate, codigo_empresa, data_abate, sequencia_abate,
                                        id_linha_abate, procedencia_curral, procedencia_calha, procedencia_final,
                                        procedencia_camara)
  SELECT id, lote, 1, abate, seq, 7950, curral, calha, final, camara FROM pj_registro;

  -- shipping lists, orders, invoices
  INSERT INTO vanto_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida, placa_veiculo, placa_carreta,
                                  observacao)
  VALUES (7940001, 1, p_data_base - 1, p_data_base - 1, NULL, 'J4C0001', 'J4 CARGA MIUDOS'),
         (7940002, 1, p_data_base, p_data_base, 'J4A0002', 'J4C0002', 'J4 CARGA QUARTOS');
  INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_emissao,
                                data_faturamento, data_entrega, sequencial_romaneio)
  VALUES (7940001, 794001, 1, 7950, p_data_base - 2, p_data_base - 1, p_data_base + 2, 7940001),
         (7940002, 794002, 1, 7951, p_data_base - 1, p_data_base, p_data_base + 3, 7940002),
         (7940003, 794003, 1, 7950, p_data_base - 1, p_data_base, p_data_base + 3, NULL);
  INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio,
                                    nota_saida, serie, data_emissao, data_saida, situacao)
  VALUES (7940001, 1, 7940001, 7940001, 794001, '1', p_data_base - 1, p_data_base - 1, 'I'),
         (7940002, 1, 7940001, 7940001, 794002, '1', p_data_base - 1, p_data_base - 1, 'I'),
         (7940003, 1, 7940002, 7940002, 794003, '1', p_data_base, p_data_base, 'I'),
         (7940004, 1, 7940003, NULL, 794004, '1', p_data_base, p_data_base, 'I');

  -- boxes: id, order (0: in stock), product, item code, slaughter date,
  -- weight, tare, standard weight, quarter's record (0: a received
  -- quarter), whether a quarter
  CREATE TEMP TABLE pj_caixa AS
  SELECT v.*, CASE WHEN v.pedido = 0 THEN NULL ELSE v.pedido * 10 + (v.produto - 7950) END AS item_pedido
    FROM (VALUES (7940101, 7940001, 7950, 7940001, abate, 10.000, 0.500, NULL, NULL, false),
                 (7940102, 7940001, 7950, 7940001, abate, 12.500, 0.500, NULL, NULL, false),
                 (7940103, 7940001, 7950, NULL, abate, 15.000, 0.500, 15.200, NULL, false),
                 (7940111, 7940002, 7951, NULL, NULL, 60.000, 1.000, NULL, 7940001, true),
                 (7940112, 7940002, 7951, NULL, NULL, 62.000, 1.000, NULL, 7940005, true),
                 (7940113, 7940002, 7951, NULL, NULL, 58.000, 1.000, NULL, 0, true),
                 (7940121, 7940002, 7950, 7940001, abate, 11.000, 0.500, NULL, NULL, false),
                 (7940131, 7940003, 7950, 7940001, abate, 13.000, 0.500, NULL, NULL, false),
                 (7940141, 0, 7950, 7940001, abate, 9.000, 0.500, NULL, NULL, false),
                 (7940142, 0, 7950, 7940002, abate, 8.000, 0.500, NULL, NULL, false),
                 (7940143, 0, 7950, 7940002, abate, 8.500, 0.500, NULL, NULL, false))
         v (id, pedido, produto, item_tabela, data_abate, peso, tara, peso_padrao, registro, quarto);
  INSERT INTO vanto_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_destino_abate,
                                     quantidade, peso, id_ordem_venda)
  SELECT item_pedido, pedido, produto, NULL, count(*), sum(peso), CASE WHEN pedido <> 7940001 THEN 7940001 END
    FROM pj_caixa WHERE pedido <> 0 GROUP BY item_pedido, pedido, produto;
  INSERT INTO vanto_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                          peso, data_movimentacao)
  SELECT id, item_pedido, produto, 1, peso, p_data_base FROM pj_caixa WHERE pedido <> 0;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     tara_total, peso_padrao_real, producao, especie_movimento, data_abate, data_producao, data_validade,
     data_impressa, id_tabela_pcp, id_item_tabela_pcp, id_item_pedido_lote, expedido, usuario_criacao)
  SELECT c.id, c.id + 100, c.produto, 1, 7950, 1, c.peso, c.tara, c.peso_padrao,
         CASE WHEN c.registro > 0 THEN 1 ELSE 0 END, 'PRD', c.data_abate,
         coalesce(c.data_abate, abate) + 1, coalesce(c.data_abate, abate) + 60, coalesce(c.data_abate, abate) + 1,
         CASE WHEN c.item_tabela IS NOT NULL THEN 7940001 END, c.item_tabela,
         CASE WHEN c.pedido <> 0 THEN c.id END, CASE WHEN c.pedido <> 0 THEN 1 ELSE 0 END, 'J4'
    FROM pj_caixa c;
  -- each quarter's own stock lot (the box number leads to it) and its
  -- quartering row
  INSERT INTO vanto_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,
                                      id_linha_producao, quantidade, peso, especie_movimento, usuario_criacao)
  SELECT c.id + 100, c.id + 100, c.produto, 1, 7950, 1, c.peso, 'PRD', 'J4' FROM pj_caixa c WHERE c.quarto;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT c.id + 100, nullif(c.registro, 0), 1, c.id + 100, c.produto, c.peso, 'C',
         CASE WHEN c.registro = 0 THEN 'R' ELSE 'Q' END, abate + 1
    FROM pj_caixa c WHERE c.quarto;

  -- R209's planned totals: the generator's shipped quarters of company 1
  -- (a box each, its weight, no tare, the company's inspection number) and
  -- the boxes above, by billing day
  CREATE TEMP TABLE pj_r209 AS
  SELECT x.data + 1 AS faturamento, x.pedido, p.codigo_produto, 1 AS volumes, x.peso AS liquido, x.peso AS bruto
    FROM pl_expedido x JOIN vanto_ven.produto p ON p.sequencial_produto = x.produto
   WHERE x.e = 1
  UNION ALL
  SELECT CASE c.pedido WHEN 7940001 THEN p_data_base - 1 ELSE p_data_base END, c.pedido, p.codigo_produto, 1, c.peso,
         c.tara + coalesce(c.peso_padrao, c.peso)
    FROM pj_caixa c JOIN vanto_ven.produto p ON p.sequencial_produto = c.produto
   WHERE c.pedido IN (7940001, 7940002);
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT g.faturamento, 1, 7950, g.chave || s.sufixo, s.valor
    FROM (SELECT faturamento,
                 CASE WHEN GROUPING(codigo_produto) = 0
                      THEN 'R209_PRODUTO_' || pedido || '_' || sif || '_' || lpad(codigo_produto::text, 10, '0')
                      WHEN GROUPING(pedido) = 0 THEN 'R209_SIF_' || pedido || '_' || sif
                      ELSE 'R209_GERAL' END AS chave,
                 sum(volumes) AS volumes, sum(liquido) AS liquido, sum(bruto) AS bruto
            FROM pj_r209
           GROUP BY GROUPING SETS ((faturamento, pedido, codigo_produto), (faturamento, pedido), (faturamento))) g
    CROSS JOIN LATERAL (VALUES ('_VOL', g.volumes), ('_LIQ', g.liquido), ('_BRU', g.bruto)) s (sufixo, valor)
  UNION ALL
  SELECT faturamento, 1, 7950, 'R209_PEDIDO_' || pedido || s.sufixo, s.valor
    FROM (SELECT faturamento, pedido, sum(volumes) AS v, sum(liquido) AS l, sum(bruto) AS b
            FROM pj_r209 GROUP BY faturamento, pedido) g
    CROSS JOIN LATERAL (VALUES ('_VOL', g.v), ('_LIQ', g.l), ('_BRU', g.b)) s (sufixo, valor);

  -- R213 on the last day: the offal table, the lots of its day, the
  -- product's two boxes shipped that day, each record's stages (a point
  -- without habilitation takes the lot's), the boxes per code
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT p_data_base, 1, 7950, x.item, x.valor
    FROM (VALUES ('R213_CHAVE1_7940001', 1), ('R213_CHAVE2_7940001', 1), ('R213_CHAVE2_7940002', 1)) x (item, valor)
  UNION ALL
  SELECT p_data_base, 1, 7950, 'R213_PRODUTO_79501' || s.sufixo, s.valor
    FROM (SELECT count(*) AS v, sum(peso) AS p FROM pj_caixa WHERE pedido IN (7940002, 7940003) AND produto = 7950) c
    CROSS JOIN LATERAL (VALUES ('_VOL', c.v), ('_PESO', c.p)) s (sufixo, valor)
  UNION ALL
  SELECT p_data_base, 1, 7950, 'R213_T' || e.tipo || s.sufixo, s.valor
    FROM (SELECT t.tipo, count(*) FILTER (WHERE t.igual) AS hab, count(*) FILTER (WHERE NOT t.igual) AS des
            FROM (SELECT r.*, CASE r.lote WHEN 7940001 THEN 4001 ELSE 4002 END AS destino FROM pj_registro r) r
            CROSS JOIN LATERAL (VALUES (1, r.destino = coalesce(r.calha, r.destino)),
                                       (2, coalesce(r.curral, r.destino) = coalesce(r.calha, r.destino)),
                                       (3, coalesce(r.calha, r.destino) = coalesce(r.final, r.destino)),
                                       (4, coalesce(r.final, r.destino) = coalesce(r.camara, r.destino))) t (tipo, igual)
           GROUP BY t.tipo) e
    CROSS JOIN LATERAL (VALUES ('_HAB', e.hab), ('_DES', e.des)) s (sufixo, valor)
  UNION ALL
  SELECT p_data_base, 1, 7950, 'R213_T' || t.tipo || '_' || c.codigo || s.sufixo, s.valor
    FROM (SELECT i.pistagem AS codigo, count(*) AS v5, sum(c.peso) AS p5,
                 count(*) FILTER (WHERE c.pedido <> 0) AS v6, coalesce(sum(c.peso) FILTER (WHERE c.pedido <> 0), 0) AS p6
            FROM pj_caixa c JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.item_tabela
           WHERE c.produto = 7950 GROUP BY i.pistagem) c
    CROSS JOIN LATERAL (VALUES (5, c.v5, c.p5), (6, c.v6, c.p6), (7, c.v5 - c.v6, c.p5 - c.p6)) t (tipo, v, p)
    CROSS JOIN LATERAL (VALUES ('_VOL', t.v), ('_LIQ', t.p)) s (sufixo, valor)
   WHERE t.tipo = 5 OR c.v6 > 0;

  DROP TABLE pj_registro, pj_caixa, pj_r209;
END
$$;
