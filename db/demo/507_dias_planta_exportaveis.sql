-- Carcasses planted by the plant-day generator for the exportable summaries
-- after slaughter (R09) and after maturation (R12), on lines of their own:
-- line 7822 of company 1 (counts by half) and line 7823 of company 2, on the
-- second day; with three export destinations of their own and the
-- habilitations that allow them:
--   7830 CHILE: validates pH, disqualifies by pH, requires maturation time,
--        matured pH 5.40 to 6.00; allowed from UE (CHN: a rule that does not
--        allow); FR and LS exclude;
--   7831 RÚSSIA: neither pH flag, no maturation time; allowed from UE and
--        CHN; FR and DC exclude (CT listed without excluding);
--   7832 ISRAEL: validates pH without disqualifying by it (one flag only),
--        matured pH 5.40 to 6.30; allowed from UE; FR excludes.
-- Company 1, line 7822, lot 7824 (UE) and lot 7825 (CHN):
--   7880301 exportable, both halves matured (items 'EX', pH 5.60 and 5.70);
--   7880302 a fracture at DIF and again at the final inspection (one reason
--           at two points), 'NE';
--   7880303 half B given CHN in the chamber (halves in two habilitations),
--           matured 'EX' with pH 5.60 and 6.20;
--   7880304 two reasons at the bleeding rail (LS and CT), 'NE': the
--           carcass with more than one disqualification;
--   7880305 half B disqualified by pH in the maturation chamber ('NE');
--   7880306 exportable, stored in chamber 7002 whose opening of the day was
--           not a maturation (a plain opening);
--   7880307 (CHN) exportable, its document disqualified with reason DC;
--   7880308 matured 'EX' in the maturation chamber's opening but stored in
--           chamber 7002, whose opening of the day was plain: short of
--           maturation for a destination that requires it.
-- Company 2, line 7823, lot 7826 (UE): 7880601 exportable, 7880602 a
-- fracture at DIF.
-- Chamber openings of line 7822: 7880401 (chamber 7001, maturation) and
-- 7880402 (chamber 7002, plain).
--
-- The planned totals (dias_planta.totais, under the planted lines), as the
-- reports print them: R09V6_ABATIDOS, R09V6_HAB_<sigla>, R09V6_DEST_<sigla>
-- (V6: half carcasses of company 1 count 0.5); R09_ABATIDOS,
-- R09_MOTIVO_HAB_<reason>, R09_DEST_<sigla>, R09_POS_ABATE,
-- R09_MERCADO_INTERNO, R09_DUPLICIDADE (the first version, whole carcasses;
-- per reason the animals, not the anomaly rows); R12_ABATIDOS,
-- R12_MERCADO_INTERNO, R12_MOTIVO_HAB_<reason>, R12_NAO_MATURADOS,
-- R12_DESCLASSIFICADOS_PH, R12_DEST_<sigla> (version 2), R12V1_DEST_<sigla>
-- (the first version's pH window), R12_POS_MATURACAO, R12V1_MERCADO_INTERNO;
-- and the recall report's heads of the day (R210_CABECAS).
CREATE OR REPLACE FUNCTION dias_planta.gerar_exportaveis(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pec.destino_abate_procedencia WHERE id_destino_abate_procedencia BETWEEN 7880000 AND 7889999;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7822, 1, 'ABATE EXPORTAÇÃO', 'M', 1, NULL, NULL), (7823, 2, 'ABATE EXPORTAÇÃO FILIAL', 'M', 1, NULL, NULL)
  ON CONFLICT (id_linha_producao) DO NOTHING;
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo,
                                       mercado_interno, classificacao_pistagem, ph, desclassifica_ph, tempo_maturacao,
                                       minimo_ph_maturado, limite_ph_maturado)
  VALUES (7830, 'H8CL', 'CHILE', 'D', 30, 1, 0, 'H8A', 1, 1, 1, 5.40, 6.00),
         (7831, 'H8RU', 'RÚSSIA', 'D', 31, 1, 0, 'H8B', 0, 0, 0, NULL, NULL),
         (7832, 'H8IL', 'ISRAEL', 'D', 32, 1, 0, 'H8C', 1, 0, 0, 5.40, 6.30);
  INSERT INTO vanto_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_procedencia,
                                                   id_destino_abate, permitir)
  VALUES (7880701, 4001, 7830, 1), (7880702, 4001, 7831, 1), (7880703, 4001, 7832, 1), (7880704, 4003, 7831, 1),
         (7880705, 4003, 7830, 0);
  INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                              desclassifica, desclassificacao_lote, resultado_classificacao)
  VALUES (7880801, 7830, 'FR', 1, 0, 'NE'), (7880802, 7830, 'LS', 1, 0, 'NE'), (7880803, 7831, 'FR', 1, 0, 'NE'),
         (7880804, 7831, 'DC', 1, 0, 'NE'), (7880805, 7831, 'CT', 0, 0, 'EX'), (7880806, 7832, 'FR', 1, 0, 'NE');

  -- lot, company, line, lot number, destination
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7880011, 1, v_dia, 7001, 7001, 7822), (7880012, 1, v_dia, 7001, 7001, 7822),
         (7880013, 2, v_dia, 7001, 7001, 7823);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7880011, 7880011, 7824, 7824, v_dia, 1, 4001), (7880012, 7880012, 7825, 7825, v_dia, 1, 4003),
         (7880013, 7880013, 7826, 7826, v_dia, 1, 4001);
  INSERT INTO vanto_pec.dia (id_dia, numero_dia, sexo, desclassificado, motivo_desclassificacao)
  VALUES (7880307, '105788030700001', 'M', 1, 'DC');

  -- record, company, lot, result, reason, chamber habilitation of half B,
  -- chamber, document
  CREATE TEMP TABLE ex_registro AS
  SELECT * FROM (VALUES
    (7880301, 1, 7880011, 'EX', NULL, NULL, 7001, NULL), (7880302, 1, 7880011, 'NE', 'FR', NULL, 7001, NULL),
    (7880303, 1, 7880011, 'EX', NULL, 4003, 7001, NULL), (7880304, 1, 7880011, 'NE', 'LS', NULL, 7001, NULL),
    (7880305, 1, 7880011, 'NE', 'PH', NULL, 7001, NULL), (7880306, 1, 7880011, 'EX', NULL, NULL, 7002, NULL),
    (7880307, 1, 7880012, 'EX', NULL, NULL, 7001, 7880307), (7880308, 1, 7880011, 'EX', NULL, NULL, 7002, NULL),
    (7880601, 2, 7880013, 'EX', NULL, NULL, 7001, NULL),
    (7880602, 2, 7880013, 'NE', 'FR', NULL, 7001, NULL))
    v (id, e, id_lote, resultado, motivo, camara_b, camara, id_dia);
  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, id_dia,
     resultado_classificacao, motivo_desclassificacao, ultimo_ponto_atualizado, procedencia_camara_b,
     id_endereco_almoxarifado, id_endereco_almoxarifado_b, manual)
  SELECT r.id, r.e, v_dia, 7830 + (r.id % 100)::integer, lpad((7830 + r.id % 100)::text, 4, '0'),
         coalesce('105788' || lpad((r.id % 10000)::text, 9, '0'), 'NR'), r.id_lote, r.id_dia, r.resultado, r.motivo,
         'PH', r.camara_b, 7000 + r.e * 10 + (r.camara - 7000),
         CASE WHEN r.e = 1 THEN 7000 + r.e * 10 + (r.camara - 7000) END, 0
    FROM ex_registro r;
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora)
  SELECT a.id * 10 + a.n, a.id, 'NE', a.motivo, a.ponto, a.banda, 0, v_dia + interval '9 hours' + a.n * interval '1 hour'
    FROM (VALUES (7880302, 1, 'FR', 'DIF', 'AB'), (7880302, 2, 'FR', 'FIN', 'AB'), (7880304, 1, 'LS', 'CAL', 'AB'),
                 (7880304, 2, 'CT', 'CAL', 'AB'), (7880305, 1, 'PH', 'PH', 'B'), (7880602, 1, 'FR', 'DIF', 'AB'))
      a (id, n, motivo, ponto, banda);
  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, maturacao)
  VALUES (7880401, 7822, 7001, 7010, v_dia, v_dia + interval '19 hours', v_dia + interval '79 hours', 1),
         (7880402, 7822, 7002, 7010, v_dia, v_dia + interval '19 hours', v_dia + interval '31 hours', 0);
  INSERT INTO vanto_pec.historico_abertura_camara_item
    (id_hist_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, valor_ph,
     resultado_classificacao, id_destino_abate, desclassificado_ph)
  SELECT i.id * 10 + i.banda, CASE WHEN i.id = 7880306 THEN 7880402 ELSE 7880401 END, i.id, i.banda, i.ph,
         i.resultado, 4001, i.desq
    FROM (VALUES (7880301, 1, 5.60, 'EX', 0), (7880301, 2, 5.70, 'EX', 0), (7880302, 1, 5.60, 'NE', 0),
                 (7880302, 2, 5.60, 'NE', 0), (7880303, 1, 5.60, 'EX', 0), (7880303, 2, 6.20, 'EX', 0),
                 (7880304, 1, 5.60, 'NE', 0), (7880304, 2, 5.60, 'NE', 0), (7880305, 1, 5.60, 'NE', 0),
                 (7880305, 2, 6.30, 'NE', 1), (7880306, 1, 5.70, 'EX', 0), (7880306, 2, 5.70, 'EX', 0),
                 (7880307, 1, 5.60, 'EX', 0), (7880307, 2, 5.60, 'EX', 0), (7880308, 1, 5.60, 'EX', 0),
                 (7880308, 2, 5.60, 'EX', 0)) i (id, banda, ph, resultado, desq);

  -- what the reports print of them (see the head of this file)
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, t.e, t.linha, t.item, t.valor
    FROM (VALUES
      (1, 7822, 'R09V6_ABATIDOS', 8), (1, 7822, 'R09V6_HAB_UE', 6.5), (1, 7822, 'R09V6_HAB_CHN', 1.5),
      (1, 7822, 'R09V6_DEST_H8CL', 4.5), (1, 7822, 'R09V6_DEST_H8RU', 6), (1, 7822, 'R09V6_DEST_H8IL', 5.5),
      (2, 7823, 'R09V6_ABATIDOS', 2), (2, 7823, 'R09V6_HAB_UE', 2), (2, 7823, 'R09V6_DEST_H8CL', 1),
      (2, 7823, 'R09V6_DEST_H8RU', 1), (2, 7823, 'R09V6_DEST_H8IL', 1),
      (1, 7822, 'R09_ABATIDOS', 8), (1, 7822, 'R09_MOTIVO_HAB_FR', 1), (1, 7822, 'R09_MOTIVO_HAB_LS', 1),
      (1, 7822, 'R09_MOTIVO_HAB_CT', 1), (1, 7822, 'R09_MOTIVO_HAB_PH', 1), (1, 7822, 'R09_DEST_H8CL', 5),
      (1, 7822, 'R09_DEST_H8RU', 6), (1, 7822, 'R09_DEST_H8IL', 6), (1, 7822, 'R09_DEST_EUA', 0),
      (1, 7822, 'R09_POS_ABATE', 6), (1, 7822, 'R09_MERCADO_INTERNO', 3), (1, 7822, 'R09_DUPLICIDADE', 1),
      (1, 7822, 'R12_ABATIDOS', 8), (1, 7822, 'R12_MERCADO_INTERNO', 0), (1, 7822, 'R12_MOTIVO_HAB_FR', 1),
      (1, 7822, 'R12_MOTIVO_HAB_LS', 1), (1, 7822, 'R12_MOTIVO_HAB_CT', 1), (1, 7822, 'R12_MOTIVO_HAB_PH', 1),
      (1, 7822, 'R12_NAO_MATURADOS', 1), (1, 7822, 'R12_DESCLASSIFICADOS_PH', 1), (1, 7822, 'R12_DEST_H8CL', 2),
      (1, 7822, 'R12_DEST_H8RU', 1), (1, 7822, 'R12_DEST_EUA', 0), (1, 7822, 'R12_POS_MATURACAO', 4),
      (1, 7822, 'R12V1_DEST_H8CL', 1), (1, 7822, 'R12V1_DEST_H8RU', 4), (1, 7822, 'R12V1_DEST_H8IL', 3),
      (1, 7822, 'R12V1_DEST_EUA', 0), (1, 7822, 'R12V1_MERCADO_INTERNO', 3))
      t (e, linha, item, valor);

  -- the recall report counts every head of the company's day
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, r.e, CASE r.e WHEN 1 THEN 7822 ELSE 7823 END, 'R210_CABECAS', count(*) FROM ex_registro r
   GROUP BY 1, 2, 3, 4;

  DROP TABLE ex_registro;
END $$;
