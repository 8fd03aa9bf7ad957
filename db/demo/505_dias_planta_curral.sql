-- Lots planted by the plant-day generator for the slaughter schedule and the
-- corral-stage monitoring, on a line of their own (7504 of company 1), so
-- that the other lines' days keep their plan:
--   second day, in slaughter order:
--     A  10 animals (6 males, 4 females), UE, a transit document with a
--        document per animal, a truck, arrived the day before;
--     B  15 males, CHN, a document per animal;
--     C  three lots of one sequence (5 males UE, 4 females CHN, 3 males MI);
--     D  two lots of one sequence: 28 males UE on a transit document of
--        30 head with 28 documents, and 2 females MI;
--     E  an order of two lots of 60 and 40 males, 3 males returned;
--     F  an order of two lots of 150 males each, 3 males returned;
--     G  12 males CHN on a transit document without documents, whose corral
--        allocation also holds 1 rejected, 1 emergency and 1 dead animal;
--     H  5 males UE whose allocation is not in the corral (state 'P');
--   last day: one lot of 7 males UE on two receptions that arrived either
--     side of the month's end, every animal with its document (no
--     disqualification that day).
-- Every purchase order also has its items (the forecast). The planned
-- totals go to dias_planta.totais under the line 7504: R26_MACHOS,
-- R26_FEMEAS, R26_HABILITACAO_<sigla> (animals per habilitation, returns
-- not deducted), R01_MACHOS, R01_FEMEAS, R01_HABILITACAO_<sigla> and
-- R01_MOTIVO_<sigla>; and every line the schedule and the monitoring
-- print: the schedule's rows by lot sequence and row within it
-- (R26_<sequence>_<row>_<sigla>_M and _F, R26_<sequence>_MEIO the row
-- that prints the lot's identity, R26_<sequence>_DE and _ATE its slaughter
-- numbers; R26D_ the same net of returns), the monitoring's rows by
-- transit document (R01_GTA_<number>_<sigla>_M and _F).
CREATE OR REPLACE FUNCTION dias_planta.gerar_curral(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7504, 1, 'ABATE BOVINOS II', 'M', 1, NULL, NULL);
  UPDATE vanto_pec.propriedade_rural
     SET pecuaria_cria = 1, pecuaria_engorda = 1, observacao = 'PASTEJO ROTACIONADO'
   WHERE id_propriedade_rural = 7001;
  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo)
  VALUES ('SB', 'ANIMAL SEM BRINCO', 1, 95) ON CONFLICT (sigla) DO NOTHING;
  UPDATE vanto_pec.motivo_desclassificacao SET visib_curral = 1, codigo = coalesce(codigo, '95') WHERE sigla = 'SB';
  INSERT INTO vanto_fro.equipamento (codigo_equipamento, placa, uf_placa) VALUES (7800001, 'ABC1D23', 'MS');

  -- lot, order, day, sequence after the day's others, males, females,
  -- origin, transit document, its head count, documents per animal,
  -- rejected/emergency/dead, allocation state, owner, property
  CREATE TEMP TABLE pc_lote AS
  SELECT v.*, p_data_base - 2 + v.d AS data
    FROM (VALUES
      (7800001, 7800001, 1, 1, 6, 4, 4001, '880001', 10, true, 0, 'C', 7001, 7001),
      (7800002, 7800002, 1, 2, 15, 0, 4003, '880002', 15, true, 0, 'C', 7002, 7002),
      (7800031, 7800031, 1, 3, 5, 0, 4001, '880031', 5, true, 0, 'C', 7003, 7003),
      (7800032, 7800032, 1, 3, 0, 4, 4003, '880032', 4, true, 0, 'C', 7004, 7004),
      (7800033, 7800033, 1, 3, 3, 0, 4002, '880033', 3, true, 0, 'C', 7005, 7005),
      (7800041, 7800041, 1, 4, 28, 0, 4001, '880041', 30, true, 0, 'C', 7006, 7006),
      (7800042, 7800042, 1, 4, 0, 2, 4002, '880042', 2, true, 0, 'C', 7001, 7002),
      (7800051, 7800050, 1, 5, 60, 0, 4001, '880051', 60, true, 0, 'C', 7002, 7003),
      (7800052, 7800050, 1, 6, 40, 0, 4001, '880052', 40, true, 0, 'C', 7002, 7003),
      (7800061, 7800060, 1, 7, 150, 0, 4003, '880061', 150, true, 0, 'C', 7003, 7004),
      (7800062, 7800060, 1, 8, 150, 0, 4003, '880062', 150, true, 0, 'C', 7003, 7004),
      (7800071, 7800071, 1, 9, 12, 0, 4003, '880071', 15, false, 1, 'C', 7004, 7005),
      (7800081, 7800081, 1, 10, 5, 0, 4001, '880081', 5, true, 0, 'P', 7005, 7006),
      (7800091, 7800091, 2, 1, 7, 0, 4001, '880091', 4, true, 0, 'C', 7006, 7001))
      v (id_lote, id_ordem, d, seq, machos, femeas, destino, gta, cabecas, documentos, perdas, situacao, dono,
         propriedade);
  -- the lot's sequence (printed "Seq. Lote") after the day's other lots of
  -- the company
  ALTER TABLE pc_lote ADD COLUMN sequencia integer;
  UPDATE pc_lote l
     SET sequencia = coalesce((SELECT max(x.sequencia) FROM vanto_pec.lote_abate x
                                 JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = x.id_ordem_compra_gado
                                WHERE x.data = l.data AND o.codigo_empresa = 1 AND x.id_lote_abate < 7800000), 0)
                     + l.seq;
  -- males returned to the seller, per order (E and F)
  CREATE TEMP TABLE pc_devolucao AS
  SELECT * FROM (VALUES (7800050, 3), (7800060, 3)) v (id_ordem, machos);

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao, tipo_abate)
  SELECT DISTINCT ON (id_ordem) id_ordem, 1, data, dono, propriedade, 7504, 'N' FROM pc_lote ORDER BY id_ordem, id_lote;
  INSERT INTO vanto_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                                quantidade)
  SELECT id_ordem * 10 + s.n, id_ordem, s.especie, sum(CASE s.n WHEN 1 THEN machos ELSE femeas END)
    FROM pc_lote CROSS JOIN (VALUES (1, 7001), (2, 7002)) s (n, especie)
   GROUP BY id_ordem, s.n, s.especie
  HAVING sum(CASE s.n WHEN 1 THEN machos ELSE femeas END) > 0;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT l.id_lote, l.id_ordem, l.sequencia, l.id_lote - 7800000, l.data, CASE WHEN l.destino = 4002 THEN 0 ELSE 1 END, l.destino
    FROM pc_lote l;

  -- one reception per lot (the last day's lot: two, either side of the
  -- month's end), one transit document and one item per reception and sex
  CREATE TEMP TABLE pc_receb AS
  SELECT l.*, l.id_lote * 10 + r.n AS id_receb, r.n, CASE WHEN r.n = 1 THEN l.gta ELSE '880092' END AS numero_gta,
         CASE WHEN l.d = 2 THEN CASE r.n WHEN 1 THEN l.data - 1 + interval '22 hours' ELSE l.data + interval '1 hour' END
              ELSE l.data - 1 + interval '18 hours' + make_interval(mins => l.seq) END AS chegada
    FROM pc_lote l CROSS JOIN generate_series(1, 2) r (n)
   WHERE r.n = 1 OR l.d = 2;
  -- the last day's lot: 4 animals on the first reception, 3 on the second
  INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada,
                                          id_propriedade_rural, equipamento_codigo)
  SELECT id_receb, id_ordem, chegada, propriedade, CASE WHEN id_lote = 7800001 THEN 7800001 END FROM pc_receb;
  INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, qtd_macho, qtd_femea, faixa1_m,
                             faixa1_f)
  SELECT id_receb, numero_gta, id_receb, 0,
         CASE WHEN d = 2 THEN 4 - (n - 1) ELSE cabecas - femeas END, femeas,
         CASE WHEN d = 2 THEN 4 - (n - 1) ELSE cabecas - femeas END, femeas
    FROM pc_receb;
  INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                               id_especie_gado, id_gta)
  SELECT 79000000 + (r.id_receb - 78000000) * 10 + s.n, r.id_receb, s.q, s.especie, r.id_receb
    FROM pc_receb r
    CROSS JOIN LATERAL (VALUES (1, 7001, CASE WHEN r.d = 2 THEN 4 - (r.n - 1) ELSE r.machos END),
                               (2, 7002, r.femeas)) s (n, especie, q)
   WHERE s.q > 0;
  INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                           quantidade, rastreado, situacao, quantidade_rejeitado,
                                           quantidade_emergencia, quantidade_morto)
  SELECT i.id_item_recebimento_gado, r.id_lote, i.id_item_recebimento_gado, 'E' || lpad(r.seq::text, 2, '0'),
         i.quantidade, CASE WHEN r.destino = 4002 THEN 0 ELSE 1 END, r.situacao, r.perdas, r.perdas, r.perdas
    FROM pc_receb r JOIN vanto_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_receb;
  -- a document per animal where the lot has them (the 30-head document of
  -- lot D holds 28)
  INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado)
  SELECT 79100000 + row_number() OVER (ORDER BY i.id_item_recebimento_gado, k), i.id_gta,
         '106' || lpad((i.id_item_recebimento_gado - 79000000)::text, 6, '0') || lpad(k::text, 6, '0'),
         CASE i.id_especie_gado WHEN 7001 THEN 'M' ELSE 'F' END, 24, 7001, 0
    FROM pc_receb r
    JOIN vanto_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_receb
    CROSS JOIN LATERAL generate_series(1, i.quantidade::integer) k
   WHERE r.documentos;

  -- returns: a return invoice of each order's males
  INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, data_saida,
                                    situacao)
  SELECT id_ordem, 1, id_ordem - 7020000, '9', p_data_base - 1, p_data_base - 1, 'I' FROM pc_devolucao;
  INSERT INTO vanto_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, id_especie_gado, quantidade)
  SELECT id_ordem, id_ordem, 7001, machos FROM pc_devolucao;
  INSERT INTO vanto_pec.acerto (id_acerto, id_ordem_compra_gado, seq_nota_saida_devolucao)
  SELECT id_ordem, id_ordem, id_ordem FROM pc_devolucao;

  -- The schedule's rows: a lot is one row (one habilitation), numbered in
  -- its sequence by the habilitation's priority, then sigla; the lot's
  -- identity on the row ROUND(rows / 2). Net of returns, an order's
  -- returned males are shared over its rows by the project's rule, not as
  -- ROUND(returned x row / 100) with the difference on an arbitrary row:
  -- each row loses its part of the order's males rounded down, and the
  -- units left go to the rows of the largest remainders (ties in printing
  -- order), so that no row loses more than its part (60/40 with 3
  -- returned: 58/39; 150/150: 148/149).
  CREATE TEMP TABLE pc_linha AS
  SELECT y.*,
         y.machos - y.base_m
           - CASE WHEN row_number() OVER (PARTITION BY y.id_ordem ORDER BY y.resto_m DESC, y.sequencia, y.id_lote)
                       <= y.dev_m - sum(y.base_m) OVER (PARTITION BY y.id_ordem) THEN 1 ELSE 0 END AS machos_liquidos
    FROM (SELECT l.*, da.sigla,
                 row_number() OVER (PARTITION BY l.data, l.sequencia ORDER BY da.prioridade, da.sigla) AS indice,
                 round(count(*) OVER (PARTITION BY l.data, l.sequencia) / 2.0) AS meio,
                 coalesce(v.machos, 0) AS dev_m,
                 coalesce(floor(v.machos * l.machos / sum(l.machos) OVER (PARTITION BY l.id_ordem)), 0) AS base_m,
                 coalesce(mod(v.machos * l.machos, sum(l.machos) OVER (PARTITION BY l.id_ordem)), 0) AS resto_m
            FROM pc_lote l
            JOIN vanto_pec.destino_abate da ON da.id_destino_abate = l.destino
            LEFT JOIN pc_devolucao v ON v.id_ordem = l.id_ordem) y;
  -- each sequence's slaughter numbers: after the last of the sequence
  -- before it, the first sequence of the day from 1
  CREATE TEMP TABLE pc_faixa AS
  SELECT s.*, s.ate - s.animais + 1 AS de, s.ate_liquido - s.animais_liquidos + 1 AS de_liquido
    FROM (SELECT data, sequencia, min(meio) AS meio, sum(machos + femeas) AS animais,
                 sum(machos_liquidos + femeas) AS animais_liquidos,
                 sum(sum(machos + femeas)) OVER (PARTITION BY data ORDER BY sequencia) AS ate,
                 sum(sum(machos_liquidos + femeas)) OVER (PARTITION BY data ORDER BY sequencia) AS ate_liquido
            FROM pc_linha GROUP BY data, sequencia) s;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT data, 1, 7504, item, valor FROM (
    SELECT data, 'R26_MACHOS' AS item, sum(machos) AS valor FROM pc_lote GROUP BY 1
    UNION ALL SELECT data, 'R26_FEMEAS', sum(femeas) FROM pc_lote GROUP BY 1
    UNION ALL SELECT l.data, 'R26_HABILITACAO_' || da.sigla, sum(l.machos + l.femeas)
                FROM pc_lote l JOIN vanto_pec.destino_abate da ON da.id_destino_abate = l.destino GROUP BY 1, 2
    -- the monitoring: lots in the corral, habilitations with a class;
    -- documents count one animal each, a document-less transit document its
    -- allocations with their rejected, emergency and dead
    UNION ALL SELECT l.data, 'R01_MACHOS', sum(l.machos + CASE WHEN l.documentos THEN 0 ELSE 3 * l.perdas END)
                FROM pc_lote l JOIN vanto_pec.destino_abate da ON da.id_destino_abate = l.destino
               WHERE l.situacao = 'C' AND da.classificacao_pistagem IS NOT NULL GROUP BY 1
    UNION ALL SELECT l.data, 'R01_FEMEAS', sum(l.femeas)
                FROM pc_lote l JOIN vanto_pec.destino_abate da ON da.id_destino_abate = l.destino
               WHERE l.situacao = 'C' AND da.classificacao_pistagem IS NOT NULL GROUP BY 1
    UNION ALL SELECT l.data, 'R01_HABILITACAO_' || da.sigla,
                     sum(l.machos + l.femeas + CASE WHEN l.documentos THEN 0 ELSE 3 * l.perdas END)
                FROM pc_lote l JOIN vanto_pec.destino_abate da ON da.id_destino_abate = l.destino
               WHERE l.situacao = 'C' AND da.classificacao_pistagem IS NOT NULL GROUP BY 1, 2
    UNION ALL SELECT l.data, 'R01_MOTIVO_SB', sum(l.cabecas - l.machos - l.femeas)
                FROM pc_lote l WHERE l.documentos AND l.cabecas > l.machos + l.femeas GROUP BY 1
    -- the schedule's every row and range, received and net of returns
    UNION ALL SELECT l.data, u.item, u.valor
                FROM pc_linha l
                CROSS JOIN LATERAL (VALUES
                  ('R26_' || l.sequencia || '_' || l.indice || '_' || l.sigla || '_M', l.machos),
                  ('R26_' || l.sequencia || '_' || l.indice || '_' || l.sigla || '_F', l.femeas),
                  ('R26D_' || l.sequencia || '_' || l.indice || '_' || l.sigla || '_M', l.machos_liquidos),
                  ('R26D_' || l.sequencia || '_' || l.indice || '_' || l.sigla || '_F', l.femeas)) u (item, valor)
    UNION ALL SELECT f.data, u.item, u.valor
                FROM pc_faixa f
                CROSS JOIN LATERAL (VALUES
                  ('R26_' || f.sequencia || '_MEIO', f.meio), ('R26D_' || f.sequencia || '_MEIO', f.meio),
                  ('R26_' || f.sequencia || '_DE', f.de), ('R26_' || f.sequencia || '_ATE', f.ate),
                  ('R26D_' || f.sequencia || '_DE', f.de_liquido),
                  ('R26D_' || f.sequencia || '_ATE', f.ate_liquido)) u (item, valor)
    -- the monitoring's rows, one per transit document ("Toda Numeração"):
    -- documents count one animal each by their sex, a document-less one its
    -- allocations with their rejected, emergency and dead
    UNION ALL SELECT r.data, u.item, u.valor
                FROM (SELECT r.*, CASE WHEN r.d = 2 THEN 4 - (r.n - 1) ELSE r.machos END AS machos_receb
                        FROM pc_receb r) r
                JOIN vanto_pec.destino_abate da ON da.id_destino_abate = r.destino
                CROSS JOIN LATERAL (VALUES
                  ('R01_GTA_' || r.numero_gta || '_' || da.sigla || '_M',
                   r.machos_receb + CASE WHEN NOT r.documentos AND r.machos_receb > 0 THEN 3 * r.perdas ELSE 0 END),
                  ('R01_GTA_' || r.numero_gta || '_' || da.sigla || '_F',
                   r.femeas + CASE WHEN NOT r.documentos AND r.femeas > 0 THEN 3 * r.perdas ELSE 0 END)) u (item, valor)
               WHERE r.situacao = 'C' AND da.classificacao_pistagem IS NOT NULL
  ) t WHERE valor <> 0;

  DROP TABLE pc_lote, pc_receb, pc_devolucao, pc_linha, pc_faixa;
END $$;
