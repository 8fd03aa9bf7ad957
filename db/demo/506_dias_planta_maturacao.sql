-- Carcasses planted by the plant-day generator for the maturation synthesis
-- (R110), on lines of their own so that the other lines' days keep their
-- plan: line 7820 of company 1 (counts by half) and line 7821 of company 2
-- (whole carcasses), on the second day. Inactive chilling chamber 7820
-- (address 7820) holds carcasses that no chamber report lists.
--
-- Company 1, line 7820:
--   lot 7821 (UE)
--     7880101: half A in chamber 7002 under UE, half B in chamber 7003
--              under CHN (two chambers, two habilitations);
--     7880102: half A in 7002 with a pH and a chamber finding (counted
--              once), half B in 7002 without any;
--     7880103: half A in 7002 with a pH finding only, half B in 7002;
--   lot 7822 (CHN)
--     7880104: both halves in the inactive chamber 7820;
--     7880105: both halves in the sequestration chamber 7004 ('S');
--     7880106: both halves in 7002, a chamber finding on half B;
-- Company 2, line 7821, lot 7823 (UE), whole carcasses in chamber 7002:
--     7880201 with a pH finding, 7880202 without, 7880203 with a chamber
--     finding.
--
-- The planned totals go to dias_planta.totais under the planted lines, one
-- per lot, habilitation and chamber number and count
-- (R110_<lot>_<sigla>_<chamber>_ABATE, _PH, _CAMARA, _HABILITADOS): a half
-- counts 0.5 (a whole carcass 1) in each column, a half with both findings
-- counts once, under the pH. The recall report's heads of the day
-- (R210_CABECAS) count the planted records too.
CREATE OR REPLACE FUNCTION dias_planta.gerar_maturacao(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
BEGIN
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7820, 1, 'ABATE MATURAÇÃO', 'M', 1, NULL, NULL), (7821, 2, 'ABATE MATURAÇÃO FILIAL', 'M', 1, NULL, NULL)
  ON CONFLICT (id_linha_producao) DO NOTHING;
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara)
  VALUES (7820, 7820, 20, 'CÂMARA DESATIVADA', 0, 'C');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7820, 7001, 7820, 'TRILHO DESATIVADO');

  -- record, company, line, lot, lot number, lot destination, slaughter
  -- sequence; then per half: band, habilitation, chamber, findings
  CREATE TEMP TABLE mt_lote AS
  SELECT * FROM (VALUES (7880001, 1, 7820, 7821, 4001), (7880002, 1, 7820, 7822, 4003), (7880003, 2, 7821, 7823, 4001))
    v (id_lote, e, linha, sequencia, destino);
  CREATE TEMP TABLE mt_meia AS
  SELECT v.id, l.e, l.linha, l.id_lote, l.sequencia AS lote, l.destino AS destino_lote, v.banda, v.destino,
         v.camara, v.ph, v.cam
    FROM (VALUES
      (7880101, 7880001, 'A', 4001, 7002, false, false), (7880101, 7880001, 'B', 4003, 7003, false, false),
      (7880102, 7880001, 'A', 4001, 7002, true, true), (7880102, 7880001, 'B', 4001, 7002, false, false),
      (7880103, 7880001, 'A', 4001, 7002, true, false), (7880103, 7880001, 'B', 4001, 7002, false, false),
      (7880104, 7880002, 'A', 4003, 7820, false, false), (7880104, 7880002, 'B', 4003, 7820, false, false),
      (7880105, 7880002, 'A', 4003, 7004, false, false), (7880105, 7880002, 'B', 4003, 7004, false, false),
      (7880106, 7880002, 'A', 4003, 7002, false, false), (7880106, 7880002, 'B', 4003, 7002, false, true),
      (7880201, 7880003, 'AB', 4001, 7002, true, false), (7880202, 7880003, 'AB', 4001, 7002, false, false),
      (7880203, 7880003, 'AB', 4001, 7002, false, true))
      v (id, id_lote, banda, destino, camara, ph, cam)
    JOIN mt_lote l ON l.id_lote = v.id_lote;

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  SELECT id_lote, e, v_dia, 7001, 7001, linha FROM mt_lote;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT id_lote, id_lote, sequencia, sequencia, v_dia, 1, destino FROM mt_lote;
  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate,
     resultado_classificacao, ultimo_ponto_atualizado, procedencia_classfinal, procedencia_classfinal_b,
     id_endereco_almoxarifado, id_endereco_almoxarifado_b, manual)
  SELECT a.id, a.e, v_dia, 7820 + (a.id % 100)::integer, lpad((7820 + a.id % 100)::text, 4, '0'), 'NR', a.id_lote,
         'EX', 'PH', a.destino, b.destino,
         CASE WHEN a.camara = 7820 THEN 7820 ELSE 7000 + a.e * 10 + (a.camara - 7000) END,
         CASE WHEN b.camara = 7820 THEN 7820 WHEN b.camara IS NOT NULL THEN 7000 + b.e * 10 + (b.camara - 7000) END, 0
    FROM mt_meia a LEFT JOIN mt_meia b ON b.id = a.id AND b.banda = 'B'
   WHERE a.banda IN ('A', 'AB');
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora)
  SELECT m.id * 10 + CASE m.banda WHEN 'B' THEN 2 ELSE 0 END + f.n, m.id, 'NE', f.motivo, f.ponto,
         m.banda, 0, v_dia + interval '20 hours'
    FROM mt_meia m
    JOIN (VALUES (1, 'PH', 'PH'), (2, 'HM', 'CAM')) f (n, motivo, ponto)
      ON (f.ponto = 'PH' AND m.ph) OR (f.ponto = 'CAM' AND m.cam);

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, x.e, x.linha, 'R110_' || x.lote || '_' || d.sigla || '_' || c.numero_camara || '_' || u.item, u.valor
    FROM (SELECT m.e, m.linha, m.lote, m.destino, m.camara,
                 sum(q.unidade) AS abate,
                 sum(q.unidade) FILTER (WHERE m.ph) AS ph,
                 sum(q.unidade) FILTER (WHERE m.cam AND NOT m.ph) AS camara_,
                 sum(q.unidade) FILTER (WHERE NOT m.ph AND NOT m.cam) AS habilitados
            FROM mt_meia m
            CROSS JOIN LATERAL (SELECT CASE WHEN m.banda = 'AB' THEN 1 ELSE 0.5 END AS unidade) q
           GROUP BY 1, 2, 3, 4, 5) x
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = x.destino
    JOIN vanto_mat.camara c ON c.id_camara = x.camara AND c.ativo = 1 AND c.tipo_camara = 'C'
    CROSS JOIN LATERAL (VALUES ('ABATE', x.abate), ('PH', coalesce(x.ph, 0)), ('CAMARA', coalesce(x.camara_, 0)),
                               ('HABILITADOS', coalesce(x.habilitados, 0))) u (item, valor);

  -- the recall report counts every head of the company's day
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, m.e, m.linha, 'R210_CABECAS', count(DISTINCT m.id) FROM mt_meia m GROUP BY 1, 2, 3, 4;

  DROP TABLE mt_lote, mt_meia;
END $$;
