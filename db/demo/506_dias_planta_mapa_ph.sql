-- Rows planted by the plant-day generator for the older pH maps and the
-- slaughter report by typing, on a line of their own (7620 of company 1),
-- on the middle day (base date - 1), one lot (sequence 62, UE):
--   record 7860001: weighed; its half A measured in both openings of
--     chamber 7002 that day (7860001 and, later, 7860002), half B in the
--     first only;
--   record 7860002: pH measured, not weighed;
--   record 7860003: pH habilitation UE, final habilitation MI;
--   record 7860004: result 'NE', half B disqualified by pH (pH 6.45,
--     reason PH at the pH point);
--   record 7860005: half A without pH.
-- The line has no opening on the other days. Company 1 has its production
-- planning parameters (an observation for the map), company 2 none; company
-- 1's pH-check observation is set.
-- Planned totals under the line 7620 (dias_planta.totais):
--   R10T_MEIAS_PESADAS   weighed halves listed once each
--   R10T_PESO_<record>_<band>  each listed half's band weight
--   R10M_ITENS_<opening> items of each opening
--   R210_CABECAS, R210_CARCACAS, R210_MEIAS_NAO_QUARTEADAS (and per lot and
--   species, _L62_E7001): what the recall counts of these records
CREATE OR REPLACE FUNCTION dias_planta.gerar_mapa_ph(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  d pg_catalog.date := p_data_base - 1;
BEGIN
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7620, 1, 'ABATE PH H6', 'M', 1, NULL, NULL)
  ON CONFLICT (id_linha_producao) DO NOTHING;
  INSERT INTO vanto_pcp.parametros (codigo_empresa, observacao_r10) VALUES (1, 'H6 OBSERVAÇÃO DA EMPRESA 1')
  ON CONFLICT (codigo_empresa) DO UPDATE SET observacao_r10 = excluded.observacao_r10;
  DELETE FROM vanto_pcp.parametros WHERE codigo_empresa = 2;
  UPDATE vanto_pec.parametros SET observacao_checagem_ph = 'H6 CHECAGEM CONFORME PROCEDIMENTO' WHERE codigo_empresa = 1;

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7860001, 1, d, 7001, 7001, 7620);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7860001, 7860001, 62, 62, d, 1, 4001);

  -- record, sequence, sex, age, result, pH habilitation, final, weighed
  CREATE TEMP TABLE mp_registro AS
  SELECT * FROM (VALUES
      (7860001, 1, 'M', 7002, 'EX', 4001, 4001, true, 301.5, 299.5),
      (7860002, 2, 'M', 7002, 'EX', 4001, 4001, false, NULL, NULL),
      (7860003, 3, 'F', 7003, 'EX', 4001, 4002, true, 250.25, 248.75),
      (7860004, 4, 'M', 7002, 'NE', 4001, 4002, true, 280.0, 281.0),
      (7860005, 5, 'M', 7004, 'EX', 4001, 4001, true, 310.0, 309.0))
    v (id, seq, sexo, idade, resultado, proc_ph, proc_final, pesado, peso1, peso2);
  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, sexo,
     id_idade, id_raca, id_especie, id_tipificacao, id_qualidade, id_qualidade_b, resultado_classificacao,
     ultimo_ponto_atualizado, procedencia_ph, procedencia_final, id_carcaca_pesagem, manual)
  SELECT id, 1, d, 6200 + seq, lpad((6200 + seq)::text, 4, '0'), 'H6' || id, 7860001, sexo, idade, 7001, 7001, 7001,
         7001, 7002, resultado, 'PH', proc_ph, proc_final, CASE WHEN pesado THEN id END, 0
    FROM mp_registro;
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                         id_qualidade_carcaca, id_qualidade_carcaca_b, peso1, peso2, data_pesagem, id_idade)
  SELECT id, 7860001, id, 7001, 7001, 7002, peso1, peso2, d + interval '10 hours', idade FROM mp_registro WHERE pesado;
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora)
  VALUES (7860004, 7860004, 'NE', 'PH', 'PH', 'B', 0, d + interval '20 hours');

  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, data_inicio_coleta, data_fim_coleta, maturacao)
  VALUES (7860001, 7620, 7002, 7010, d, d + interval '19 hours', d + interval '31 hours 30 minutes',
          d + interval '31 hours 40 minutes', d + interval '33 hours', 0),
         (7860002, 7620, 7002, 7010, d, d + interval '34 hours', d + interval '40 hours',
          d + interval '40 hours 10 minutes', d + interval '41 hours', 0);
  -- item, opening, record, band, pH, result, disqualified by pH
  CREATE TEMP TABLE mp_item AS
  SELECT * FROM (VALUES
      (1, 7860001, 7860001, 1, 5.60, 'EX', 0), (2, 7860001, 7860001, 2, 5.70, 'EX', 0),
      (3, 7860002, 7860001, 1, 5.65, 'EX', 0),
      (4, 7860001, 7860002, 1, 5.50, 'EX', 0), (5, 7860001, 7860002, 2, 5.55, 'EX', 0),
      (6, 7860001, 7860003, 1, 5.80, 'EX', 0), (7, 7860001, 7860003, 2, 5.85, 'EX', 0),
      (8, 7860001, 7860004, 1, 5.90, 'EX', 0), (9, 7860001, 7860004, 2, 6.45, 'NE', 1),
      (10, 7860001, 7860005, 1, NULL, 'EX', 0), (11, 7860001, 7860005, 2, 5.75, 'EX', 0))
    v (n, ab, reg, banda, ph, res, dq);
  INSERT INTO vanto_pec.historico_abertura_camara_item
    (id_hist_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, valor_ph,
     resultado_classificacao, id_destino_abate, desclassificado_ph)
  SELECT 76800000 + n, ab, reg, banda, ph, res, 4001, dq FROM mp_item;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d, 1, 7620, x.item, x.valor FROM (
    SELECT 'R10T_MEIAS_PESADAS' AS item, 2 * count(*)::numeric AS valor FROM mp_registro WHERE pesado
    UNION ALL
    SELECT 'R10T_PESO_' || r.id || '_' || b.banda, CASE b.banda WHEN 'A' THEN r.peso1 ELSE r.peso2 END
      FROM mp_registro r CROSS JOIN (VALUES ('A'), ('B')) b (banda) WHERE r.pesado
    UNION ALL
    SELECT 'R10M_ITENS_' || ab, count(*) FROM mp_item GROUP BY ab
    -- the recall's counts of the company's day: heads, halves weighed and
    -- not quartered, for the day and the lot's line (lot 62, species 7001)
    UNION ALL
    SELECT x.item || u.s, x.valor
      FROM (SELECT 'R210_CABECAS' AS item, count(*)::numeric AS valor FROM mp_registro
            UNION ALL SELECT 'R210_CARCACAS', 2 * count(*) FROM mp_registro WHERE pesado
            UNION ALL SELECT 'R210_MEIAS_NAO_QUARTEADAS', 2 * count(*) FROM mp_registro WHERE pesado) x
      CROSS JOIN (VALUES (''), ('_L62_E7001')) u (s)) x;
  DROP TABLE mp_registro, mp_item;
END $$;
