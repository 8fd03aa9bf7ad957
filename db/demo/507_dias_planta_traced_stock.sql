-- Rows planted by the plant-day generator for the classification and
-- quality reports (R105, R106) and the traced stock (R06), on a line of
-- their own in company 1 (slaughter line 7120; sequences from 7101) on the
-- second day, so that the other families' lines keep their plan:
--   lot 7810001 (UE, with its goods receipt) and lot 7810002 (CHN, whose
--   order has no goods receipt);
--   record 7810101: both halves quartered (traseiro and dianteiro each);
--     its band-1 traseiro is sold and also deboned, its band-1 dianteiro
--     stays in stock, its band-2 traseiro is deboned and its band-2
--     dianteiro sold; occurrences H1HT on the whole carcass and H1HD on half
--     A (one type, "H1 HEMATOMA", at two places);
--   record 7810102: half A condemned (typification 7002), half B not;
--   record 7810103: a typification whose CONDENACAO is empty (7121), half B
--     without an address (its chamber is half A's), only half A quartered;
--     occurrence H1AB on half B;
--   record 7810104: a weighing without an address (both halves);
--   record 7810105: in the sequestration chamber (7004), half A quartered;
--   record 7810106: 'NE', disqualified for CHN by two anomalies (FR, DC) and
--     by pH (band 1); occurrence H1HT on the whole carcass;
--   record 7810107: reclassified to UE (PROCEDENCIA_CLASSFINAL) away from its
--     lot's CHN;
--   record 7810108: not weighed;
--   deboning order 7810001 (the deboning weighings of 7810101): boxes in
--     stock, sold (to CHN), requisitioned (movement type H1C) and returned
--     ('DEV'), three pieces condemned;
--   a second domestic destination (7121 "H1D", MERCADO_INTERNO 1, TIPO_DESTINO
--     'D') beside MI; the sold quarter whose order item has no destination
--     goes there.
-- Stock lots (and their order items' allocations) take ids from 7815000: the
-- generator's lots of shipped received quarters reach into 78100nn.
-- Every weighed record of the generator's lines gets a classification
-- (7121 to 7123, by its id) where it has none, so the classification
-- reports have the days' volume.
--
-- The planned totals go to dias_planta.totais under line 7120 of company
-- 1: R105_CAB_<lot>_C<classification> and R105_PESO_..., the same per
-- quality (_Q<quality>) and R105_OCO_<lot>_<code> (lot 0: the day);
-- R106_<classification>_<item> and R06_<sigla>_<item> (R06V1_ for the first
-- version's habilitation), items named in the plan below; the recall's
-- counts of the company's day (R210_*), as the other planted lines do; and,
-- on the billing day of its sale, the shipped quarters map's R14_ items of
-- the quarters sold (as the generator names them).
CREATE OR REPLACE FUNCTION dias_planta.gerar_traced_stock(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  d pg_catalog.date := p_data_base - 1;
BEGIN
  -- what the generator's clean-up leaves
  DELETE FROM vanto_pcp.movimento_condenacao WHERE id_movimento_condenacao BETWEEN 7810000 AND 7819999;
  DELETE FROM vanto_ven.requisicao_produto_item WHERE id_requisicao_produto_item BETWEEN 7810000 AND 7819999;
  DELETE FROM vanto_ven.requisicao_produto WHERE id_requisicao_produto BETWEEN 7810000 AND 7819999;
  DELETE FROM vanto_mat.tipo_movimentacao WHERE id_tipo_movimentacao BETWEEN 7120 AND 7149;
  DELETE FROM vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate_ocorrencia BETWEEN 7810000 AND 7819999;
  DELETE FROM vanto_pec.ocorrencia_qualidade WHERE id_ocorrencia_qualidade BETWEEN 7810000 AND 7819999;
  DELETE FROM vanto_pec.tipo_ocorrencia_qualidade WHERE id_tipo_ocorrencia_qualidade BETWEEN 7120 AND 7149;
  DELETE FROM vanto_pec.local_ocorrencia WHERE id_local_ocorrencia BETWEEN 7120 AND 7149;
  DELETE FROM vanto_pec.linha_abate WHERE id_linha_abate BETWEEN 7120 AND 7149;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7120 AND 7149;
  DELETE FROM vanto_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado BETWEEN 7120 AND 7149;
  DELETE FROM vanto_mat.almoxarifado WHERE codigo_almoxarifado BETWEEN 7120 AND 7149;

  -- Reference rows ----------------------------------------------------------
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7120, 1, 'ABATE H1 CLASSIFICAÇÃO', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_pec.linha_abate (id_linha_abate, codigo_linha_abate, descricao, padrao) VALUES
    (7121, 7121, 'H1 NOVILHO PRECOCE', 0), (7122, 7122, 'H1 BOI PESADO', 0), (7123, 7123, 'H1 VACA GORDA', 0);
  INSERT INTO vanto_pec.tipo_ocorrencia_qualidade (id_tipo_ocorrencia_qualidade, descricao) VALUES
    (7121, 'H1 HEMATOMA'), (7122, 'H1 ABSCESSO');
  INSERT INTO vanto_pec.local_ocorrencia (id_local_ocorrencia, descricao) VALUES
    (7121, 'H1 TRASEIRO'), (7122, 'H1 DIANTEIRO');
  INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao, id_tipo_ocorrencia_qualidade,
                                              id_local_ocorrencia) VALUES
    (7810001, 'H1HT', 'HEMATOMA NO TRASEIRO', 7121, 7121), (7810002, 'H1HD', 'HEMATOMA NO DIANTEIRO', 7121, 7122),
    (7810003, 'H1AB', 'ABSCESSO NO TRASEIRO', 7122, 7121);
  INSERT INTO vanto_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria, condenacao, motivo_desclassificacao)
  VALUES (7121, 'H1 SEM CONDENAÇÃO INFORMADA', 0, NULL, NULL);
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo,
                                       mercado_interno)
  VALUES (7121, 'H1D', 'H1 MERCADO DOMÉSTICO', 'D', 9, 1, 1);
  INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (7120, 1, 'CÂMARAS H1');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7121, 7120, 7002, 'TRILHO H1-2'), (7122, 7120, 7003, 'TRILHO H1-3'), (7124, 7120, 7004, 'TRILHO H1-4');
  INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, cnpj) VALUES
    (7121, 'H1 DISTRIBUIDORA LTDA.', '10.000.121/0001-21');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, peso_liquido,
                                 quantidade_embalagem)
  VALUES (7121, 71121, 'H1 CONTRAFILÉ EMBALADO', 7004, 20, 10);
  INSERT INTO vanto_mat.tipo_movimentacao (id_tipo_movimentacao, codigo, descricao) VALUES
    (7121, 'H1C', 'H1 CONSUMO INTERNO');

  -- The plan ---------------------------------------------------------------
  CREATE TEMP TABLE ts_lote AS
  SELECT * FROM (VALUES (7810001, 4001, 1, true), (7810002, 4003, 2, false))
    v (id_lote, destino, sequencia, recebido);
  CREATE TEMP TABLE ts_registro AS
  SELECT * FROM (VALUES
    -- id, lot, sequence, classification, quality, typification A/B, result, weights,
    -- addresses A/B, weighed, final habilitation
    (7810101, 7810001, 1, 7121, 7001, 7001, 7001, 'EX', 150.00, 149.00, 7121, 7121, true, NULL::integer),
    (7810102, 7810001, 2, 7121, 7002, 7002, 7001, 'EX', 140.00, 141.00, 7121, 7121, true, NULL),
    (7810103, 7810001, 3, 7122, 7001, 7121, 7121, 'EX', 160.00, 160.50, 7122, NULL, true, NULL),
    (7810104, 7810001, 4, 7122, 7003, 7001, 7001, 'EX', 155.00, 154.00, NULL, NULL, true, NULL),
    (7810105, 7810002, 5, 7121, 7001, 7001, 7001, 'EX', 130.00, 131.00, 7124, 7124, true, NULL),
    (7810106, 7810002, 6, 7122, 7002, 7001, 7001, 'NE', 145.00, 146.00, 7122, 7122, true, NULL),
    (7810107, 7810002, 7, 7121, 7001, 7001, 7001, 'EX', 120.00, 121.00, 7121, 7121, true, 4001),
    (7810108, 7810001, 8, 7121, 7001, 7001, 7001, 'EX', NULL, NULL, 7121, 7121, false, NULL))
    v (id, id_lote, sequencia, classificacao, qualidade, tip_a, tip_b, resultado, peso1, peso2, end_a, end_b, pesado,
       classfinal);
  -- quarters: entry lot, record, band, product, weight, address, state
  -- ('V' sold, 'VD' sold and deboned, 'D' deboned, 'E' stock)
  CREATE TEMP TABLE ts_quarto AS
  SELECT * FROM (VALUES
    (7815011, 7810101, 1, 7001, 72.000, 7121, 'VD', NULL::integer),
    (7815012, 7810101, 1, 7002, 58.000, 7121, 'E', NULL),
    (7815013, 7810101, 2, 7001, 71.000, 7121, 'D', NULL),
    (7815014, 7810101, 2, 7002, 57.000, 7121, 'V', 4003),
    (7815015, 7810103, 1, 7001, 77.000, 7122, 'E', NULL),
    (7815016, 7810103, 1, 7002, 62.000, 7122, 'E', NULL),
    (7815017, 7810105, 1, 7001, 62.500, 7124, 'E', NULL))
    v (id_lote_entrada, id, banda, produto, peso, endereco, estado, destino_venda);
  -- deboned boxes of order 7810001: lot, pieces, weight, chamber, kind
  -- ('E' stock, 'V' sold, 'R' requisitioned, 'DEV' returned)
  CREATE TEMP TABLE ts_caixa AS
  SELECT * FROM (VALUES
    (7815101, 10, 20.000, 7002, 'E'), (7815102, 12, 22.000, 7002, 'V'), (7815103, 8, 15.000, 7002, 'R'),
    (7815104, 5, 9.000, 7002, 'DEV'))
    v (id_lote_entrada, pecas, peso, camara, estado);

  -- Rows ------------------------------------------------------------------
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  SELECT id_lote, 1, d, 7001, 7001, 7120 FROM ts_lote;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT id_lote, id_lote, sequencia, 900 + sequencia, d, 1, destino FROM ts_lote;
  INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado)
  SELECT id_lote, id_lote FROM ts_lote WHERE recebido;
  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, sexo,
     id_idade, id_raca, id_especie, id_tipificacao, id_tipificacao_b, id_qualidade, id_qualidade_b, id_linha_abate,
     resultado_classificacao, ultimo_ponto_atualizado, procedencia_classfinal, id_endereco_almoxarifado,
     id_endereco_almoxarifado_b, id_carcaca_pesagem, manual)
  SELECT r.id, 1, d, 7100 + r.sequencia, lpad((7100 + r.sequencia)::text, 4, '0'), '1057810' || lpad(r.sequencia::text, 8, '0'),
         r.id_lote, 'M', 7002, 7001, 7001, r.tip_a, r.tip_b, r.qualidade, r.qualidade, r.classificacao, r.resultado,
         'FIN', r.classfinal, r.end_a, r.end_b, CASE WHEN r.pesado THEN r.id END, 0
    FROM ts_registro r;
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                         id_qualidade_carcaca, id_qualidade_carcaca_b, peso1, peso2, data_pesagem,
                                         id_endereco_almoxarifado, id_idade)
  SELECT r.id, r.id_lote, r.id, 7001, r.qualidade, r.qualidade, r.peso1, r.peso2, d + interval '10 hours', r.end_a,
         7002
    FROM ts_registro r WHERE r.pesado;
  INSERT INTO vanto_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate,
                                                   id_ocorrencia_qualidade, banda) VALUES
    (7810001, 7810101, 7810001, 'AB'), (7810002, 7810101, 7810002, 'A'), (7810003, 7810103, 7810003, 'B'),
    (7810004, 7810106, 7810001, 'AB');
  -- two anomalies that disqualify for CHN, and the pH of band 1
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  VALUES (7810001, 7810106, 'NE', 'FR', 'DIF', 'AB', 0, d + interval '9 hours', 4003, 4002),
         (7810002, 7810106, 'NE', 'DC', 'FIN', 'AB', 0, d + interval '9 hours', 4003, 4002);
  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, maturacao)
  VALUES (7810001, 7120, 7003, 7010, d, d + interval '19 hours', d + interval '31 hours 30 minutes', 0);
  INSERT INTO vanto_pec.historico_abertura_camara_item
    (id_hist_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, valor_ph,
     resultado_classificacao, id_destino_abate, desclassificado_ph)
  VALUES (7810001, 7810001, 7810106, 1, 6.40, 'NE', 4002, 1), (7810002, 7810001, 7810106, 2, 5.80, 'NE', 4002, 0),
         (7810003, 7810001, 7810103, 1, 5.70, 'EX', 4001, 0);

  -- the sales: one order of customer 7121, billed and loaded the day after
  -- slaughter, once quartered and deboned, as the plant's own orders are
  -- (the shipped quarters map of the company counts its two quarters: the
  -- plan below)
  INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_faturamento,
                                data_entrega)
  VALUES (7810001, 781001, 1, 7121, d + 1, d + 3);
  INSERT INTO vanto_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_destino_abate,
                                     quantidade, peso)
  VALUES (7810001, 7810001, 7001, NULL, 1, 72), (7810002, 7810001, 7002, 4003, 1, 57),
         (7810003, 7810001, 7121, 4003, 12, 22);
  INSERT INTO vanto_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                          peso, data_movimentacao)
  VALUES (7815011, 7810001, 7001, 1, 72, d + 1 + interval '16 hours'),
         (7815014, 7810002, 7002, 1, 57, d + 1 + interval '16 hours 5 minutes'),
         (7815102, 7810003, 7121, 12, 22, d + 1 + interval '16 hours 10 minutes');

  -- quartering the day after
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, codigo_almoxarifado, id_camara,
     id_endereco_almoxarifado, procedencia, id_item_pedido_lote, expedido, usuario_criacao)
  SELECT q.id_lote_entrada, q.id_lote_entrada, q.produto, 1, 7120, 1, q.peso, 'PRD', d, d + 1,
         d + 1 + interval '6 hours', 7120, e.id_camara, q.endereco, l.destino,
         CASE WHEN q.estado IN ('V', 'VD') THEN q.id_lote_entrada END,
         CASE WHEN q.estado IN ('V', 'VD') THEN 1 ELSE 0 END, 'QUARTEIO'
    FROM ts_quarto q
    JOIN ts_registro r ON r.id = q.id
    JOIN ts_lote l ON l.id_lote = r.id_lote
    JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = q.endereco;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT q.id_lote_entrada, q.id, q.banda, q.id_lote_entrada, q.produto, q.peso, 'Q', 'Q', d + 1 + interval '6 hours'
    FROM ts_quarto q;

  -- deboning: the order, the weighings of the deboned quarters, its boxes
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura, data_encerramento)
  VALUES (7810001, 'DESOSSA H1', 'P', 1, 7120, 7004, d + 1, d + 1, d + 1 + interval '18 hours');
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, sif)
  VALUES (7810001, 7810001, d + 1, 4001, '1234');
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento)
  SELECT 7810000 + row_number() OVER (ORDER BY q.id_lote_entrada), 7810001, q.id_lote_entrada, q.id, q.produto,
         q.banda, round(q.peso * 0.98, 3), d + 1 + interval '8 hours'
    FROM ts_quarto q WHERE q.estado IN ('D', 'VD');
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, id_tabela_pcp, id_item_tabela_pcp,
     codigo_almoxarifado, id_camara, id_item_pedido_lote, expedido, usuario_criacao)
  SELECT c.id_lote_entrada, c.id_lote_entrada, 7121, 1, 7120, c.pecas, c.peso,
         CASE WHEN c.estado = 'DEV' THEN 'DEV' ELSE 'PRD' END, d, d + 1, d + 1 + interval '12 hours', 7810001, NULL,
         7120, c.camara, CASE WHEN c.estado = 'V' THEN c.id_lote_entrada END, CASE WHEN c.estado = 'V' THEN 1 ELSE 0 END,
         'DESOSSA'
    FROM ts_caixa c;
  INSERT INTO vanto_ven.requisicao_produto (id_requisicao_produto, codigo_empresa, id_tipo_movimentacao, data)
  VALUES (7810001, 1, 7121, d + 2);
  INSERT INTO vanto_ven.requisicao_produto_item (id_requisicao_produto_item, id_requisicao_produto, id_lote_entrada)
  SELECT 7810000 + row_number() OVER (ORDER BY id_lote_entrada), 7810001, id_lote_entrada FROM ts_caixa
   WHERE estado = 'R';
  INSERT INTO vanto_pcp.movimento_condenacao (id_movimento_condenacao, id_tabela_pcp, sequencial_produto, quantidade)
  VALUES (7810001, 7810001, 7121, 3);

  -- the generator's weighed records: a classification by their id
  UPDATE vanto_pec.registro_abate
     SET id_linha_abate = 7121 + (id_registro_abate % 3)::integer
   WHERE id_registro_abate BETWEEN 7000000 AND 7999999 AND id_linha_abate IS NULL AND codigo_empresa IN (1, 2);

  -- Totals of the plan ----------------------------------------------------
  -- each half: its kind by the half's own typification (an empty
  -- CONDENACAO read as 0; half B without one of its own takes half A's),
  -- by the record's result and the pH of its band; its chamber by its own
  -- address (band B without one: band A's); quartered when a quarter of
  -- its band exists
  CREATE TEMP TABLE ts_meia AS
  SELECT r.*, b.banda, l.destino AS destino_lote, coalesce(r.classfinal, l.destino) AS habilitacao,
         CASE b.banda WHEN 1 THEN r.peso1 ELSE r.peso2 END AS peso,
         (SELECT e.id_camara FROM vanto_mat.endereco_almoxarifado e
           WHERE e.id_endereco_almoxarifado = CASE b.banda WHEN 1 THEN r.end_a ELSE coalesce(r.end_b, r.end_a) END)
           AS camara,
         CASE WHEN coalesce(t.condenacao, 0) = 1 OR r.resultado IN ('NE', 'NR') OR (r.id = 7810106 AND b.banda = 1)
              THEN 2 ELSE 1 END AS tipo,
         CASE WHEN coalesce(ta.condenacao, 0) = 1 OR r.resultado IN ('NE', 'NR') OR r.id = 7810106
              THEN 2 ELSE 1 END AS tipo_registro,
         EXISTS (SELECT 1 FROM ts_quarto q WHERE q.id = r.id AND q.banda = b.banda) AS quarteada
    FROM ts_registro r
    JOIN ts_lote l ON l.id_lote = r.id_lote
    CROSS JOIN (VALUES (1), (2)) b (banda)
    JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = CASE b.banda WHEN 1 THEN r.tip_a ELSE r.tip_b END
    JOIN vanto_pec.tipificacao_gado ta ON ta.id_tipificacao_gado = r.tip_a
   WHERE r.pesado;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d, 1, 7120, item, sum(valor) FROM (
    -- R105: heads and weight per lot (0: the day) and classification or
    -- quality; occurrences per code (2 for the whole carcass)
    SELECT 'R105_CAB_' || u.lote || '_C' || r.classificacao AS item, 1::numeric AS valor
      FROM ts_registro r CROSS JOIN LATERAL (VALUES (r.id_lote), (0)) u (lote) WHERE r.pesado
    UNION ALL SELECT 'R105_PESO_' || u.lote || '_C' || r.classificacao, r.peso1 + r.peso2
      FROM ts_registro r CROSS JOIN LATERAL (VALUES (r.id_lote), (0)) u (lote) WHERE r.pesado
    UNION ALL SELECT 'R105_CAB_' || u.lote || '_Q' || r.qualidade, 1
      FROM ts_registro r CROSS JOIN LATERAL (VALUES (r.id_lote), (0)) u (lote) WHERE r.pesado
    UNION ALL SELECT 'R105_PESO_' || u.lote || '_Q' || r.qualidade, r.peso1 + r.peso2
      FROM ts_registro r CROSS JOIN LATERAL (VALUES (r.id_lote), (0)) u (lote) WHERE r.pesado
    UNION ALL SELECT 'R105_OCO_' || u.lote || '_' || o.codigo, CASE ro.banda WHEN 'AB' THEN 2 ELSE 1 END
      FROM vanto_pec.registro_abate_ocorrencia ro
      JOIN vanto_pec.ocorrencia_qualidade o ON o.id_ocorrencia_qualidade = ro.id_ocorrencia_qualidade
      JOIN ts_registro r ON r.id = ro.id_registro_abate AND r.pesado
      CROSS JOIN LATERAL (VALUES (r.id_lote), (0)) u (lote)
    -- R106 per classification: animals and their weight, per quality; the
    -- animals with an occurrence of a type (each animal once) and per place
    UNION ALL SELECT 'R106_' || r.classificacao || '_ANIMAIS', 1 FROM ts_registro r WHERE r.pesado
    UNION ALL SELECT 'R106_' || r.classificacao || '_PESO_ANIMAIS', r.peso1 + r.peso2 FROM ts_registro r WHERE r.pesado
    UNION ALL SELECT 'R106_' || r.classificacao || '_QUALIDADE_' || r.qualidade, 1 FROM ts_registro r WHERE r.pesado
    UNION ALL SELECT 'R106_' || x.classificacao || '_OCORRENCIA_' || x.tipo, count(DISTINCT x.id)
      FROM (SELECT r.classificacao, r.id, o.id_tipo_ocorrencia_qualidade AS tipo
              FROM vanto_pec.registro_abate_ocorrencia ro
              JOIN vanto_pec.ocorrencia_qualidade o ON o.id_ocorrencia_qualidade = ro.id_ocorrencia_qualidade
              JOIN ts_registro r ON r.id = ro.id_registro_abate AND r.pesado) x
     GROUP BY x.classificacao, x.tipo
    UNION ALL SELECT 'R106_' || x.classificacao || '_LOCAL_' || x.tipo || '_' || x.lugar, count(*)
      FROM (SELECT DISTINCT r.classificacao, r.id, o.id_tipo_ocorrencia_qualidade AS tipo, o.id_local_ocorrencia AS lugar
              FROM vanto_pec.registro_abate_ocorrencia ro
              JOIN vanto_pec.ocorrencia_qualidade o ON o.id_ocorrencia_qualidade = ro.id_ocorrencia_qualidade
              JOIN ts_registro r ON r.id = ro.id_registro_abate AND r.pesado) x
     GROUP BY x.classificacao, x.tipo, x.lugar
    -- carcass stock per group and chamber (0: no address): halves, quartered
    -- halves, halves in stock and their weights; R06 per kind too
    UNION ALL SELECT g.prefixo || '_CAMARA_' || coalesce(m.camara, 0) || u.sufixo, u.valor
      FROM ts_meia m
      CROSS JOIN LATERAL (VALUES ('R106_' || m.classificacao), ('R06_' || m.habilitacao),
                                 ('R06_' || m.habilitacao || '_K' || m.tipo),
                                 ('R06V1_' || m.destino_lote), ('R06V1_' || m.destino_lote || '_K' || m.tipo_registro))
        g (prefixo)
      CROSS JOIN LATERAL (VALUES ('_MEIAS', 1::numeric), ('_PESO', m.peso),
                                 ('_QUARTEADAS', CASE WHEN m.quarteada THEN 1 ELSE 0 END),
                                 ('_PESO_QUARTEADAS', CASE WHEN m.quarteada THEN m.peso ELSE 0 END),
                                 ('_ESTOQUE', CASE WHEN m.quarteada THEN 0 ELSE 1 END),
                                 ('_PESO_ESTOQUE', CASE WHEN m.quarteada THEN 0 ELSE m.peso END)) u (sufixo, valor)
    -- quarters per group: produced, in stock, deboned and sold (a quarter
    -- sold and also deboned is sold), pieces and weight
    UNION ALL SELECT g.prefixo || '_QUARTOS_' || u.estado || u.sufixo, u.valor
      FROM ts_quarto q
      JOIN ts_meia m ON m.id = q.id AND m.banda = q.banda
      CROSS JOIN LATERAL (VALUES ('R106_' || m.classificacao), ('R06_' || m.habilitacao),
                                 ('R06_' || m.habilitacao || '_K' || m.tipo)) g (prefixo)
      CROSS JOIN LATERAL (VALUES ('PRODUZIDOS', '', 1::numeric), ('PRODUZIDOS', '_PESO', q.peso),
                                 (CASE q.estado WHEN 'E' THEN 'ESTOQUE' WHEN 'D' THEN 'DESOSSADOS' ELSE 'VENDIDOS' END,
                                  '', 1), 
                                 (CASE q.estado WHEN 'E' THEN 'ESTOQUE' WHEN 'D' THEN 'DESOSSADOS' ELSE 'VENDIDOS' END,
                                  '_PESO', q.peso)) u (estado, sufixo, valor)
    -- deboned boxes of the group's orders: in stock, sold, requisitioned
    UNION ALL SELECT g.prefixo || '_CAIXAS_' || c.estado || u.sufixo, u.valor
      FROM ts_caixa c
      CROSS JOIN (VALUES ('R106_7121'), ('R06_4001')) g (prefixo)
      CROSS JOIN LATERAL (VALUES ('', 1::numeric), ('_PECAS', c.pecas), ('_PESO', c.peso)) u (sufixo, valor)
    -- the main rows of R06: the habilitation's records and weight, those
    -- disqualified at slaughter (by an anomaly) or by pH, and the ones left
    -- habilitated (the union of both taken off once)
    UNION ALL SELECT 'R06_' || r.hab || u.sufixo, u.valor
      FROM (SELECT r.*, coalesce(r.classfinal, l.destino) AS hab FROM ts_registro r
              JOIN ts_lote l ON l.id_lote = r.id_lote WHERE r.pesado) r
      CROSS JOIN LATERAL (VALUES ('_ABATIDOS', 1::numeric), ('_PESO_ABATIDOS', r.peso1 + r.peso2),
                                 ('_DESCLASSIFICADOS_ABATE', CASE WHEN r.id = 7810106 THEN 1 ELSE 0 END),
                                 ('_DESCLASSIFICADOS_PH', CASE WHEN r.id = 7810106 THEN 1 ELSE 0 END),
                                 ('_HABILITADOS', CASE WHEN r.id = 7810106 THEN 0 ELSE 1 END),
                                 ('_PESO_HABILITADOS', CASE WHEN r.id = 7810106 THEN 0 ELSE r.peso1 + r.peso2 END))
        u (sufixo, valor)
    UNION ALL SELECT 'R06V1_' || l.destino || '_ABATIDOS', 1
      FROM ts_registro r JOIN ts_lote l ON l.id_lote = r.id_lote WHERE r.pesado
    -- the recall's counts of the company's day, for the day and per lot
    -- number and species: heads, halves weighed, quartered (each once) and
    -- not, quarters deboned and shipped (a quarter sold and deboned counts
    -- in both), and the balance
    UNION ALL SELECT x.item || u.s, x.valor
      FROM (SELECT r.*, 900 + l.sequencia AS lote,
                   (SELECT count(DISTINCT q.banda) FROM ts_quarto q WHERE q.id = r.id) AS meias,
                   (SELECT count(*) FROM ts_quarto q WHERE q.id = r.id AND q.estado IN ('D', 'VD')) AS desossados,
                   (SELECT count(*) FROM ts_quarto q WHERE q.id = r.id AND q.estado IN ('V', 'VD')) AS expedidos
              FROM ts_registro r JOIN ts_lote l ON l.id_lote = r.id_lote) r
      CROSS JOIN LATERAL (VALUES ('R210_CABECAS', 1::numeric),
                                 ('R210_CARCACAS', CASE WHEN r.pesado THEN 2 ELSE 0 END),
                                 ('R210_MEIAS_NAO_QUARTEADAS', CASE WHEN r.pesado THEN 2 - r.meias ELSE 0 END),
                                 ('R210_MEIAS_QUARTEADAS', r.meias), ('R210_QUARTOS_DESOSSADOS', r.desossados),
                                 ('R210_QUARTOS_EXPEDIDOS', r.expedidos),
                                 ('R210_SALDO', r.meias - r.desossados - r.expedidos)) x (item, valor)
      CROSS JOIN LATERAL (VALUES (''), ('_L' || r.lote || '_E7001')) u (s)
  ) t
  GROUP BY item
  HAVING sum(valor) <> 0;

  -- the shipped quarters map, which lists the shipped quarters of every
  -- line of the company: the two quarters sold, on their billing day, per
  -- family reference (1 hindquarter, 3 forequarter), with the weight
  -- allocated to the order and the box's own, and the legend's pairs by
  -- habilitation (these records have no final one: their lot's) and result,
  -- and by their lot's habilitation;
  -- the deboned box sold has a family of reference 0 and is not listed
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d + 1, 1, 7120, x.item, sum(x.valor)
    FROM (SELECT CASE q.produto WHEN 7001 THEN 1 ELSE 3 END AS ref, q.peso, da.sigla, r.resultado
            FROM ts_quarto q
            JOIN ts_registro r ON r.id = q.id
            JOIN ts_lote l ON l.id_lote = r.id_lote
            JOIN vanto_pec.destino_abate da ON da.id_destino_abate = l.destino
           WHERE q.estado IN ('V', 'VD')) s
    CROSS JOIN LATERAL (VALUES ('R14_PECAS_REF_' || s.ref, 1::numeric), ('R14_PESO_REF_' || s.ref, s.peso),
                               ('R14_PESO_CAIXA_REF_' || s.ref, s.peso),
                               ('R14_LEG_' || s.sigla || '_' || s.resultado || '_REF_' || s.ref, 1),
                               ('R14_LEG_PESO_' || s.sigla || '_' || s.resultado || '_REF_' || s.ref, s.peso),
                               ('R14_LOTE_' || s.sigla || '_REF_' || s.ref, 1))
      x (item, valor)
   GROUP BY x.item;

  DROP TABLE ts_lote, ts_registro, ts_quarto, ts_caixa, ts_meia;
END $$;
