-- Records planted by the plant-day generator for the older chilling-chamber
-- maps, in a company of their own (7721, which counts by half and prints
-- the emission date, so that no report of companies 1 and 2 counts them),
-- on its line 7720 on the second day, in chambers of their own: 7723 (code
-- 3), 7727 (code 7), both opened that day, and 7729 (code 79), never
-- opened; its storeroom 7721 holds their addresses.
--   lot 1 (UE, traced): 7870011 'EX'; 7870012 'EX' whose half B has no
--     address of its own; 7870013 'NE' (a fracture on half B) whose half B
--     was reclassified to rendering (typification 7003, the record's own
--     7001); 7870014 without result;
--   lot 2 (MI, untraced): 7870021 and 7870022 'NR', the second in the
--     chamber never opened;
--   lot 3 (CHN, traced): 7870031 'EX' condemned (typification 7005),
--     7870032 'NE' condemned to rendering (7002, a fracture on half A),
--     7870033 'EX' never weighed.
-- Planned totals (dias_planta.totais, line 7720), by chamber code:
--   R08R_EX_<code>, R08R_NAO_<code>: the result-based lines, conforming
--     (result 'EX') or not, of records with a result whose lot's
--     destination has a traceability class;
--   R08R_HAB_<code>, R08R_DESC_<code>: their summary, exportable ('EX' and
--     not condemned) or disqualified (every other);
--   R08U_RASTREADOS_<code>, R08U_NAO_EXPORTAVEL_<code>,
--     R08U_NAO_RASTREADOS_<code>: the untraced-lot summary of the opened
--     chambers ('EX' not condemned; 'NE' or condemned 'EX'; 'NR');
--   R08B_MEIAS_<code>: the halves per chamber (band B without an address
--     of its own in band A's chamber);
--   R08P_PESO_<lot>_<code>, R08P_MEIAS_<lot>_<code>: per lot as printed and
--     chamber, the halves' weight (half A its first weight, B its second)
--     and the halves.
CREATE OR REPLACE FUNCTION dias_planta.gerar_camaras(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
  v_lote integer;
  v_seq integer;
BEGIN
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7720;
  INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif, cidade, uf)
  VALUES (7721, 'H7 Frigorífico Câmaras Ltda.', 'H7 Câmaras', '7721', 'CAMPO GRANDE', 'MS')
  ON CONFLICT (codigo_empresa) DO NOTHING;
  INSERT INTO vanto_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda, data_emissao_relatorio)
  VALUES (7721, 1, 1)
  ON CONFLICT (codigo_empresa) DO UPDATE
    SET utiliza_desclassificacao_banda = 1, data_emissao_relatorio = 1;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7720, 7721, 'H7 ABATE CAMARAS', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (7721, 7721, 'H7 CÂMARAS');
  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara) VALUES
    (7723, 3, 23, 'H7 CÂMARA TRÊS', 1, 'C'), (7727, 7, 27, 'H7 CÂMARA SETE', 1, 'C'),
    (7729, 79, 29, 'H7 CÂMARA SEM ABERTURA', 1, 'C');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7733, 7721, 7723, 'H7 TRILHO 3'), (7737, 7721, 7727, 'H7 TRILHO 7'), (7739, 7721, 7729, 'H7 TRILHO 79');

  SELECT coalesce(max(l.sequencia), 0) INTO v_lote
    FROM vanto_pec.lote_abate l JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE l.data = v_dia AND o.codigo_empresa = 7721;
  SELECT coalesce(max(r.sequencia_abate), 0) INTO v_seq
    FROM vanto_pec.registro_abate r WHERE r.data_abate = v_dia AND r.codigo_empresa = 7721;

  CREATE TEMP TABLE pk_lote AS
  SELECT v.*, v_lote + v.k AS sequencia
    FROM (VALUES (7870101, 1, 4001, 1), (7870102, 2, 4002, 0), (7870103, 3, 4003, 1)) v (id_lote, k, destino, rastreado);
  -- record, lot, result, typification of A and B, chamber of A and B (B
  -- none: no address of its own), weights, finding (reason, band, result)
  CREATE TEMP TABLE pk_registro AS
  SELECT v.*, v_seq + row_number() OVER (ORDER BY v.id) AS sequencia
    FROM (VALUES
      (7870011, 7870101, 'EX', 7001, 7001, 7723, 7723, 120.50, 118.50, NULL, NULL),
      (7870012, 7870101, 'EX', 7001, 7001, 7723, NULL, 110.00, 109.00, NULL, NULL),
      (7870013, 7870101, 'NE', 7001, 7003, 7727, 7727, 130.00, 128.00, 'FR', 'B'),
      (7870014, 7870101, NULL, 7001, 7001, 7723, 7723, 100.00, 99.00, NULL, NULL),
      (7870021, 7870102, 'NR', 7001, 7001, 7727, 7727, 105.00, 104.00, NULL, NULL),
      (7870022, 7870102, 'NR', 7001, 7001, 7729, 7729, 101.00, 100.00, NULL, NULL),
      (7870031, 7870103, 'EX', 7005, 7005, 7727, 7727, 140.00, 139.00, NULL, NULL),
      (7870032, 7870103, 'NE', 7002, 7002, 7727, 7727, 150.00, 149.00, 'FR', 'A'),
      (7870033, 7870103, 'EX', 7001, 7001, 7723, 7723, NULL, NULL, NULL, NULL))
      v (id, id_lote, resultado, tip, tip_b, camara, camara_b, peso1, peso2, motivo, banda);

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  SELECT id_lote, 7721, v_dia, 7001, 7001, 7720 FROM pk_lote;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT id_lote, id_lote, sequencia, id_lote - 7870000, v_dia, rastreado, destino FROM pk_lote;
  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, sexo,
     id_especie, id_idade, id_tipificacao, id_tipificacao_b, resultado_classificacao, ultimo_ponto_atualizado,
     id_endereco_almoxarifado, id_endereco_almoxarifado_b, id_carcaca_pesagem, manual)
  SELECT r.id, 7721, v_dia, r.sequencia, lpad(r.sequencia::text, 4, '0'), '10578' || (r.id - 7870000), r.id_lote, 'M',
         7001, 7002, r.tip, r.tip_b, r.resultado, 'PH', r.camara + 10, r.camara_b + 10,
         CASE WHEN r.peso1 IS NOT NULL THEN r.id END, 0
    FROM pk_registro r;
  -- each weighing with its record's age band
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado, id_idade,
                                         peso1, peso2, data_pesagem)
  SELECT r.id, r.id_lote, r.id, 7001, 7002, r.peso1, r.peso2, v_dia + interval '10 hours'
    FROM pk_registro r WHERE r.peso1 IS NOT NULL;
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  SELECT r.id + 9000, r.id, 'NE', r.motivo, 'DIF', r.banda, 0, v_dia + interval '9 hours', l.destino, 4002
    FROM pk_registro r JOIN pk_lote l ON l.id_lote = r.id_lote WHERE r.motivo IS NOT NULL;
  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, maturacao)
  VALUES (7870001, 7720, 7723, 7010, v_dia, v_dia + interval '19 hours', v_dia + interval '31 hours', 0),
         (7870002, 7720, 7727, 7010, v_dia, v_dia + interval '19 hours 30 minutes', v_dia + interval '32 hours', 0);

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, 7721, 7720, item, sum(valor) FROM (
    -- the result-based maps: the whole record in band A's chamber
    SELECT 'R08R_' || CASE WHEN r.resultado = 'EX' THEN 'EX_' ELSE 'NAO_' END || c.codigo_camara AS item, 1 AS valor
      FROM pk_registro r JOIN pk_lote l ON l.id_lote = r.id_lote
      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.destino
      JOIN vanto_mat.camara c ON c.id_camara = r.camara
     WHERE r.resultado IS NOT NULL AND d.classificacao_pistagem IS NOT NULL
    UNION ALL
    SELECT 'R08R_' || CASE WHEN r.resultado = 'EX' AND t.condenacao = 0 THEN 'HAB_' ELSE 'DESC_' END
             || c.codigo_camara, 1
      FROM pk_registro r JOIN pk_lote l ON l.id_lote = r.id_lote
      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.destino
      JOIN vanto_mat.camara c ON c.id_camara = r.camara
      JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.tip
     WHERE r.resultado IS NOT NULL AND d.classificacao_pistagem IS NOT NULL
    UNION ALL
    SELECT 'R08U_' || CASE WHEN r.resultado = 'NR' THEN 'NAO_RASTREADOS_'
                           WHEN r.resultado = 'EX' AND t.condenacao = 0 THEN 'RASTREADOS_'
                           ELSE 'NAO_EXPORTAVEL_' END || c.codigo_camara, 1
      FROM pk_registro r JOIN vanto_mat.camara c ON c.id_camara = r.camara
      JOIN vanto_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.tip
     WHERE r.resultado IS NOT NULL AND r.camara <> 7729
    UNION ALL
    SELECT 'R08B_MEIAS_' || c.codigo_camara, 1
      FROM pk_registro r CROSS JOIN (VALUES (1), (2)) b (banda)
      JOIN vanto_mat.camara c ON c.id_camara = CASE WHEN b.banda = 1 THEN r.camara ELSE coalesce(r.camara_b, r.camara) END
    UNION ALL
    SELECT 'R08P_' || u.item || '_' || l.sequencia || '_' || c.codigo_camara, u.valor
      FROM pk_registro r JOIN pk_lote l ON l.id_lote = r.id_lote CROSS JOIN (VALUES (1), (2)) b (banda)
      JOIN vanto_mat.camara c ON c.id_camara = CASE WHEN b.banda = 1 THEN r.camara ELSE coalesce(r.camara_b, r.camara) END
      CROSS JOIN LATERAL (VALUES ('MEIAS', 1::numeric),
                                 ('PESO', coalesce(CASE WHEN b.banda = 1 THEN r.peso1 ELSE r.peso2 END, 0))) u (item, valor)
  ) x GROUP BY item HAVING sum(valor) <> 0;
  DROP TABLE pk_lote, pk_registro;
END $$;
