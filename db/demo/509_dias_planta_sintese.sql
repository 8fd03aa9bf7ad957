-- Lots planted by the plant-day generator for the analytic slaughter report
-- (R05), the occurrence synthesis (R17) and the final-inspection entries
-- (R22), on the second day, on lines of their own of company 1 (7940
-- "ABATE J3 SINTESE" and 7941 "ABATE J3 II"), so that the other lines keep
-- their plan:
--   lot 7930001 (UE, sequence 7941, line 7940):
--     record 7930001: codes 12 and 15 on half A (DIF), a document; half B
--       stored in chamber 7003, half A in 7002; a DIF entry with both
--       bands weighed;
--     record 7930002: codes 12 and 15 on half A (CAL), no document;
--     record 7930003: an empty corral habilitation;
--     record 7930004: changed at the final classification (UE to MI) by
--       reason J3K (code 14), which also has a row on it that kept the
--       habilitation; a DIF entry with band B not weighed;
--     record 7930005: no age; reason J3K kept the habilitation at the rail;
--     record 7930006: disqualified only by pH (half B);
--     record 7930007: an age found wrong against its document (I#D.I.A.);
--   lot 7930002 (UE, sequence 7942, line 7940): two animals, no reason;
--   lot 7930003 (CHN, sequence 7943, line 7941): one animal, no reason.
-- Reasons J3A (code 12) and J3B (code 15) do not disqualify UE; J3K and
-- I#D.I.A. do.
-- For the count per chamber, on line 7941, chambers 7670 (code 7670, two
-- addresses 7672 and 7673) and 7671 (code 7671, address 7674):
--   lot 7670001 (UE, sequence 7671): 9551 M (7672) clean; 9552 F (7673)
--     K6C, seen at the corral; 9553 M (7672) and 9554 M (7673) K6R, seen at
--     the rail; 9555 F (7674, half B at 7672) K6R; 9556 F (7674) K6C and
--     K6R;
--   lot 7670002 (CHN, sequence 7672): 9557 M (7674) K6R, which does not
--     disqualify CHN; 9558 F (7672) K6C;
--   lot 7670003 (MI, no traceability class, sequence 7673): 9559 M (7672).
-- The planned totals go to dias_planta.totais under company 1 and the line
-- of the lot:
--   R05_TOTAL_<sigla>, R05_CONFORME_<sigla>, R05_NAO_CONFORME_<sigla>: band
--     rows per habilitation (situation: corral habilitation = final one);
--   R05_IDADE_<age id, 0 none>_TOTAL/_CONFORME/_NAO_CONFORME: per age band;
--   R05_CONFORME_LOTE_<seq>, R05_NAO_CONFORME_LOTE_<seq>: per lot;
--   R05_MOT_LOTE_<seq>_<code>: codes of the lot's rows up to the final
--     classification;
--   R17_MACHOS_LOTE_<seq>, R17_FEMEAS_LOTE_<seq>, R17_ANIMAIS_LOTE_<seq>,
--     R17_LIBERADOS_LOTE_<seq>: released = not disqualified by a reason
--     other than pH that disqualifies for the lot's destination;
--   R22_ENTRADAS, R22_PESO_ENTRADA, R22_PESO_SAIDA (both bands, a missing
--     weight 0), R22_MOTIVO_<code>, R22_DESTINO_<typification id>;
--   the recall report's heads of the company's day (R210_CABECAS, and per
--     lot number and species R210_CABECAS_L<number>_E<species>);
--   R17_CAMARA_<chamber code>_MACHOS/_FEMEAS/_TOTAL/_DESC_CURRAL/
--     _DESC_ABATE/_NR/_RASTREADOS: the per-chamber sums (a record in the
--     chamber of its own address; classed destinations only).
CREATE OR REPLACE FUNCTION dias_planta.gerar_sintese(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pec.registro_abate_dif WHERE id_registro_abate_dif BETWEEN 7930000 AND 7939999;
  DELETE FROM vanto_pec.motivo_entrada_dif WHERE id_motivo_entrada_dif BETWEEN 7940 AND 7949;
  DELETE FROM vanto_pec.grau_multilacao_contusao WHERE id_grau_multilacao_contusao BETWEEN 7940 AND 7949;
  DELETE FROM vanto_pec.quarto_multilacao_contusao WHERE id_quarto_multilacao_contusao BETWEEN 7940 AND 7949;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7940 AND 7941;
  DELETE FROM vanto_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado BETWEEN 7670 AND 7679;
  DELETE FROM vanto_mat.camara WHERE id_camara BETWEEN 7670 AND 7679;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7940, 1, 'ABATE J3 SINTESE', 'M', 1, '1234', 'CAMPO GRANDE - MS'),
         (7941, 1, 'ABATE J3 II', 'M', 1, '1234', 'CAMPO GRANDE - MS');

  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo) VALUES
    ('J3A', 'ABSCESSO J3', 1, 12), ('J3B', 'HEMATOMA J3', 1, 15), ('J3K', 'CONTAMINAÇÃO J3', 1, 14),
    ('I#D.I.A.', 'IDADE DIFERENTE DA D.I.A.', 1, 92)
  ON CONFLICT (sigla) DO NOTHING;
  INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                              desclassifica, desclassificacao_lote, resultado_classificacao)
  SELECT v.id, 4001, v.motivo, v.desq, 0, CASE WHEN v.desq = 1 THEN 'NE' ELSE 'EX' END
    FROM (VALUES (7930001, 'J3A', 0), (7930002, 'J3B', 0), (7930003, 'J3K', 1), (7930004, 'I#D.I.A.', 1)) v (id, motivo, desq)
   WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.destino_abate_motivo x
                      WHERE x.id_destino_abate = 4001 AND x.motivo_desclassificacao = v.motivo);

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7930001, 1, v_dia, 7001, 7001, 7940), (7930002, 1, v_dia, 7002, 7002, 7940),
         (7930003, 1, v_dia, 7003, 7003, 7941);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7930001, 7930001, 7941, 7941, v_dia, 1, 4001), (7930002, 7930002, 7942, 7942, v_dia, 1, 4001),
         (7930003, 7930003, 7943, 7943, v_dia, 1, 4003);
  INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado)
  VALUES (7930001, NULL, '000105930000001', 'M', 24, 7001, 0), (7930007, NULL, '000105930000007', 'F', 30, 7001, 1);

  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, sexo,
     id_idade, id_raca, id_especie, id_tipificacao, id_tipificacao_b, resultado_classificacao, ultimo_ponto_atualizado,
     procedencia_curral, procedencia_calha, procedencia_classfinal, procedencia_classfinal_b, procedencia_final,
     procedencia_final_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b, id_dia, motivo_desclassificacao,
     data_identificacao, manual)
  SELECT v.id, 1, v_dia, v.seq, lpad(v.seq::text, 4, '0'), '105' || lpad((v.id - 7000000)::text, 12, '0'), v.lote,
         v.sexo, v.idade, 7001, CASE v.sexo WHEN 'M' THEN 7001 ELSE 7002 END, 7001, 7001, v.resultado, 'FIN',
         v.curral, v.curral, v.final, v.final, v.final, v.final, 7012, v.endereco_b, v.dia, v.motivo,
         v_dia + interval '6 hours' + make_interval(mins => v.seq - 9300), 0
    FROM (VALUES (7930001, 9301, 7930001, 'M', 7002, 'EX', 4001, 4001, 7013, 7930001, NULL),
                 (7930002, 9302, 7930001, 'F', 7002, 'EX', 4001, 4001, 7012, NULL, NULL),
                 (7930003, 9303, 7930001, 'M', 7002, 'EX', NULL, 4001, 7012, NULL, NULL),
                 (7930004, 9304, 7930001, 'F', 7002, 'NE', 4001, 4002, 7012, NULL, 'J3K'),
                 (7930005, 9305, 7930001, 'M', NULL, 'EX', 4001, 4001, 7012, NULL, 'J3K'),
                 (7930006, 9306, 7930001, 'M', 7002, 'NE', 4001, 4001, 7012, NULL, 'PH'),
                 (7930007, 9307, 7930001, 'F', 7002, 'NE', 4001, 4001, 7012, 7930007, 'I#D.I.A.'),
                 (7930008, 9308, 7930002, 'M', 7002, 'EX', 4001, 4001, 7012, NULL, NULL),
                 (7930009, 9309, 7930002, 'F', 7002, 'EX', 4001, 4001, 7012, NULL, NULL),
                 (7930010, 9310, 7930003, 'M', 7002, 'EX', 4003, 4003, 7012, NULL, NULL))
         v (id, seq, lote, sexo, idade, resultado, curral, final, endereco_b, dia, motivo);

  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  SELECT v.id, v.registro, v.resultado, v.motivo, v.ponto, v.banda, 0, v_dia + interval '8 hours', v.anterior, v.atual
    FROM (VALUES (79300011, 7930001, 'EX', 'J3A', 'DIF', 'A', 4001, 4001),
                 (79300012, 7930001, 'EX', 'J3B', 'DIF', 'A', 4001, 4001),
                 (79300021, 7930002, 'EX', 'J3A', 'CAL', 'A', 4001, 4001),
                 (79300022, 7930002, 'EX', 'J3B', 'CAL', 'A', 4001, 4001),
                 (79300041, 7930004, 'EX', 'J3K', 'CAL', 'AB', 4001, 4001),
                 (79300042, 7930004, 'NE', 'J3K', 'FIN', 'AB', 4001, 4002),
                 (79300051, 7930005, 'EX', 'J3K', 'CAL', 'AB', 4001, 4001),
                 (79300061, 7930006, 'NE', 'PH', 'PH', 'B', 4001, 4001),
                 (79300071, 7930007, 'NE', 'I#D.I.A.', 'CRO', 'AB', 4001, 4001))
         v (id, registro, resultado, motivo, ponto, banda, anterior, atual);

  -- the final-inspection department's entries
  INSERT INTO vanto_pec.motivo_entrada_dif (id_motivo_entrada_dif, codigo, descricao)
  VALUES (7941, 1, 'CONTUSÃO'), (7942, 2, 'FRATURA');
  INSERT INTO vanto_pec.grau_multilacao_contusao (id_grau_multilacao_contusao, codigo, descricao)
  VALUES (7941, 1, 'LEVE'), (7942, 2, 'MODERADA');
  INSERT INTO vanto_pec.quarto_multilacao_contusao (id_quarto_multilacao_contusao, codigo, descricao)
  VALUES (7941, 1, 'TRASEIRO'), (7942, 2, 'DIANTEIRO');
  INSERT INTO vanto_pec.registro_abate_dif (id_registro_abate_dif, id_registro_abate, data_entrada,
                                            id_motivo_entrada_dif, id_tipificacao, id_grau_multilacao,
                                            id_quarto_multilacao, id_grau_contusao, id_quarto_contusao,
                                            peso_entrada_a, peso_saida_a, peso_entrada_b, peso_saida_b)
  VALUES (7930001, 7930001, v_dia + interval '9 hours', 7941, 7001, 7941, 7941, 7942, 7942,
          130.500, 128.250, 131.000, 129.125),
         (7930004, 7930004, v_dia + interval '9 hours 10 minutes', 7942, 7001, NULL, NULL, NULL, NULL,
          120.000, 118.500, NULL, NULL);

  -- the per-chamber count's rows
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara) VALUES
    (7670, 7670, 67, 'CÂMARA K6 01', 1, 'C'), (7671, 7671, 68, 'CÂMARA K6 02', 1, 'C');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7672, 7001, 7670, 'TRILHO K6-1'), (7673, 7001, 7670, 'TRILHO K6-2'), (7674, 7001, 7671, 'TRILHO K6-3');
  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo, visib_curral, visib_calha,
                                                 visib_cronologia, visib_dif, visib_classfinal) VALUES
    ('K6C', 'LESÃO DE CURRAL K6', 1, 767, 1, 0, 0, 0, 0), ('K6R', 'CONTAMINAÇÃO K6', 1, 768, 0, 1, 0, 1, 1)
  ON CONFLICT (sigla) DO NOTHING;
  INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                              desclassifica, desclassificacao_lote, resultado_classificacao)
  VALUES (7670201, 4001, 'K6C', 1, 0, 'NE'), (7670202, 4001, 'K6R', 1, 0, 'NE'),
         (7670203, 4003, 'K6C', 1, 0, 'NE'), (7670204, 4003, 'K6R', 0, 0, 'EX');
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7670001, 1, v_dia, 7004, 7004, 7941), (7670002, 1, v_dia, 7005, 7005, 7941),
         (7670003, 1, v_dia, 7006, 7006, 7941);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7670001, 7670001, 7671, 7671, v_dia, 1, 4001), (7670002, 7670002, 7672, 7672, v_dia, 1, 4003),
         (7670003, 7670003, 7673, 7673, v_dia, 1, 4002);
  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, sexo,
     id_idade, id_raca, id_especie, id_tipificacao, id_tipificacao_b, resultado_classificacao, ultimo_ponto_atualizado,
     procedencia_curral, procedencia_calha, procedencia_classfinal, procedencia_classfinal_b, procedencia_final,
     procedencia_final_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b, motivo_desclassificacao,
     data_identificacao, manual)
  SELECT v.id, 1, v_dia, v.seq, lpad(v.seq::text, 4, '0'), '105' || lpad((v.id - 7000000)::text, 12, '0'), v.lote,
         v.sexo, 7002, 7001, CASE v.sexo WHEN 'M' THEN 7001 ELSE 7002 END, 7001, 7001,
         CASE WHEN v.motivo IS NULL THEN 'EX' ELSE 'NE' END, 'FIN', l.id_destino_abate, l.id_destino_abate,
         l.id_destino_abate, l.id_destino_abate, l.id_destino_abate, l.id_destino_abate, v.endereco,
         coalesce(v.endereco_b, v.endereco), v.motivo, v_dia + interval '7 hours' + make_interval(mins => v.seq - 9550), 0
    FROM (VALUES (7670001, 9551, 7670001, 'M', 7672, NULL, NULL), (7670002, 9552, 7670001, 'F', 7673, NULL, 'K6C'),
                 (7670003, 9553, 7670001, 'M', 7672, NULL, 'K6R'), (7670004, 9554, 7670001, 'M', 7673, NULL, 'K6R'),
                 (7670005, 9555, 7670001, 'F', 7674, 7672, 'K6R'), (7670006, 9556, 7670001, 'F', 7674, NULL, 'K6C'),
                 (7670007, 9557, 7670002, 'M', 7674, NULL, 'K6R'), (7670008, 9558, 7670002, 'F', 7672, NULL, 'K6C'),
                 (7670009, 9559, 7670003, 'M', 7672, NULL, NULL))
         v (id, seq, lote, sexo, endereco, endereco_b, motivo)
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = v.lote;
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  SELECT v.id, v.registro, 'NE', v.motivo, v.ponto, 'AB', 0, v_dia + interval '8 hours', l.id_destino_abate,
         l.id_destino_abate
    FROM (VALUES (7670102, 7670002, 'K6C', 'CUR'), (7670103, 7670003, 'K6R', 'CAL'), (7670104, 7670004, 'K6R', 'DIF'),
                 (7670105, 7670005, 'K6R', 'CAL'), (7670106, 7670006, 'K6C', 'CUR'), (7670116, 7670006, 'K6R', 'CAL'),
                 (7670107, 7670007, 'K6R', 'CAL'), (7670108, 7670008, 'K6C', 'CUR')) v (id, registro, motivo, ponto)
    JOIN vanto_pec.registro_abate r ON r.id_registro_abate = v.registro
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate;

  -- the plan, counted from the rows above as the reports must count them
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, 1, t.linha, t.item, t.valor
    FROM (VALUES (7940, 'R05_TOTAL_UE', 16), (7940, 'R05_CONFORME_UE', 14), (7940, 'R05_NAO_CONFORME_UE', 2),
                 (7940, 'R05_TOTAL_MI', 2), (7940, 'R05_CONFORME_MI', 0), (7940, 'R05_NAO_CONFORME_MI', 2),
                 (7940, 'R05_IDADE_7002_TOTAL', 16), (7940, 'R05_IDADE_7002_CONFORME', 12),
                 (7940, 'R05_IDADE_7002_NAO_CONFORME', 4), (7940, 'R05_IDADE_0_TOTAL', 2),
                 (7940, 'R05_IDADE_0_CONFORME', 2), (7940, 'R05_IDADE_0_NAO_CONFORME', 0),
                 (7940, 'R05_CONFORME_LOTE_7941', 10), (7940, 'R05_NAO_CONFORME_LOTE_7941', 4),
                 (7940, 'R05_CONFORME_LOTE_7942', 4), (7940, 'R05_NAO_CONFORME_LOTE_7942', 0),
                 (7940, 'R05_MOT_LOTE_7941_12', 2), (7940, 'R05_MOT_LOTE_7941_15', 2),
                 (7940, 'R05_MOT_LOTE_7941_14', 4), (7940, 'R05_MOT_LOTE_7941_92', 2),
                 (7940, 'R17_MACHOS_LOTE_7941', 4), (7940, 'R17_FEMEAS_LOTE_7941', 3),
                 (7940, 'R17_ANIMAIS_LOTE_7941', 7), (7940, 'R17_LIBERADOS_LOTE_7941', 4),
                 (7940, 'R17_MACHOS_LOTE_7942', 1), (7940, 'R17_FEMEAS_LOTE_7942', 1),
                 (7940, 'R17_ANIMAIS_LOTE_7942', 2), (7940, 'R17_LIBERADOS_LOTE_7942', 2),
                 (7941, 'R17_MACHOS_LOTE_7943', 1), (7941, 'R17_FEMEAS_LOTE_7943', 0),
                 (7941, 'R17_ANIMAIS_LOTE_7943', 1), (7941, 'R17_LIBERADOS_LOTE_7943', 1),
                 (7941, 'R17_MACHOS_LOTE_7671', 3), (7941, 'R17_FEMEAS_LOTE_7671', 3),
                 (7941, 'R17_ANIMAIS_LOTE_7671', 6), (7941, 'R17_LIBERADOS_LOTE_7671', 1),
                 (7941, 'R17_MACHOS_LOTE_7672', 1), (7941, 'R17_FEMEAS_LOTE_7672', 1),
                 (7941, 'R17_ANIMAIS_LOTE_7672', 2), (7941, 'R17_LIBERADOS_LOTE_7672', 1),
                 (7941, 'R17_MACHOS_LOTE_7673', 1), (7941, 'R17_FEMEAS_LOTE_7673', 0),
                 (7941, 'R17_ANIMAIS_LOTE_7673', 1), (7941, 'R17_LIBERADOS_LOTE_7673', 1),
                 (7941, 'R17_CAMARA_7670_MACHOS', 3), (7941, 'R17_CAMARA_7670_FEMEAS', 2),
                 (7941, 'R17_CAMARA_7670_TOTAL', 5), (7941, 'R17_CAMARA_7670_DESC_CURRAL', 2),
                 (7941, 'R17_CAMARA_7670_DESC_ABATE', 2), (7941, 'R17_CAMARA_7670_NR', 0),
                 (7941, 'R17_CAMARA_7670_RASTREADOS', 5),
                 (7941, 'R17_CAMARA_7671_MACHOS', 1), (7941, 'R17_CAMARA_7671_FEMEAS', 2),
                 (7941, 'R17_CAMARA_7671_TOTAL', 3), (7941, 'R17_CAMARA_7671_DESC_CURRAL', 1),
                 (7941, 'R17_CAMARA_7671_DESC_ABATE', 2), (7941, 'R17_CAMARA_7671_NR', 0),
                 (7941, 'R17_CAMARA_7671_RASTREADOS', 3),
                 (7940, 'R22_ENTRADAS', 2), (7940, 'R22_PESO_ENTRADA', 381.500), (7940, 'R22_PESO_SAIDA', 375.875),
                 (7940, 'R22_MOTIVO_1', 1), (7940, 'R22_MOTIVO_2', 1), (7940, 'R22_DESTINO_7001', 2),
                 (7940, 'R210_CABECAS', 9), (7941, 'R210_CABECAS', 10),
                 (7940, 'R210_CABECAS_L7941_E7001', 4), (7940, 'R210_CABECAS_L7941_E7002', 3),
                 (7940, 'R210_CABECAS_L7942_E7001', 1), (7940, 'R210_CABECAS_L7942_E7002', 1),
                 (7941, 'R210_CABECAS_L7943_E7001', 1),
                 (7941, 'R210_CABECAS_L7671_E7001', 3), (7941, 'R210_CABECAS_L7671_E7002', 3),
                 (7941, 'R210_CABECAS_L7672_E7001', 1), (7941, 'R210_CABECAS_L7672_E7002', 1),
                 (7941, 'R210_CABECAS_L7673_E7001', 1)) t (linha, item, valor)
   WHERE t.valor <> 0 OR t.item LIKE 'R05%' OR t.item LIKE 'R17_CAMARA%';
END $$;
