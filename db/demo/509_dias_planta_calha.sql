-- Lots planted by the plant-day generator for the earlier bleeding-rail
-- lists, the spinal-cord list (R21), the slaughter characteristics (R214),
-- the corral reading list and the chronology list (R23), on the second day,
-- on a line of their own (7920 "ABATE J1 CALHA" of company 1), so that the
-- other lines' days keep their plan:
--   lot 7910001 (UE), records in slaughter order:
--     7910101 'EX', no reason, band 7001 (fit), weighed twice;
--     7910102 'NE' without any reason, band 7003 (unfit), its document
--       disqualified (reason J1DC, visible at the rail), one weight missing,
--       no breed;
--     7910103 'NR' (untraced, no document), band 7920 (no spinal-cord
--       class), weighed without quality;
--     7910104 'NE': J1FR at the bleeding rail and 'I#D.I.A.' at the
--       chronology, band 7002 (fit) changed from 7001 at control point 1,
--       its document disqualified (J1DC);
--     7910105 'EX', band 7001 changed from 7002 (no 'I#D.I.A.'), not weighed;
--     7910106 'NE': 'I#D.I.A.' only, band 7004 (unfit) unchanged, weighed,
--       habilitation CHN given at final classification;
--   corral readings of the documents of 7910101, 7910102 (both 'OK'),
--     7910104 ('NC', J1DC) and 7910105 ('OK' with reason J1CU); the document
--     of 7910106 never read;
--   lot 7910002 (CHN): two documents, never read, nobody slaughtered.
-- The planned totals go to dias_planta.totais under the line 7920:
-- R03A_CONFORME, R03A_NAO_CONFORME, R03A_MOT_<code> (the first bleeding-rail
-- list: one rule, the record's result); R21_APTA, R21_INAPTA, R21_TODAS;
-- R03C_<sigla>_ABATIDO, _CONFORME, _NAO_CONFORME (the third list's summary);
-- R214_PESADAS, R214_PESO and R214_PESADAS_UE, R214_PESO_UE (habilitation
-- UE); R03CURRAL_RECEBIDO, _CONFORME, _NAO_CONFORME,
-- R03CURRAL_NAO_LIDOS_<lot id>, R03CURRAL_MOT_<code>; R23_NAO_CONFORME,
-- R23_ALTERADAS, R23_ALTERADAS_NAO_CONFORME; and the recall's (R210) counts of
-- the company's day that these records add.
CREATE OR REPLACE FUNCTION dias_planta.gerar_calha(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
  v_seq integer;
BEGIN
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7920;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7920, 1, 'ABATE J1 CALHA', 'M', 1, '1234', 'CAMPO GRANDE - MS');

  -- spinal-cord classes of the plant's age bands, and a band without one
  UPDATE vanto_pec.idade SET classificacao_medula = CASE WHEN id_idade IN (7001, 7002) THEN 'A' ELSE 'I' END
   WHERE id_idade BETWEEN 7001 AND 7004;
  INSERT INTO vanto_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim)
  VALUES (7920, 79, 'J1 SEM CLASSE MEDULA', 0, 999);

  -- reasons of these lots: a fracture at the rail, a document found wrong
  -- (both visible at the rail, disqualifying for UE), a corral finding
  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo, visibilidade, visib_calha,
                                                 visib_curral)
  VALUES ('J1FR', 'J1 FRATURA NA CALHA', 1, 921, 'P', 1, 0), ('J1DC', 'J1 DOCUMENTO DIVERGENTE', 1, 922, 'P', 1, 1),
         ('J1CU', 'J1 ACHADO NO CURRAL', 1, 923, 'P', 0, 1)
  ON CONFLICT (sigla) DO NOTHING;
  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo)
  VALUES ('I#D.I.A.', 'IDADE DIFERENTE DA D.I.A.', 1, 92) ON CONFLICT (sigla) DO NOTHING;
  INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                              desclassifica, desclassificacao_lote, resultado_classificacao)
  SELECT 7910000 + r.n, 4001, r.motivo, 1, 0, 'NE'
    FROM (VALUES (1, 'J1FR'), (2, 'J1DC'), (3, 'J1CU'), (4, 'I#D.I.A.')) r (n, motivo)
   WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.destino_abate_motivo x
                      WHERE x.id_destino_abate = 4001 AND x.motivo_desclassificacao = r.motivo);

  SELECT coalesce(max(l.sequencia), 0) INTO v_seq
    FROM vanto_pec.lote_abate l
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE l.data = v_dia AND o.codigo_empresa = 1;
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7910001, 1, v_dia, 7001, 7001, 7920), (7910002, 1, v_dia, 7002, 7002, 7920);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7910001, 7910001, v_seq + 1, 9101, v_dia, 1, 4001), (7910002, 7910002, v_seq + 2, 9102, v_dia, 1, 4003);
  INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada,
                                          id_propriedade_rural)
  VALUES (7910001, 7910001, v_dia - 1 + interval '18 hours', 7001),
         (7910002, 7910002, v_dia - 1 + interval '19 hours', 7002);
  INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, qtd_macho, qtd_femea)
  VALUES (7910001, '910001', 7910001, 0, 5, 1), (7910002, '910002', 7910002, 0, 2, 0);
  INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                               id_especie_gado, id_gta)
  VALUES (7910001, 7910001, 6, 7001, 7910001), (7910002, 7910002, 2, 7001, 7910002);
  INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                           quantidade, rastreado)
  VALUES (7910001, 7910001, 7910001, 'J1A', 6, 1), (7910002, 7910002, 7910002, 'J1B', 2, 1);
  -- documents: one per traced animal of lot 1 (7910103 has none), two of lot 2
  INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado,
                             motivo_desclassificacao)
  VALUES (7910101, 7910001, '105000000910101', 'M', 10, 7001, 0, NULL),
         (7910102, 7910001, '105000000910102', 'F', 30, NULL, 1, 'J1DC'),
         (7910104, 7910001, '105000000910104', 'M', 20, 7002, 1, 'J1DC'),
         (7910105, 7910001, '105000000910105', 'M', 11, 7001, 0, NULL),
         (7910106, 7910001, '105000000910106', 'M', 40, 7001, 0, NULL),
         (7910201, 7910002, '105000000910201', 'M', 20, 7001, 0, NULL),
         (7910202, 7910002, '105000000910202', 'M', 20, 7001, 0, NULL);

  INSERT INTO vanto_pec.registro_curral (id_registro_curral, id_lote_abate, id_dia, numero_brinco, data_leitura,
                                         usuario_leitura, sexo, id_idade, id_raca, resultado_classificacao, sequencia)
  SELECT v.id, 7910001, v.id, '105000000' || (v.id - 7000000), v_dia + interval '5 hours' + make_interval(mins => v.seq),
         'CURRAL', v.sexo, v.idade, v.raca, v.resultado, v.seq
    FROM (VALUES (7910101, 1, 'M', 7001, 7001, 'OK'), (7910102, 2, 'F', 7003, NULL, 'OK'),
                 (7910104, 3, 'M', 7002, 7002, 'NC'), (7910105, 4, 'M', 7001, 7001, 'OK'))
         v (id, seq, sexo, idade, raca, resultado);
  INSERT INTO vanto_pec.historico_anomalia_curral (id_historico_anomalia_curral, id_registro_curral,
                                                   resultado_classificacao, motivo_desclassificacao)
  VALUES (7910104, 7910104, 'NE', 'J1DC'), (7910105, 7910105, 'EX', 'J1CU');

  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_dia, id_lote_abate,
     sexo, id_idade, id_idade_ponto1, id_raca, id_especie, id_qualidade, resultado_classificacao,
     ultimo_ponto_atualizado, procedencia_curral, procedencia_calha, procedencia_classfinal, procedencia_final,
     id_carcaca_pesagem, manual)
  SELECT v.id, 1, v_dia, v.seq, lpad(v.seq::text, 4, '0'),
         CASE WHEN v.dia THEN '105000000' || (v.id - 7000000) ELSE 'NR' END, CASE WHEN v.dia THEN v.id END,
         7910001, v.sexo, v.idade, v.ponto1, v.raca, v.especie, v.qualidade, v.resultado, 'FIN', 4001, 4001,
         v.classfinal, coalesce(v.classfinal, 4001), CASE WHEN v.pesado THEN v.id END, 0
    FROM (VALUES (7910101, 9101, true, 'M', 7001, NULL, 7001, 7001, 7001, 'EX', NULL, true),
                 (7910102, 9102, true, 'F', 7003, NULL, NULL, 7002, 7002, 'NE', NULL, true),
                 (7910103, 9103, false, 'M', 7920, NULL, 7001, 7001, NULL, 'NR', NULL, true),
                 (7910104, 9104, true, 'M', 7002, 7001, 7002, 7001, 7001, 'NE', NULL, true),
                 (7910105, 9105, true, 'M', 7001, 7002, 7001, 7001, 7001, 'EX', NULL, false),
                 (7910106, 9106, true, 'M', 7004, 7004, 7001, 7004, 7003, 'NE', 4003, true))
         v (id, seq, dia, sexo, idade, ponto1, raca, especie, qualidade, resultado, classfinal, pesado);
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                         id_tipificacao_carcaca, id_qualidade_carcaca, peso1, peso2, data_pesagem,
                                         id_endereco_almoxarifado)
  SELECT v.id, 7910001, v.id, v.especie, 7001, v.qualidade, v.peso1, v.peso2,
         v_dia + interval '10 hours' + make_interval(mins => v.id - 7910100), v.endereco
    FROM (VALUES (7910101, 7001, 7001, 120.50, 119.50, 7012), (7910102, 7002, 7002, 130.00, NULL, 7012),
                 (7910103, 7001, NULL, 125.00, 125.00, 7012), (7910104, 7001, 7001, 140.00, 141.00, 7013),
                 (7910106, 7004, 7003, 150.00, 150.00, NULL))
         v (id, especie, qualidade, peso1, peso2, endereco);
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora)
  VALUES (7910141, 7910104, 'NE', 'J1FR', 'CAL', 'AB', 0, v_dia + interval '7 hours'),
         (7910142, 7910104, 'NE', 'I#D.I.A.', 'CRO', 'AB', 0, v_dia + interval '7 hours 10 minutes'),
         (7910161, 7910106, 'NE', 'I#D.I.A.', 'CRO', 'AB', 0, v_dia + interval '7 hours 20 minutes');

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, 1, 7920, t.item, t.valor
    FROM (VALUES ('R03A_CONFORME', 3), ('R03A_NAO_CONFORME', 3), ('R03A_MOT_921', 1), ('R03A_MOT_922', 1),
                 ('R21_APTA', 3), ('R21_INAPTA', 2), ('R21_TODAS', 5),
                 ('R03C_UE_ABATIDO', 6), ('R03C_UE_CONFORME', 3), ('R03C_UE_NAO_CONFORME', 3),
                 ('R214_PESADAS', 4), ('R214_PESO', 951.00), ('R214_PESADAS_UE', 3), ('R214_PESO_UE', 651.00),
                 ('R03CURRAL_RECEBIDO', 4), ('R03CURRAL_CONFORME', 3), ('R03CURRAL_NAO_CONFORME', 1),
                 ('R03CURRAL_NAO_LIDOS_7910001', 1), ('R03CURRAL_NAO_LIDOS_7910002', 2),
                 ('R03CURRAL_MOT_922', 2), ('R03CURRAL_MOT_923', 1),
                 ('R23_NAO_CONFORME', 2), ('R23_ALTERADAS', 2), ('R23_ALTERADAS_NAO_CONFORME', 1),
                 -- the recall's counts of the company's day: heads, halves
                 -- weighed, halves not quartered, per day and per lot number
                 -- and species
                 ('R210_CABECAS', 6), ('R210_CARCACAS', 9), ('R210_MEIAS_NAO_QUARTEADAS', 9),
                 ('R210_CABECAS_L9101_E7001', 4), ('R210_CARCACAS_L9101_E7001', 6),
                 ('R210_MEIAS_NAO_QUARTEADAS_L9101_E7001', 6),
                 ('R210_CABECAS_L9101_E7002', 1), ('R210_CARCACAS_L9101_E7002', 1),
                 ('R210_MEIAS_NAO_QUARTEADAS_L9101_E7002', 1),
                 ('R210_CABECAS_L9101_E7004', 1), ('R210_CARCACAS_L9101_E7004', 2),
                 ('R210_MEIAS_NAO_QUARTEADAS_L9101_E7004', 2)) t (item, valor);
END $$;
