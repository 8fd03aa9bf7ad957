-- Lots planted by the plant-day generator for the final-inspection
-- disqualifications (R04) and the lowered-habilitation check, on the second
-- day, on a line of their own of company 1 (7425 "ABATE H4 DIF"; sequences
-- from 9401), so that the other lines' days keep their plan; the company
-- 7420 and its line 7420 (set up as company 1: counting by half, the
-- emission date printed) are the hanging-rail shipments':
--   lot 7840001 (UE):
--     record 7840001: findings at DIF on both halves, each half with its own
--       habilitation (A to MI, B to CHN) and half B hanging in another
--       chamber (7003) than half A (7002); written by hand ('Manual');
--     record 7840003: a finding written, changed and removed (three log
--       entries: "Inclusão", "Alteração", "Exclusão"), its label printed
--       and a second copy printed;
--     record 7840004: a log entry that holds no old habilitation (written
--       before the log kept it);
--   lot 7840002 (MI, untraced):
--     record 7840002: six findings at DIF on half A, their codes a text of
--       more than 40 characters, the habilitation left empty at DIF (the
--       lot's counts);
--     record 7840005: a fracture at DIF on half A.
-- The log entries come from the anomaly table's triggers; the generator's
-- own entries of the generated days are the last inserts of their rows
-- (entries of a former generation, and those its removal wrote, are
-- dropped).
-- The planned totals go to dias_planta.totais under company 1 and line
-- 7425:
-- R04_LOTE_<lot id> (rows listed under the lot), R04_TOTAL, R04_HAB_<sigla>
-- (rows per habilitation) and R04_MOT_<code> (rows per reason code);
-- RHR_ENTRADAS_<record id> (log entries listed per animal); and the recall's
-- heads of the company's day (R210_CABECAS, per lot number and species too).
-- The records are not weighed.
CREATE OR REPLACE FUNCTION dias_planta.gerar_inspecao_dif(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
  v_seq integer;
BEGIN
  -- entries left by a former generation, and those its removal wrote
  DELETE FROM vanto_pec.historico_anomalia_log g
   USING (SELECT x.id_historico_anomalia_log
            FROM (SELECT l.id_historico_anomalia_log, l.operacao, h.id_historico_anomalia IS NULL AS sem_linha,
                         row_number() OVER (PARTITION BY l.id_historico_anomalia, l.operacao
                                            ORDER BY l.id_historico_anomalia_log DESC) AS n
                    FROM vanto_pec.historico_anomalia_log l
                    LEFT JOIN vanto_pec.historico_anomalia h ON h.id_historico_anomalia = l.id_historico_anomalia
                   WHERE l.id_registro_abate BETWEEN 7000000 AND 79999999) x
           WHERE x.operacao <> 'I' OR x.sem_linha OR x.n > 1) d
   WHERE g.id_historico_anomalia_log = d.id_historico_anomalia_log;

  INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif, cidade, uf)
  VALUES (7420, 'H4 Frigorífico Inspeção Ltda.', 'H4 Inspeção', '4321', 'CAMPO GRANDE', 'MS')
  ON CONFLICT (codigo_empresa) DO NOTHING;
  INSERT INTO vanto_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda, data_emissao_relatorio)
  VALUES (7420, 1, 1)
  ON CONFLICT (codigo_empresa) DO UPDATE
    SET utiliza_desclassificacao_banda = excluded.utiliza_desclassificacao_banda,
        data_emissao_relatorio = excluded.data_emissao_relatorio;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao IN (7420, 7425);
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7420, 7420, 'ABATE H4 TENDAL', 'M', 1, '1234', 'CAMPO GRANDE - MS'),
         (7425, 1, 'ABATE H4 DIF', 'M', 1, '1234', 'CAMPO GRANDE - MS');

  -- the lots' sequences after the day's other lots of the company
  SELECT coalesce(max(l.sequencia), 0) INTO v_seq
    FROM vanto_pec.lote_abate l
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE l.data = v_dia AND o.codigo_empresa = 1;
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7840001, 1, v_dia, 7001, 7001, 7425), (7840002, 1, v_dia, 7002, 7002, 7425);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7840001, 7840001, v_seq + 1, 8401, v_dia, 1, 4001), (7840002, 7840002, v_seq + 2, 8402, v_dia, 0, 4002);

  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, sexo,
     id_idade, id_raca, id_especie, id_tipificacao, id_tipificacao_b, resultado_classificacao, ultimo_ponto_atualizado,
     procedencia_curral, procedencia_calha, procedencia_cronologia, procedencia_dif, procedencia_dif_b,
     procedencia_final, procedencia_final_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
     data_identificacao, data_cronologia, usuario_classificacao, data_classificacao, procedencia_impressao,
     segunda_via, usuario_segunda_via, procedencia_imp_segunda_via, data_imp_segunda_via, manual)
  SELECT v.id, 1, v_dia, v.seq, lpad(v.seq::text, 4, '0'), '105' || lpad((v.id - 7000000)::text, 12, '0'), v.lote,
         'M', 7002, 7001, 7001, 7001, 7001, v.resultado, 'FIN', v.origem, v.origem, v.origem, v.dif, v.dif_b,
         coalesce(v.dif, v.origem), coalesce(v.dif_b, v.dif, v.origem), 7012, v.endereco_b,
         v_dia + interval '6 hours' + make_interval(mins => v.seq - 9400),
         v_dia + interval '6 hours 20 minutes' + make_interval(mins => v.seq - 9400),
         'H4CLASSIFICADOR', v_dia + interval '9 hours' + make_interval(mins => v.seq - 9400), coalesce(v.dif, v.origem),
         v.segunda_via, v.usuario_segunda_via, v.proc_segunda_via,
         CASE WHEN v.segunda_via = 1 THEN v_dia + interval '15 hours 45 minutes' END, 0
    FROM (VALUES (7840001, 9401, 7840001, 'NE', 4001, 4002, 4003, 7013, 0, NULL, NULL),
                 (7840002, 9402, 7840002, 'NE', 4002, NULL, NULL, 7012, 0, NULL, NULL),
                 (7840003, 9403, 7840001, 'EX', 4001, NULL, NULL, 7012, 1, 'H4SUPERVISOR', 4003),
                 (7840004, 9404, 7840001, 'EX', 4001, NULL, NULL, 7012, 0, NULL, NULL),
                 (7840005, 9405, 7840002, 'NE', 4002, NULL, NULL, 7012, 0, NULL, NULL))
         v (id, seq, lote, resultado, origem, dif, dif_b, endereco_b, segunda_via, usuario_segunda_via,
            proc_segunda_via);

  -- the findings (their log entries come from the triggers)
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  SELECT v.id, v.registro, 'NE', v.motivo, 'DIF', v.banda, v.manual, v_dia + interval '10 hours', v.anterior, v.atual
    FROM (VALUES (78400011, 7840001, 'FR', 'A', 1, 4001, 4002), (78400012, 7840001, 'LS', 'B', 1, 4001, 4003),
                 (78400021, 7840002, 'SG1', 'A', 0, 4002, 4002), (78400022, 7840002, 'SG2', 'A', 0, 4002, 4002),
                 (78400023, 7840002, 'SG3', 'A', 0, 4002, 4002), (78400024, 7840002, 'SG4', 'A', 0, 4002, 4002),
                 (78400025, 7840002, 'SG5', 'A', 0, 4002, 4002), (78400026, 7840002, 'SG6', 'A', 0, 4002, 4002),
                 (78400051, 7840005, 'FR', 'A', 0, 4002, 4002))
         v (id, registro, motivo, banda, manual, anterior, atual);
  -- written, changed and removed
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  VALUES (78400031, 7840003, 'EX', 'CT', 'CAL', 'AB', 0, v_dia + interval '7 hours', 4001, 4001);
  UPDATE vanto_pec.historico_anomalia SET motivo_desclassificacao = 'FR', resultado_classificacao = 'NE',
                                          id_habilitacao_atual = 4003
   WHERE id_historico_anomalia = 78400031;
  DELETE FROM vanto_pec.historico_anomalia WHERE id_historico_anomalia = 78400031;
  -- an entry of the time before the log kept the old habilitation
  INSERT INTO vanto_pec.historico_anomalia_log (id_historico_anomalia, id_registro_abate, operacao,
                                                motivo_desclassificacao, ponto_controle, banda, data_log, usuario_log,
                                                insercao_manual, procedencia_anterior, procedencia_atual)
  VALUES (78400041, 7840004, 'I', 'FR', 'FIN', 'AB', v_dia + interval '11 hours', 'H4INSPETOR', 0, NULL, 4002);
  -- the log's moments and users, fixed for the reports' pages
  UPDATE vanto_pec.historico_anomalia_log g
     SET data_log = v_dia + interval '10 hours' + make_interval(mins => x.n::integer), usuario_log = 'H4INSPETOR'
    FROM (SELECT l.id_historico_anomalia_log, row_number() OVER (ORDER BY l.id_historico_anomalia_log) AS n
            FROM vanto_pec.historico_anomalia_log l
           WHERE l.id_registro_abate BETWEEN 7840001 AND 7840005) x
   WHERE g.id_historico_anomalia_log = x.id_historico_anomalia_log;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, 1, 7425, t.item, t.valor
    FROM (VALUES ('R04_LOTE_7840001', 2), ('R04_LOTE_7840002', 2), ('R04_TOTAL', 4),
                 ('R04_HAB_MI', 3), ('R04_HAB_CHN', 1),
                 ('R04_MOT_20', 2), ('R04_MOT_21', 1), ('R04_MOT_100001', 1), ('R04_MOT_100002', 1),
                 ('R04_MOT_100003', 1), ('R04_MOT_100004', 1), ('R04_MOT_100005', 1), ('R04_MOT_100006', 1),
                 ('RHR_ENTRADAS_7840001', 2), ('RHR_ENTRADAS_7840002', 6), ('RHR_ENTRADAS_7840003', 3),
                 ('RHR_ENTRADAS_7840004', 1), ('RHR_ENTRADAS_7840005', 1),
                 ('R210_CABECAS', 5), ('R210_CABECAS_L8401_E7001', 3), ('R210_CABECAS_L8402_E7001', 2)) t (item, valor);
END $$;
