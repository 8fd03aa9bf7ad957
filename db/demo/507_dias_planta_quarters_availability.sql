-- Rows planted by the plant-day generator for the quarters' availability
-- (R120), on a line of its own (7321 of company 1, which counts by half)
-- with chambers of its own, all slaughtered on the second day and
-- quartered on the last (the report's base date):
--   chamber 7322 (number 22) opened twice (closed at 18:00 and at 21:00);
--     record 7831001: five quarters in stock and a sixth reversed;
--     record 7831002: its half A's hindquarter leaves at 10:00 of the last
--       day, its forequarter at 23:59:59.5; its half B's hindquarter leaves
--       on the day after, its forequarter stays;
--   chamber 7323 (number 23): record 7831003 with a quarter of no band (in
--     stock) and a finding on half A; record 7831004 (lot 94) with a
--     finding on its half A's hindquarter's stock lot;
--   chamber 7324 (number 24): record 7831005, whose quarters all left on
--     the second day, before the base date.
-- Lot 93 goes to UE, lot 94 to CHN. The planned pieces on hand at the base
-- date go to dias_planta.totais under the line 7321 and the slaughter day,
-- per chamber number and lot ('R120_22_93_TRASEIRO',
-- _PA, _DIANTEIRO) with the lines each lot prints ('R120_22_93_LINHAS': a
-- line per half with a piece on hand; a quarter of no band counts once,
-- on half A).
CREATE OR REPLACE FUNCTION dias_planta.gerar_quarters_availability(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.historico_anomalia_quartos WHERE id_historico_anomalia_quartos BETWEEN 7831000 AND 7831999;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7321;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7321, 1, 'ABATE QUARTEIO', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara) VALUES
    (7322, 7322, 22, 'CÂMARA H3 22', 1, 'C'), (7323, 7323, 23, 'CÂMARA H3 23', 1, 'C'),
    (7324, 7324, 24, 'CÂMARA H3 24', 1, 'C');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7322, 7001, 7322, 'TRILHO H3 22'), (7323, 7001, 7323, 'TRILHO H3 23'), (7324, 7001, 7324, 'TRILHO H3 24');

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao)
  VALUES (7831001, 1, dia, 7321), (7831002, 1, dia, 7321);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7831001, 7831001, 93, 93, dia, 1, 4001), (7831002, 7831002, 94, 94, dia, 1, 4003);

  -- record, lot, chamber (address) of each half
  CREATE TEMP TABLE dq_registro AS
  SELECT v.*, l.id_destino_abate AS destino, l.sequencia AS lote
    FROM (VALUES (7831001, 7831001, 7322, 7322), (7831002, 7831001, 7322, 7322), (7831003, 7831001, 7323, 7323),
                 (7831004, 7831002, 7323, 7323), (7831005, 7831001, 7324, 7324)) v (id, id_lote, camara, camara_b)
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = v.id_lote;
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, resultado_classificacao,
                                        ultimo_ponto_atualizado, id_tipificacao, id_tipificacao_b,
                                        procedencia_final, procedencia_final_b, id_endereco_almoxarifado,
                                        id_endereco_almoxarifado_b)
  SELECT id, 1, dia, 9700 + (id - 7831000), lpad((9700 + (id - 7831000))::text, 4, '0'),
         '105' || lpad(id::text, 12, '0'), id_lote, 'M', 'EX', 'PH', 7001, 7001, destino, destino, camara, camara_b
    FROM dq_registro;
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora)
  VALUES (7831001, 7831003, 'NE', 'FR', 'DIF', 'A', 0, dia + interval '9 hours');

  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, maturacao)
  SELECT v.id, 7321, v.camara, 7010, dia, dia + make_interval(hours => v.hora), dia + make_interval(hours => v.hora + 12),
         0
    FROM (VALUES (7831001, 7322, 18), (7831002, 7322, 21), (7831003, 7323, 19), (7831004, 7324, 19)) v (id, camara, hora);

  -- quarters: stock lot (its box number too), record, band, piece, exit,
  -- reversed
  CREATE TEMP TABLE dq_quarto AS
  SELECT v.*, r.camara, r.camara_b, r.lote, r.destino
    FROM (VALUES (7831101, 7831001, 1, 1, NULL::timestamp, false), (7831102, 7831001, 1, 3, NULL, false),
                 (7831103, 7831001, 2, 1, NULL, false), (7831104, 7831001, 2, 2, NULL, false),
                 (7831105, 7831001, 2, 3, NULL, false), (7831106, 7831001, 1, 1, NULL, true),
                 (7831201, 7831002, 1, 1, p_data_base + interval '10 hours', false),
                 (7831202, 7831002, 1, 3, p_data_base + interval '23 hours 59 minutes 59.5 seconds', false),
                 (7831203, 7831002, 2, 1, p_data_base + interval '1 day 8 hours', false),
                 (7831204, 7831002, 2, 3, NULL, false),
                 (7831301, 7831003, NULL, 1, NULL, false), (7831302, 7831003, 2, 3, NULL, false),
                 (7831401, 7831004, 1, 1, NULL, false), (7831402, 7831004, 2, 3, NULL, false),
                 (7831501, 7831005, 1, 1, dia + interval '20 hours', false),
                 (7831502, 7831005, 2, 3, dia + interval '20 hours', false))
         v (id, registro, banda, tipo, saida, estornado)
    JOIN dq_registro r ON r.id = v.registro;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_movimentacao_saida, codigo_almoxarifado,
     id_camara, id_endereco_almoxarifado, expedido, usuario_criacao)
  SELECT id, id, CASE tipo WHEN 1 THEN 7001 WHEN 2 THEN 7003 ELSE 7002 END, 1, 7321, 1, 50, 'PRD', dia, p_data_base,
         p_data_base + interval '6 hours', saida, 7001, CASE WHEN banda = 2 THEN camara_b ELSE camara END,
         CASE WHEN banda = 2 THEN camara_b ELSE camara END, 0, 'QUARTEIO'
    FROM dq_quarto;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento, data_estorno, tipo_peca)
  SELECT id, registro, banda, id, CASE tipo WHEN 1 THEN 7001 WHEN 2 THEN 7003 ELSE 7002 END, 50, 'C', 'Q',
         p_data_base + interval '6 hours', CASE WHEN estornado THEN p_data_base + interval '7 hours' END, tipo
    FROM dq_quarto;
  INSERT INTO vanto_pcp.historico_anomalia_quartos (id_historico_anomalia_quartos, id_lote_entrada,
                                                    motivo_desclassificacao)
  VALUES (7831001, 7831401, 'HM');

  -- the plan: the pieces on hand at the end of the base date, each once
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7321, 'R120_' || c.numero_camara || '_' || q.lote || '_' || x.item, sum(x.valor)
    FROM dq_quarto q
    JOIN vanto_mat.camara c ON c.id_camara = CASE WHEN q.banda = 2 THEN q.camara_b ELSE q.camara END
   CROSS JOIN LATERAL (VALUES ('TRASEIRO', (q.tipo = 1)::int), ('PA', (q.tipo = 2)::int),
                              ('DIANTEIRO', (q.tipo = 3)::int)) x (item, valor)
   WHERE NOT q.estornado AND (q.saida IS NULL OR q.saida >= p_data_base + 1)
   GROUP BY 1, 2, 3, 4
  HAVING sum(x.valor) <> 0;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7321, 'R120_' || c.numero_camara || '_' || q.lote || '_LINHAS', count(DISTINCT (q.registro, q.meia))
    FROM (SELECT q.*, coalesce(q.banda, 1) AS meia FROM dq_quarto q) q
    JOIN vanto_mat.camara c ON c.id_camara = CASE WHEN q.banda = 2 THEN q.camara_b ELSE q.camara END
   WHERE NOT q.estornado AND (q.saida IS NULL OR q.saida >= p_data_base + 1)
   GROUP BY 1, 2, 3, 4;

  -- the recall counts every record of the company: these heads (no species,
  -- no weighing)
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7321, 'R210_CABECAS', count(*) FROM dq_registro;

  DROP TABLE dq_registro, dq_quarto;
END $$;
