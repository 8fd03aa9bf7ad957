-- Rows planted by the plant-day generator for the pH drop and maturation
-- map (R211), on a line of its own (7320 of company 1) with chambers of its
-- own (7320 and 7321), so that the other lines' days keep their plan:
--   second day: seven habilitations (UE, CHN, MI and H3A to H3D, the last
--     four of priorities 4 to 7; H3C is a domestic-market one);
--     chamber 7320 opened twice (openings 7830101 and 7830102, each with
--     its own halves), chamber 7321 once (7830103);
--     record 7830002 has a "PH" and a "MAT-NC" finding on half A;
--     record 7830003 a "PH" finding on half A only;
--     record 7830004 a "MAT-NC" finding on the whole carcass ('AB'), and its
--     half B takes the final classification's habilitation (no pH one);
--     record 7830005 takes its lot's destination (H3C) on both halves;
--   last day: one habilitation (UE) in one opening (7830104).
-- The planned figures go to dias_planta.totais under the line 7320, per
-- chamber number and opening in closing order ('R211_20_2_PH'): the halves
-- habilitated at slaughter (HABILITADOS), those of a record with a "PH"
-- finding and no "MAT-NC" one (PH), with "MAT-NC" and no "PH" (MATURACAO),
-- habilitated at slaughter for the domestic market (MI); and per chamber
-- and habilitation ('R211_20_HAB_UE').
CREATE OR REPLACE FUNCTION dias_planta.gerar_ph_drop_map(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7320;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7320, 1, 'ABATE REBAIXAMENTO PH', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo)
  VALUES ('MAT-NC', 'TEMPO DE MATURAÇÃO NÃO CUMPRIDO', 1) ON CONFLICT (sigla) DO NOTHING;
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo,
                                       mercado_interno)
  VALUES (7320, 'H3A', 'HABILITAÇÃO H3 A', 'P', 4, 1, 0), (7321, 'H3B', 'HABILITAÇÃO H3 B', 'P', 5, 1, 0),
         (7322, 'H3C', 'HABILITAÇÃO H3 C', 'P', 6, 1, 1), (7323, 'H3D', 'HABILITAÇÃO H3 D', 'P', 7, 1, 0);
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara) VALUES
    (7320, 7320, 20, 'CÂMARA H3 20', 1, 'C'), (7321, 7321, 21, 'CÂMARA H3 21', 1, 'C');

  -- lot, destination, day (1: the second day, 2: the last)
  CREATE TEMP TABLE ph_lote AS
  SELECT v.*, p_data_base - 2 + v.d AS data
    FROM (VALUES (7830001, 4001, 1, 91), (7830002, 7322, 1, 92), (7830003, 4001, 2, 91)) v (id_lote, destino, d, seq);
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao)
  SELECT id_lote, 1, data, 7320 FROM ph_lote;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT id_lote, id_lote, seq, seq, data, 1, destino FROM ph_lote;

  -- record, lot, pH habilitation of each half, final classification's
  -- habilitation, opening of each half
  CREATE TEMP TABLE ph_registro AS
  SELECT v.*, l.data, l.destino
    FROM (VALUES (7830001, 7830001, 4001, 4001, NULL, 7830101, 7830101),
                 (7830002, 7830001, 4003, 4003, NULL, 7830101, 7830101),
                 (7830003, 7830001, 4002, 4002, NULL, 7830102, 7830102),
                 (7830004, 7830001, 7320, NULL, 7321, 7830102, 7830102),
                 (7830005, 7830002, NULL, NULL, NULL, 7830103, 7830103),
                 (7830006, 7830001, 7323, 7323, NULL, 7830103, 7830103),
                 (7830007, 7830001, 4001, 4003, NULL, 7830103, 7830103),
                 (7830008, 7830003, 4001, 4001, NULL, 7830104, 7830104))
         v (id, id_lote, ph, ph_b, classfinal, abertura, abertura_b)
    JOIN ph_lote l ON l.id_lote = v.id_lote;
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, resultado_classificacao,
                                        ultimo_ponto_atualizado, procedencia_classfinal, procedencia_ph,
                                        procedencia_ph_b, id_tipificacao, id_tipificacao_b)
  SELECT id, 1, data, 9000 + (id - 7830000), lpad((9000 + (id - 7830000))::text, 4, '0'),
         '105' || lpad(id::text, 12, '0'), id_lote, 'M', 'EX', 'PH', classfinal, ph, ph_b, 7001, 7001
    FROM ph_registro;
  -- findings: record, reason, band
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora)
  SELECT 7830000 + row_number() OVER (ORDER BY v.id, v.motivo), v.id, 'NE', v.motivo,
         CASE WHEN v.motivo = 'PH' THEN 'PH' ELSE 'CAM' END, v.banda, 0, r.data + interval '20 hours'
    FROM (VALUES (7830002, 'PH', 'A'), (7830002, 'MAT-NC', 'A'), (7830003, 'PH', 'A'), (7830004, 'MAT-NC', 'AB'),
                 (7830006, 'PH', 'AB'), (7830007, 'MAT-NC', 'B')) v (id, motivo, banda)
    JOIN ph_registro r ON r.id = v.id;

  -- openings: chamber, day, closing hour
  CREATE TEMP TABLE ph_abertura AS
  SELECT v.*, p_data_base - 2 + v.d AS data
    FROM (VALUES (7830101, 7320, 1, 18), (7830102, 7320, 1, 21), (7830103, 7321, 1, 19), (7830104, 7321, 2, 19))
         v (id, camara, d, hora);
  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, maturacao)
  SELECT id, 7320, camara, 7010, data, data + make_interval(hours => hora), data + make_interval(hours => hora + 12), 0
    FROM ph_abertura;
  INSERT INTO vanto_pec.historico_abertura_camara_item
    (id_hist_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, valor_ph,
     resultado_classificacao, id_destino_abate, desclassificado_ph)
  SELECT 7830000 + (r.id - 7830000) * 10 + b.banda, CASE b.banda WHEN 1 THEN r.abertura ELSE r.abertura_b END, r.id, b.banda,
         5.70, 'EX', CASE b.banda WHEN 1 THEN r.ph ELSE r.ph_b END, 0
    FROM ph_registro r CROSS JOIN (VALUES (1), (2)) b (banda);

  -- the plan: each half with its opening, its habilitation at slaughter
  -- (its band's pH one, else its lot's), its column's habilitation (the pH
  -- one, else the final classification's, else the lot's) and its record's
  -- findings, whatever their band
  CREATE TEMP TABLE ph_meia AS
  SELECT a.d, a.data, c.numero_camara, a.id AS abertura,
         dense_rank() OVER (PARTITION BY a.data, a.camara ORDER BY a.hora) AS ordem, r.id, b.banda,
         CASE b.banda WHEN 1 THEN coalesce(r.ph, r.destino) ELSE coalesce(r.ph_b, r.destino) END AS abate,
         CASE b.banda WHEN 1 THEN coalesce(r.ph, r.classfinal, r.destino)
                      ELSE coalesce(r.ph_b, r.classfinal, r.destino) END AS habilitacao,
         r.id IN (7830002, 7830003, 7830006) AS ph,
         r.id IN (7830002, 7830004, 7830007) AS maturacao
    FROM ph_registro r
    CROSS JOIN (VALUES (1), (2)) b (banda)
    JOIN ph_abertura a ON a.id = CASE b.banda WHEN 1 THEN r.abertura ELSE r.abertura_b END
    JOIN vanto_mat.camara c ON c.id_camara = a.camara;
  -- per opening in closing order ('R211_20_2_PH'); the habilitation columns
  -- per chamber, all its openings together ('R211_20_HAB_UE')
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT data, 1, 7320, item, sum(valor)
    FROM (SELECT m.data, 'R211_' || m.numero_camara || '_' || m.ordem || '_' || x.item AS item, x.valor
            FROM ph_meia m
            JOIN vanto_pec.destino_abate d ON d.id_destino_abate = m.abate
           CROSS JOIN LATERAL (VALUES ('HABILITADOS', 1), ('PH', (m.ph AND NOT m.maturacao)::int),
                                      ('MATURACAO', (m.maturacao AND NOT m.ph)::int),
                                      ('MI', (d.mercado_interno = 1)::int)) x (item, valor)
          UNION ALL
          SELECT m.data, 'R211_' || m.numero_camara || '_HAB_' || d.sigla, 1
            FROM ph_meia m
            JOIN vanto_pec.destino_abate d ON d.id_destino_abate = m.habilitacao) t
   GROUP BY 1, 2, 3, 4
  HAVING sum(valor) <> 0;

  -- the recall counts every record of the company: these heads (no species,
  -- no weighing, no quarter)
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT data, 1, 7320, 'R210_CABECAS', count(*) FROM ph_registro GROUP BY data;

  DROP TABLE ph_lote, ph_registro, ph_abertura, ph_meia;
END $$;
