-- Control point 2 and the dentition-age point on the demo slaughter day
-- (today, lots 101 and 102 of db/demo/400_dia_abate.sql): four records
-- control point 1 left without badge (one of them without D.I.A., one with
-- a "S#D.I.A." finding), two badged records for the dentition point, an
-- origin with chronology limits down the downgrade chain of lot 101's
-- origin, and a fixed-width identification label. Loading again puts the
-- records back, today, after the day's other sequences.
DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate BETWEEN 5601 AND 5606;
DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 5601 AND 5606;

INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo, visib_calha) VALUES
  ('CRON-CN', 'CRONOLOGIA CHINA', 1, 97, 0)
ON CONFLICT (sigla) DO NOTHING;
-- China with chronology: 0 to 24 months; lot 101's origin (UE, 0 to 30)
-- goes to it for its chronology reason, and it goes to the home market.
INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, prioridade,
                                     exigencia_cronologia, mes_minino_cronologia, mes_maximo_cronologia,
                                     motivo_desclass_cronologia)
VALUES (4601, 'CN', 'CHINA CRONOLOGIA', 'P', 1, 2, 1, 0, 24, 'CRON-CN')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                            desclassifica, desclassificacao_lote, resultado_classificacao)
VALUES (4601, 4601, 'CRON-CN', 1, 0, 'NE'), (4602, 4601, 'I#D.I.A.', 1, 0, 'NE')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.destino_abate_rebaixamento (id_destino_abate_rebaixamento, id_destino_abate,
                                                  motivo_desclassificacao, id_destino_rebaixado)
VALUES (4601, 4001, 'CRON', 4601), (4602, 4601, NULL, 4002)
ON CONFLICT DO NOTHING;

-- The identification label as fixed-width text (for the printed-label
-- method): the badge, the sequence and the label's barcode.
INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql)
VALUES (4601, 'Etiqueta identificação texto', 0, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, SUBSTR(R.CRACHA, 1, 4) || TO_CHAR(R.DATA_ABATE, ''DDMMYYYY'') CODIGO_BARRAS\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 ' WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)
VALUES (4601, 4601, 1, 'Linha única') ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, conteudo, formato, tamanho)
VALUES (4601, 4601, 1, 'V', 'CRACHA ', NULL, 7),
       (4602, 4601, 2, 'C', 'CRACHA', NULL, 6),
       (4603, 4601, 3, 'C', 'CODIGO_BARRAS', NULL, 12)
ON CONFLICT DO NOTHING;

-- The records, after the day's other sequences of company 1. A document
-- holds one record a day: where another demo's record of today holds it
-- already (the record maintenance's, in the whole demo), the record goes
-- without its document.
WITH base AS (
  SELECT coalesce(max(sequencia_abate), 0) s FROM vanto_pec.registro_abate
   WHERE data_abate = current_date AND codigo_empresa = 1
)
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                      numero_brinco, id_dia, id_lote_abate, sexo, id_idade, id_raca,
                                      resultado_classificacao, ultimo_ponto_atualizado, id_especie)
SELECT r.id, 1, current_date, base.s + r.n, r.cracha, r.brinco,
       CASE WHEN NOT EXISTS (SELECT 1 FROM vanto_pec.registro_abate o
                              WHERE o.id_dia = r.id_dia AND o.data_abate = current_date) THEN r.id_dia END,
       r.lote, r.sexo, r.idade, r.raca, r.res, 'CAL', r.especie
  FROM base, (VALUES
    (5601, 1, NULL, '105500001100101', 4001, 4001, 'M', 2, 1, 'EX', 1),
    (5602, 2, NULL, 'SB', NULL, 4001, NULL, NULL, NULL, 'NR', NULL),
    (5603, 3, NULL, '105500001100102', 4002, 4001, 'M', 2, 1, 'NE', 1),
    (5604, 4, NULL, '205500001200201', 4011, 4002, 'M', 1, 1, 'EX', 1),
    (5605, 5, '0501', '105500001100104', 4004, 4001, 'M', 3, 1, 'EX', 1),
    (5606, 6, '0502', '105500001100106', 4006, 4001, 'M', 3, 1, 'EX', 4)
  ) AS r(id, n, cracha, brinco, id_dia, lote, sexo, idade, raca, res, especie);
INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                          motivo_desclassificacao, ponto_controle, banda)
VALUES (nextval('vanto_pec.sq_historico_anomalia'), 5603, 'NE', 'S#D.I.A.', 'CAL', 'AB');
