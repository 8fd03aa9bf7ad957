-- Rows planted by the plant-day generator for the condemnation synthesis
-- (R150) and the quality-occurrence analysis (R107), on a line of their own
-- (7610 of company 1), all on the second day:
--   production order 7610001, programmed for the day: a liver item for a
--     sales order to UE (K1 ALEMANHA) and a kidney item without a sales
--     order (domestic market), each with a box of the day; its movements:
--     two equal ones (liver, reason 7610, 2 pieces, 3.5 kg each) and a
--     weightless one (kidney, reason 7611, 1 piece, no weight);
--   production order 7610002, boxed on the day and on the day after: one
--     liver movement (4 pieces, 6 kg) that names no item;
--   production order 7610003, whose item has no boxes: its movement (5
--     pieces) prints nowhere;
--   lots 61 (UE), 62 (CHN) and 63 (no destination) slaughtered on the line,
--     their records weighed; quality occurrences (a band "AB" counts 2
--     halves, "A" or "B" 1):
--       7610101 (lot 61): K1HP on the whole carcass and K1HQ on half A, one
--         type and one place (3 halves), K1HC on half B;
--       7610102 (lot 61): K1CP on half A, K1HC on the whole carcass;
--       7610103 (lot 61): no typification, K1HP on the whole carcass: none;
--       7610104 (lot 62, quality 7002): K1HP on half A, K1CP on the whole
--         carcass;
--       7610105 (lot 63, without destination): K1HP: none.
-- The planned figures go to dias_planta.totais under the line 7610 and the
-- day: per order and habilitation the condemned pieces and kilograms
-- ('R150_OP_7610001_UE_PECAS', _PESO), each movement once; per lot sequence,
-- occurrence type and place the halves ('R107_61_7610_7610'; lot 0: the
-- day); and the recall's counts of the company's day (R210_*), as the other
-- planted lines do.
CREATE OR REPLACE FUNCTION dias_planta.gerar_condenacao_ocorrencias(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.movimento_condenacao WHERE id_movimento_condenacao BETWEEN 7610000 AND 7619999;
  DELETE FROM vanto_pcp.motivo_condenacao WHERE id_motivo_condenacao BETWEEN 7610 AND 7619;
  DELETE FROM vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate_ocorrencia BETWEEN 7610000 AND 7619999;
  DELETE FROM vanto_pec.ocorrencia_qualidade WHERE id_ocorrencia_qualidade BETWEEN 7610000 AND 7619999;
  DELETE FROM vanto_pec.tipo_ocorrencia_qualidade WHERE id_tipo_ocorrencia_qualidade BETWEEN 7610 AND 7619;
  DELETE FROM vanto_pec.local_ocorrencia WHERE id_local_ocorrencia BETWEEN 7610 AND 7619;
  DELETE FROM vanto_pec.linha_abate WHERE id_linha_abate BETWEEN 7610 AND 7619;
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7610000 AND 7619999;
  DELETE FROM vanto_fis.pais WHERE codigo_pais BETWEEN 7610 AND 7619;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7610 AND 7619;

  -- Reference rows ----------------------------------------------------------
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7610, 1, 'ABATE K1 CONDENAÇÃO', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_pcp.motivo_condenacao (id_motivo_condenacao, descricao) VALUES
    (7610, 'K1 ABSCESSO'), (7611, 'K1 CONTAMINAÇÃO');
  INSERT INTO vanto_fis.pais (codigo_pais, descricao) VALUES (7610, 'K1 ALEMANHA');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
    (7610, 76100, 'K1 FÍGADO BOVINO'), (7611, 76110, 'K1 RIM BOVINO');
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, codigo_pais)
  VALUES (7610101, 1, 4001, 7610);
  INSERT INTO vanto_pec.linha_abate (id_linha_abate, codigo_linha_abate, descricao, padrao) VALUES
    (7610, 7610, 'K1 NOVILHO', 0), (7611, 7611, 'K1 VACA', 0);
  INSERT INTO vanto_pec.tipo_ocorrencia_qualidade (id_tipo_ocorrencia_qualidade, descricao) VALUES
    (7610, 'K1 HEMATOMA'), (7611, 'K1 CONTUSÃO');
  INSERT INTO vanto_pec.local_ocorrencia (id_local_ocorrencia, descricao) VALUES
    (7610, 'K1 PALETA'), (7611, 'K1 COSTELA');
  INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao, id_tipo_ocorrencia_qualidade,
                                              id_local_ocorrencia) VALUES
    (7610001, 'K1HP', 'HEMATOMA NA PALETA', 7610, 7610), (7610002, 'K1HQ', 'HEMATOMA PROFUNDO NA PALETA', 7610, 7610),
    (7610003, 'K1HC', 'HEMATOMA NA COSTELA', 7610, 7611), (7610004, 'K1CP', 'CONTUSÃO NA PALETA', 7611, 7610);

  -- Condemnations ------------------------------------------------------------
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao,
                                    data_programacao, data_abertura)
  VALUES (7610001, 'K1 MIÚDOS ' || to_char(dia, 'DD/MM/YYYY'), 'P', 1, 7610, dia, dia),
         (7610002, 'K1 MIÚDOS II ' || to_char(dia, 'DD/MM/YYYY'), 'P', 1, 7610, dia, dia),
         (7610003, 'K1 MIÚDOS SEM CAIXAS', 'P', 1, 7610, dia, dia);
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         id_ordem_venda, data_abate, data_etiqueta)
  VALUES (7610011, 7610001, 7610, 1, 7610101, dia, dia), (7610012, 7610001, 7611, 1, NULL, dia, dia),
         (7610021, 7610002, 7610, 1, NULL, dia, dia), (7610031, 7610003, 7610, 1, NULL, dia, dia);
  -- boxes: item, production day (0: the day, 1: the day after)
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade, id_tabela_pcp,
     id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, usuario_criacao)
  SELECT v.id, v.id, i.sequencial_produto, 1, 7610, 10, 20.000, 'PRD', dia, dia + v.d, dia + v.d + interval '14 hours',
         dia + v.d, dia + 30, i.id_tabela_pcp, i.id_item_tabela_pcp, 7001, '1234', 'MIUDOS'
    FROM (VALUES (7610401, 7610011, 0), (7610402, 7610012, 0), (7610403, 7610021, 0), (7610404, 7610021, 1))
         v (id, item, d)
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = v.item;
  CREATE TEMP TABLE k1_mov AS
  SELECT * FROM (VALUES (7610101, 7610001, 7610011, 7610, 7610, 2, 3.500),
                        (7610102, 7610001, 7610011, 7610, 7610, 2, 3.500),
                        (7610103, 7610001, 7610012, 7611, 7611, 1, NULL),
                        (7610201, 7610002, NULL, 7610, 7610, 4, 6.000),
                        (7610301, 7610003, 7610031, 7610, 7610, 5, 9.000))
    v (id, op, item, produto, motivo, pecas, peso);
  INSERT INTO vanto_pcp.movimento_condenacao (id_movimento_condenacao, id_tabela_pcp, sequencial_produto, quantidade,
                                              id_linha_producao, id_item_tabela_pcp, id_motivo_condenacao, peso)
  SELECT id, op, produto, pecas, 7610, item, motivo, peso FROM k1_mov;
  -- the plan: each movement of an order with boxes once, under the
  -- habilitation of its item (the order's first item when it names none)
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7610, 'R150_OP_' || m.op || '_' || coalesce(d.sigla, 'MI') || '_' || x.medida, sum(x.valor)
    FROM k1_mov m
    JOIN vanto_pcp.item_tabela_pcp i
      ON i.id_item_tabela_pcp = coalesce(m.item, (SELECT min(i2.id_item_tabela_pcp) FROM vanto_pcp.item_tabela_pcp i2
                                                   WHERE i2.id_tabela_pcp = m.op))
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate
   CROSS JOIN LATERAL (VALUES ('PECAS', m.pecas::numeric), ('PESO', coalesce(m.peso, 0))) x (medida, valor)
   WHERE EXISTS (SELECT 1 FROM vanto_pcp.lote_entrada l WHERE l.id_tabela_pcp = m.op)
   GROUP BY 1, 2, 3, 4;

  -- Quality occurrences --------------------------------------------------------
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7610001, 1, dia, 7001, 7001, 7610), (7610002, 1, dia, 7001, 7001, 7610), (7610003, 1, dia, 7001, 7001, 7610);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7610001, 7610001, 61, 761, dia, 1, 4001), (7610002, 7610002, 62, 762, dia, 1, 4003),
         (7610003, 7610003, 63, 763, dia, 1, NULL);
  CREATE TEMP TABLE k1_registro AS
  SELECT * FROM (VALUES (7610101, 7610001, 1, 7610, 7001, 7001), (7610102, 7610001, 2, 7611, 7001, 7001),
                        (7610103, 7610001, 3, 7610, NULL, 7001), (7610104, 7610002, 4, 7610, 7001, 7002),
                        (7610105, 7610003, 5, 7610, 7001, 7001))
    v (id, id_lote, n, classificacao, tipificacao, qualidade);
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, id_especie, id_idade, id_raca,
                                        id_tipificacao, id_qualidade, id_qualidade_b, id_linha_abate,
                                        resultado_classificacao, ultimo_ponto_atualizado, id_carcaca_pesagem, manual)
  SELECT id, 1, dia, 9800 + n, lpad((9800 + n)::text, 4, '0'), '1057610' || lpad(n::text, 8, '0'), id_lote, 'M', 7001,
         7002, 7001, tipificacao, qualidade, qualidade, classificacao, 'EX', 'FIN', id, 0
    FROM k1_registro;
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                         id_qualidade_carcaca, id_qualidade_carcaca_b, peso1, peso2, data_pesagem,
                                         id_idade)
  SELECT id, id_lote, id, 7001, qualidade, qualidade, 120.00 + n, 121.00 + n, dia + interval '10 hours', 7002
    FROM k1_registro;
  INSERT INTO vanto_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate,
                                                   id_ocorrencia_qualidade, banda)
  VALUES (7610001, 7610101, 7610001, 'AB'), (7610002, 7610101, 7610002, 'A'), (7610003, 7610101, 7610003, 'B'),
         (7610004, 7610102, 7610004, 'A'), (7610005, 7610102, 7610003, 'AB'), (7610006, 7610103, 7610001, 'AB'),
         (7610007, 7610104, 7610001, 'A'), (7610008, 7610104, 7610004, 'AB'), (7610009, 7610105, 7610001, 'AB');
  -- the plan: the halves per lot, type and place (lot 0: the day) of the
  -- typified records of lots with a destination
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7610, 'R107_' || u.lote || '_' || oq.id_tipo_ocorrencia_qualidade || '_' || oq.id_local_ocorrencia,
         sum(CASE ro.banda WHEN 'AB' THEN 2 ELSE 1 END)
    FROM k1_registro r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote
    JOIN vanto_pec.registro_abate_ocorrencia ro ON ro.id_registro_abate = r.id
    JOIN vanto_pec.ocorrencia_qualidade oq ON oq.id_ocorrencia_qualidade = ro.id_ocorrencia_qualidade
   CROSS JOIN LATERAL (VALUES (l.sequencia), (0)) u (lote)
   WHERE r.tipificacao IS NOT NULL AND l.id_destino_abate IS NOT NULL
   GROUP BY 1, 2, 3, 4;

  -- the recall counts every record of the company: heads, weighed halves
  -- and halves not quartered, per day and per lot and species
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7610, x.item || u.s, sum(x.valor)
    FROM k1_registro r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote
   CROSS JOIN LATERAL (VALUES ('R210_CABECAS', 1), ('R210_CARCACAS', 2), ('R210_MEIAS_NAO_QUARTEADAS', 2)) x (item, valor)
   CROSS JOIN LATERAL (VALUES (''), ('_L' || l.numero_lote || '_E7001')) u (s)
   GROUP BY 1, 2, 3, 4;

  DROP TABLE k1_mov, k1_registro;
END $$;
