-- Rows planted by the plant-day generator for the deboning production
-- synthesis (R20), on a deboning line of its own (7650 of company 1), all
-- weighed on the second day:
--   production order 7650001 (family TRASEIRO), programmed for the second
--     day: boxes of "K4 PICANHA" for a sales order to UE (country
--     "K4 ALEMANHA") and for one to CHN ("K4 JAPÃO"), boxes of "K4 ACÉM"
--     without a sales order (domestic market); boxes produced on the second
--     and on the last day (an order output on two dates); a returned box and
--     a received box of the order, never counted as its output; its input:
--     two hindquarters quartered here (bands 1 and 2), a forequarter never
--     quartered (listed by its product) and a received hindquarter whose
--     reception's destination ("K4 MATURAÇÃO", K4M) matures it (and the
--     two hindquarters of a carcass of the plant, planted below by
--     gerar_sintese_desossa_bandas);
--   production order 7650002, weighed on the second day without output:
--     one hindquarter, its item at zero, and a received hindquarter whose
--     stock lot came from the maturing destination (K4M);
--   two more boxes of the UE picanha of the last day, made by the automated
--     line under pre-labels of two separation lots ("Lote EUA", sequences 1
--     and 2 of the last day); the order's other boxes have none.
-- The planned figures go to dias_planta.totais under the line 7650 and the
-- second day: per order and habilitation the pieces, boxes and kilograms
-- ('R20_OP_7650001_UE_PECAS', _CAIXAS, _PESO), per order
-- ('R20_OP_7650001_PECAS' ...), and the inputs per order
-- ('R20_ENT_7650001_PECAS', _PESO) and the matured ones
-- ('R20_ENT_7650001_MATURADO_PECAS', _PESO); per separation lot, by its
-- printed text, the pieces, boxes and kilograms ('R20V6_LOTE_<text>_PECAS'
-- ...). The two boxes' pre-labels are counted in the pre-label reports'
-- plan of the last day (PCP072, PCP073), kept under their line 7640.
CREATE OR REPLACE FUNCTION dias_planta.gerar_sintese_desossa(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.producao_automatica WHERE id_producao_automatica BETWEEN 7730000 AND 7739999;
  DELETE FROM vanto_pcp.pre_etiqueta WHERE id_pre_etiqueta BETWEEN 7730000 AND 7739999;
  DELETE FROM vanto_pcp.lote_separacao WHERE id_lote_separacao BETWEEN 7680 AND 7684;
  DELETE FROM vanto_pcp.ordem_producao WHERE id_ordem_producao BETWEEN 7650000 AND 7659999;
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7650000 AND 7659999;
  DELETE FROM vanto_fis.pais WHERE codigo_pais BETWEEN 7650 AND 7659;
  DELETE FROM vanto_ven.tipo_conservacao WHERE id_tipo_conservacao BETWEEN 7650 AND 7659;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7650 AND 7659;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7650, 1, 'DESOSSA K4', 'D', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo,
                                       maturacao_sanitaria)
  VALUES (7650, 'K4M', 'K4 MATURAÇÃO', 'P', 9, 1, 1);
  INSERT INTO vanto_fis.pais (codigo_pais, descricao) VALUES (7650, 'K4 ALEMANHA'), (7651, 'K4 JAPÃO');
  INSERT INTO vanto_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (7650, 'K4 RESFRIADO');
  INSERT INTO vanto_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material)
  VALUES (7650, 7001, 7650), (7651, 7003, 7651);
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_tipo_conservacao)
  VALUES (7650, 76500, 'K4 PICANHA', 7650, 7650), (7651, 76510, 'K4 ACÉM', 7651, 7650);
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, pais_destino)
  VALUES (7650001, 1, 4001, 7650), (7650002, 1, 4003, 7651);

  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura)
  VALUES (7650001, 'K4 DESOSSA ' || to_char(dia, 'DD/MM/YYYY'), 'P', 1, 7650, 7001, dia, dia),
         (7650002, 'K4 DESOSSA SEM SAÍDA', 'P', 1, 7650, 7001, dia, dia);
  -- item, order, product, sales order
  CREATE TEMP TABLE sd_item AS
  SELECT v.*, o.id_destino_abate AS destino
    FROM (VALUES (7650011, 7650001, 7650, 7650001), (7650012, 7650001, 7650, 7650002),
                 (7650013, 7650001, 7651, NULL), (7650021, 7650002, 7650, NULL)) v (id, op, produto, ordem_venda)
    LEFT JOIN vanto_ven.ordem_venda o ON o.id_ordem_venda = v.ordem_venda;
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         id_ordem_venda, data_abate, data_etiqueta)
  SELECT id, op, produto, 1, ordem_venda, dia - 1, dia FROM sd_item;
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, numero_certificado, sif)
  VALUES (7650001, 7650001, dia, 4001, 'K4-CERT-1', '1234'), (7650002, 7650002, dia, 4001, 'K4-CERT-2', '1234');
  -- boxes: item, pieces, kilograms, production day, returned, received
  CREATE TEMP TABLE sd_caixa AS
  SELECT v.*, i.op, i.produto, i.destino
    FROM (VALUES (7650101, 7650011, 10, 25.500, 0, false, false), (7650102, 7650011, 8, 20.250, 1, false, false),
                 (7650103, 7650012, 6, 15.000, 0, false, false), (7650104, 7650013, 12, 30.125, 0, false, false),
                 (7650105, 7650013, 4, 9.875, 1, false, false), (7650106, 7650011, 5, 12.000, 0, true, false),
                 (7650107, 7650011, 3, 7.500, 0, false, true), (7730001, 7650011, 7, 17.500, 1, false, false),
                 (7730002, 7650011, 9, 22.750, 1, false, false)) v (id, item, pecas, peso, d, devolvida, recebida)
    JOIN sd_item i ON i.id = v.item;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade, id_tabela_pcp,
     id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, id_item_lote_devolucao, id_item_recepcao_produto,
     usuario_criacao)
  SELECT id, id, produto, 1, 7650, pecas, peso, 'PRD', dia - 1, dia + d, dia + d + interval '14 hours', dia + d,
         dia + 30, op, item, 7001, '1234', CASE WHEN devolvida THEN 7650106 END,
         CASE WHEN recebida THEN 7650207 END, 'K4 DESOSSA'
    FROM sd_caixa;
  -- the automated line's boxes: a pre-label of a separation lot each
  INSERT INTO vanto_pcp.lote_separacao (id_lote_separacao, data_lote, sequencia_lote)
  VALUES (7680, dia + 1, 1), (7681, dia + 1, 2);
  INSERT INTO vanto_pcp.pre_etiqueta (id_pre_etiqueta, sequencial_produto, id_linha_producao, data_criacao,
                                      usuario_criacao, id_lote_separacao)
  VALUES (7730001, 7650, 7650, dia + 1 + interval '6 hours', 'K8_ETIQUETAS', 7680),
         (7730002, 7650, 7650, dia + 1 + interval '6 hours', 'K8_ETIQUETAS', 7681);
  INSERT INTO vanto_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, id_lote_entrada,
                                             origem_automatica, data_producao)
  VALUES (7730001, 7730001, 7730001, 1, dia + 1 + interval '10 hours'),
         (7730002, 7730002, 7730002, 1, dia + 1 + interval '10 hours');

  -- the weighed quarters: their own stock lots (consumed by the deboning),
  -- quartering rows of the plant's halves, a reception
  INSERT INTO vanto_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_destino_abate, data_recepcao)
  VALUES (7650204, 1, 7650, dia - 1);
  INSERT INTO vanto_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, sif,
                                               quantidade, peso)
  VALUES (7650204, 7650204, 7001, '9876', 1, 62.000);
  -- lot, order, product, band, quartered here, received, kilograms
  CREATE TEMP TABLE sd_quarto AS
  SELECT * FROM (VALUES (7650201, 7650001, 7001, 1, true, false, 60.500),
                        (7650202, 7650001, 7001, 2, true, false, 58.250),
                        (7650203, 7650001, 7002, 1, false, false, 70.000),
                        (7650204, 7650001, 7001, 1, false, true, 61.750),
                        (7650205, 7650002, 7001, 1, true, false, 61.000),
                        (7730201, 7650002, 7001, 1, false, true, 63.500))
           v (id, op, produto, banda, quarteado, recebido, peso);
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, codigo_sif, id_item_recepcao_produto,
     usuario_criacao)
  SELECT id, id, produto, 1, 7650, 1, peso, 'DES', dia - 1, dia - 1, dia + interval '7 hours',
         CASE WHEN recebido THEN '9876' ELSE '1234' END, CASE WHEN recebido THEN 7650204 END, 'K4 DESOSSA'
    FROM sd_quarto;
  -- the received quarter of the order without output: its lot's origin
  UPDATE vanto_pcp.lote_entrada SET procedencia = 7650 WHERE id_lote_entrada = 7730201;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT id, NULL, banda, id, produto, peso, 'P', CASE WHEN recebido THEN 'R' END, dia - 1 + interval '20 hours'
    FROM sd_quarto WHERE quarteado OR recebido;
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento, etiqueta_pistagem)
  SELECT id + 100, op, id, NULL, produto, banda, peso, dia + interval '8 hours',
         vanto_pcp_pkg_parametros.formata_cod_pistagem(1, '1234', dia - 1)
    FROM sd_quarto;

  -- the plan: the boxes per order and habilitation and per order, the inputs
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7650, x.item || '_' || m.medida, sum(m.valor)
    FROM sd_caixa c
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = c.destino
   CROSS JOIN LATERAL (VALUES ('R20_OP_' || c.op || '_' || coalesce(d.sigla, 'MI')), ('R20_OP_' || c.op)) x (item)
   CROSS JOIN LATERAL (VALUES ('PECAS', c.pecas::numeric), ('CAIXAS', 1), ('PESO', c.peso)) m (medida, valor)
   WHERE NOT c.devolvida AND NOT c.recebida
   GROUP BY 1, 2, 3, 4;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7650, x.item || '_' || m.medida, sum(m.valor)
    FROM sd_quarto q
   CROSS JOIN LATERAL (VALUES ('R20_ENT_' || q.op), (CASE WHEN q.recebido THEN 'R20_ENT_' || q.op || '_MATURADO' END))
         x (item)
   CROSS JOIN LATERAL (VALUES ('PECAS', 1::numeric), ('PESO', q.peso)) m (medida, valor)
   WHERE x.item IS NOT NULL
   GROUP BY 1, 2, 3, 4;
  -- per separation lot
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7650, 'R20V6_LOTE_' || to_char(ls.data_lote, 'DDMMYY') || p.codigo_produto
                       || lpad(ls.sequencia_lote::text, 2, '0') || '_' || m.medida, sum(m.valor)
    FROM sd_caixa c
    JOIN vanto_pcp.producao_automatica pa ON pa.id_lote_entrada = c.id
    JOIN vanto_pcp.pre_etiqueta pe ON pe.id_pre_etiqueta = pa.id_pre_etiqueta
    JOIN vanto_pcp.lote_separacao ls ON ls.id_lote_separacao = pe.id_lote_separacao
    JOIN vanto_ven.produto p ON p.sequencial_produto = c.produto
   CROSS JOIN LATERAL (VALUES ('PECAS', c.pecas::numeric), ('CAIXAS', 1), ('PESO', c.peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4;
  -- the pre-label reports count these pre-labels too (automatic, on no
  -- pallet), on the day they were printed
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT pe.data_criacao::pg_catalog.date, 1, 7640, x.item, sum(x.valor)
    FROM vanto_pcp.pre_etiqueta pe
    JOIN vanto_pcp.producao_automatica pa ON pa.id_pre_etiqueta = pe.id_pre_etiqueta
    JOIN sd_caixa c ON c.id = pa.id_lote_entrada
    JOIN vanto_ven.produto p ON p.sequencial_produto = pe.sequencial_produto
   CROSS JOIN LATERAL (VALUES ('PCP072_' || p.codigo_produto || '_EMITIDAS', 1::numeric),
                              ('PCP072_' || p.codigo_produto || '_ATIVAS', 0), ('PCP072_' || p.codigo_produto || '_AUTOMATICA', 1),
                              ('PCP072_' || p.codigo_produto || '_MANUAL', 0),
                              ('PCP073_OP' || c.op || '_' || p.codigo_produto || '_QTD_AUTO', 1),
                              ('PCP073_OP' || c.op || '_' || p.codigo_produto || '_PESO_AUTO', c.peso),
                              ('PCP073_OP' || c.op || '_' || p.codigo_produto || '_QTD_MAN', 0),
                              ('PCP073_OP' || c.op || '_' || p.codigo_produto || '_PESO_MAN', 0),
                              ('PCP073_OP' || c.op || '_' || p.codigo_produto || '_QTD_PALETIZADO', 0),
                              ('PCP073_OP' || c.op || '_' || p.codigo_produto || '_PESO_PALETIZADO', 0)) x (item, valor)
   WHERE pe.id_pre_etiqueta BETWEEN 7730000 AND 7739999
   GROUP BY 1, 2, 3, 4;

  DROP TABLE sd_item, sd_caixa, sd_quarto;
END $$;

-- A carcass of the plant whose halves went to different final destinations,
-- its hindquarters weighed into order 7650001 (added to what
-- gerar_sintese_desossa planted, so it runs after it): lot 7695 (UE) of
-- company 1, bought for line 7650, slaughtered on the second day, as the
-- other lots planted for single reports (sequence 9950, record 77600001,
-- weighed); half A kept UE, half B went to CHN; each half quartered the
-- next morning into a hindquarter whose stock lot names no origin
-- (PROCEDENCIA), both then weighed into the order. The grouped input list
-- takes each quarter's habilitation from its own band.
-- Planned: the order's inputs ('R20_ENT_7650001_PECAS', _PESO) grow by the
-- two quarters; per habilitation of the grouped list the quarters of
-- carcasses with a final destination ('R20_ENT_7650001_HAB_UE_PECAS',
-- _PESO); and the recall's counts of the second day (R210_*), as the other
-- planted slaughter lines do.
CREATE OR REPLACE FUNCTION dias_planta.gerar_sintese_desossa_bandas(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7760001, 1, dia, 7001, 7001, 7650);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7760001, 7760001, 7695, 7695, dia, 1, 4001);
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, id_especie, id_idade, id_raca,
                                        resultado_classificacao, ultimo_ponto_atualizado, procedencia_final,
                                        procedencia_final_b, id_carcaca_pesagem, manual)
  VALUES (77600001, 1, dia, 9950, '9950', '105000077600001', 7760001, 'M', 7001, 7002, 7001, 'EX', 'FIN', 4001,
          4003, 77600001, 0);
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado, peso1,
                                         peso2, data_pesagem, id_idade)
  VALUES (77600001, 7760001, 77600001, 7001, 121.500, 119.250, dia + interval '10 hours', 7002);

  -- lot (and quartering, weighing), band, kilograms
  CREATE TEMP TABLE kb_quarto AS
  SELECT * FROM (VALUES (7760201, 1, 59.750), (7760202, 2, 57.500)) v (id, banda, peso);
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, codigo_sif, usuario_criacao)
  SELECT id, id, 7001, 1, 7650, 1, peso, 'DES', dia, p_data_base, p_data_base + interval '6 hours', '1234',
         'KB QUARTEIO'
    FROM kb_quarto;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, data_movimento)
  SELECT id, 77600001, banda, id, 7001, peso, 'P', p_data_base + interval '6 hours' FROM kb_quarto;
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento, etiqueta_pistagem)
  SELECT id + 100, 7650001, id, 77600001, 7001, banda, peso, p_data_base + interval '8 hours 30 minutes',
         vanto_pcp_pkg_parametros.formata_cod_pistagem(1, '1234', dia)
    FROM kb_quarto;

  -- the plan: the order's inputs, and the grouped list's habilitation of
  -- each quarter (its band's final destination: the company disqualifies
  -- by band)
  INSERT INTO dias_planta.totais AS t (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7650, x.item || '_' || m.medida, sum(m.valor)
    FROM kb_quarto q
    JOIN vanto_pec.registro_abate r ON r.id_registro_abate = 77600001
    JOIN vanto_pec.destino_abate d
      ON d.id_destino_abate = CASE q.banda WHEN 1 THEN r.procedencia_final ELSE r.procedencia_final_b END
   CROSS JOIN LATERAL (VALUES ('R20_ENT_7650001'), ('R20_ENT_7650001_HAB_' || d.sigla)) x (item)
   CROSS JOIN LATERAL (VALUES ('PECAS', 1::numeric), ('PESO', q.peso)) m (medida, valor)
   GROUP BY 1, 2, 3, 4
  ON CONFLICT (data, codigo_empresa, id_linha_producao, item) DO UPDATE SET valor = t.valor + excluded.valor;
  -- the recall counts every record of the company: a head, two weighed
  -- halves, both quartered, both quarters deboned
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7650, x.item || u.s, x.valor
    FROM (VALUES ('R210_CABECAS', 1), ('R210_CARCACAS', 2), ('R210_MEIAS_QUARTEADAS', 2),
                 ('R210_QUARTOS_DESOSSADOS', 2)) x (item, valor)
   CROSS JOIN (VALUES (''), ('_L7695_E7001')) u (s);

  DROP TABLE kb_quarto;
END $$;
