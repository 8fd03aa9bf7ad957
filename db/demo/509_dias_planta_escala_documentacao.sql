-- Lots planted by the plant-day generator for the older schedules, the
-- slaughter register, the slaughter communication, the documentation check
-- and the sustainability report, on a line of their own (7930 of company
-- 1, receiving place "MANGUEIRA J2"), on the second day:
--   lot 7920001 (order 7920001, UE): 5 "Boi inteiro" in corral J21 and 3
--     "Vaca" in corral J22 (two species in two corrals); its transit
--     document 7920001 carries three documents: two used by slaughter
--     records (one disqualified by its document's reason), one unused; a
--     third record has no document; its reception's documents were
--     checked and accepted;
--   lot 7920002 (order 7920002, CHN): 4 "novilha" and 6 "Novilho" in
--     corral J23; the owner has a 14-digit tax id and no postal code (no
--     city); the reception's documents were refused (the other
--     receptions' accepted);
--   lot 7920003 (order 7920003, MI: a destination without a class): 5 BOI;
--   destination 7930 "J2V" (type 'P', class J2V) has no animals.
-- Every lot's animals are weighed once each (weighings by species).
-- The planned totals go to dias_planta.totais under the line 7930:
-- R02A_ANIMAIS (the animals of the lots with a class), R02A_CLASSE_<class>
-- (0 for a class without animals), R100_MACHOS, R100_FEMEAS (the orders'
-- items), R208_<VACA|NOVILHA|NOVILHO|TOURO> (weighings by species word),
-- R24_ACEITAS and R24_RECUSADAS (checks), REGISTRO_DIA_NAO_USADO (unused
-- documents of the register's lot) and R210_CABECAS (its slaughter records,
-- heads of the company's day in the recall report).
CREATE OR REPLACE FUNCTION dias_planta.gerar_escala_documentacao(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_dia pg_catalog.date := p_data_base - 1;
  v_seq integer;
  v_abate integer;
BEGIN
  DELETE FROM vanto_pec.recebimento_gado_assinatura WHERE id_recebimento_gado_assinatura BETWEEN 7920000 AND 7929999;
  DELETE FROM vanto_pec.motivo_recusa_documentacao WHERE id_motivo_recusa_documentacao BETWEEN 7930 AND 7939;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7930;

  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao, local_recebimento_animais)
  VALUES (7930, 1, 'ABATE J2', 'M', 1, NULL, NULL, 'MANGUEIRA J2');
  UPDATE vanto_pec.parametros SET local_recebimento_animais = 'CURRAL' WHERE codigo_empresa = 1;
  INSERT INTO vanto.config_vanto (id_config, filial_sustentabilidade) VALUES (1, 'J2 UNIDADE CAMPO GRANDE')
  ON CONFLICT (id_config) DO UPDATE SET filial_sustentabilidade = excluded.filial_sustentabilidade;

  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo,
                                       classificacao_pistagem)
  VALUES (7930, 'J2V', 'J2 SEM ANIMAIS', 'P', 9, 1, 'J2V');
  INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao, id_genero, sexo, ativo) VALUES
    (7930, 'novilha', 7002, 'F', 1), (7931, 'Boi inteiro', 7001, 'M', 1), (7932, 'Vaca', 7002, 'F', 1),
    (7933, 'Novilho', 7001, 'M', 1);
  INSERT INTO vanto_ven.entidade (id_entidade, nome, cpf_cnpj, cep) VALUES
    (7930, 'J2 PECUARISTA PESSOA', '12345678901', '79000-700'),
    (7931, 'J2 AGROPECUARIA LTDA', '12345678000190', NULL);
  INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, descricao, cep, numero_car, responsavel_legal_nome,
                                           responsavel_legal_cpf) VALUES
    (7930, 'FAZENDA J2 NORTE', '79800-700', 'MS-5002704-J2N', 'JOSÉ DA SILVA', '98765432100'),
    (7931, 'FAZENDA J2 SUL', '78700-700', 'MT-5107602-J2S', NULL, NULL);
  INSERT INTO vanto_pec.motivo_recusa_documentacao (id_motivo_recusa_documentacao, descricao)
  VALUES (7930, 'J2 GTA ILEGIVEL');

  -- lot, order, owner, property, destination, sequence within the line
  v_seq := coalesce((SELECT max(x.sequencia) FROM vanto_pec.lote_abate x
                       JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = x.id_ordem_compra_gado
                      WHERE x.data = v_dia AND o.codigo_empresa = 1), 0);
  CREATE TEMP TABLE pe_lote AS
  SELECT * FROM (VALUES (7920001, 7930, 7930, 4001, 1), (7920002, 7931, 7931, 4003, 2),
                        (7920003, 7930, 7931, 4002, 3)) v (id_lote, dono, propriedade, destino, seq);
  -- the items: lot, item, species, head count, corral
  CREATE TEMP TABLE pe_item AS
  SELECT * FROM (VALUES (7920001, 7920011, 7931, 5, 'J21'), (7920001, 7920012, 7932, 3, 'J22'),
                        (7920002, 7920021, 7930, 4, 'J23'), (7920002, 7920022, 7933, 6, 'J23'),
                        (7920003, 7920031, 7001, 5, 'J24')) v (id_lote, id_item, especie, quantidade, curral);

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao, tipo_abate)
  SELECT id_lote, 1, v_dia, dono, propriedade, 7930, 'N' FROM pe_lote;
  INSERT INTO vanto_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                                quantidade)
  SELECT id_item, id_lote, especie, quantidade FROM pe_item;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT id_lote, id_lote, v_seq + seq, 900 + seq, v_dia, CASE WHEN destino = 4002 THEN 0 ELSE 1 END, destino
    FROM pe_lote;
  -- one reception, transit document and producer invoice per order
  INSERT INTO vanto_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, serie,
                                              especie)
  SELECT id_lote, id_lote, 'J2' || (id_lote - 7920000), '1', 'NFP' FROM pe_lote;
  INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada,
                                          id_propriedade_rural)
  SELECT id_lote, id_lote, v_dia - 1 + interval '20 hours' + make_interval(mins => 10 * seq), propriedade
    FROM pe_lote;
  INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, id_nota_fiscal_produtor)
  SELECT id_lote, 'J2GTA' || (id_lote - 7920000), id_lote, 0, id_lote FROM pe_lote;
  INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                               id_especie_gado, id_gta)
  SELECT id_item, id_lote, quantidade, especie, id_lote FROM pe_item;
  INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                           quantidade, rastreado)
  SELECT i.id_item, i.id_lote, i.id_item, i.curral, i.quantidade, CASE WHEN l.destino = 4002 THEN 0 ELSE 1 END
    FROM pe_item i JOIN pe_lote l USING (id_lote);

  -- the first lot's documents: two used, one not
  INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado,
                             motivo_desclassificacao) VALUES
    (7920001, 7920001, '000105000000001', 'M', 30, 7001, 0, NULL),
    (7920002, 7920001, '000105000000002', 'M', 30, 7001, 1, 'FR'),
    (7920003, 7920001, '000105000000003', 'F', 40, 7001, 0, NULL);
  v_abate := coalesce((SELECT max(sequencia_abate) FROM vanto_pec.registro_abate
                        WHERE codigo_empresa = 1 AND data_abate = v_dia), 0);
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_dia, id_lote_abate, sexo, resultado_classificacao,
                                        motivo_desclassificacao)
  SELECT 7920000 + r.n, 1, v_dia, v_abate + r.n, lpad((v_abate + r.n)::text, 4, '0'), r.brinco, r.dia, 7920001, 'M',
         r.resultado, r.motivo
    FROM (VALUES (1, 'J2BR0001', 7920001, 'EX', NULL), (2, 'J2BR0002', 7920002, 'NE', NULL),
                 (3, 'J2BR0003', NULL, 'NE', 'SB')) r (n, brinco, dia, resultado, motivo);

  -- documentation checks: the second reception's refused, the others accepted
  INSERT INTO vanto_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, id_recebimento_gado,
                                                     data_conferencia, usuario_conferencia, documentacao_aceita,
                                                     id_motivo_recusa_documentacao) VALUES
    (7920001, 7920001, v_dia - 1 + interval '21 hours', 'J2CONFERENTE', 1, NULL),
    (7920002, 7920002, v_dia - 1 + interval '21 hours 30 minutes', 'J2CONFERENTE', 0, 7930),
    (7920003, 7920003, v_dia - 1 + interval '22 hours', 'J2CONFERENTE', 1, NULL);

  -- every animal weighed once
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2,
                                         data_pesagem)
  SELECT 79200000 + (i.id_item - 7920000) * 100 + k, i.id_lote, i.especie, 130, 131, v_dia
    FROM pe_item i CROSS JOIN LATERAL generate_series(1, i.quantidade) k;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_dia, 1, 7930, item, valor FROM (
    SELECT 'R02A_ANIMAIS' AS item, sum(i.quantidade) AS valor
      FROM pe_item i JOIN pe_lote l USING (id_lote)
      JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.destino
     WHERE d.classificacao_pistagem IS NOT NULL
    UNION ALL
    SELECT 'R02A_CLASSE_' || d.classificacao_pistagem, coalesce(sum(i.quantidade), 0)
      FROM vanto_pec.destino_abate d
      LEFT JOIN pe_lote l ON l.destino = d.id_destino_abate
      LEFT JOIN pe_item i ON i.id_lote = l.id_lote
     WHERE d.tipo_destino = 'P' AND d.classificacao_pistagem IS NOT NULL
     GROUP BY d.classificacao_pistagem
    UNION ALL
    SELECT 'R100_' || CASE e.sexo WHEN 'M' THEN 'MACHOS' ELSE 'FEMEAS' END, sum(i.quantidade)
      FROM pe_item i JOIN vanto_pec.especie_gado e ON e.id_especie_gado = i.especie GROUP BY e.sexo
    UNION ALL
    SELECT 'R208_' || CASE WHEN e.sexo = 'F' AND upper(e.descricao) LIKE '%NOVILHA%' THEN 'NOVILHA'
                           WHEN e.sexo = 'F' THEN 'VACA'
                           WHEN upper(e.descricao) LIKE '%INTEIRO%' THEN 'TOURO'
                           ELSE 'NOVILHO' END, sum(i.quantidade)
      FROM pe_item i JOIN vanto_pec.especie_gado e ON e.id_especie_gado = i.especie GROUP BY 1
    UNION ALL SELECT 'R24_ACEITAS', 2
    UNION ALL SELECT 'R24_RECUSADAS', 1
    UNION ALL SELECT 'REGISTRO_DIA_NAO_USADO', 1
    -- the register's records are heads of the company's day (recall)
    UNION ALL SELECT 'R210_CABECAS', 3
  ) t;

  DROP TABLE pe_lote, pe_item;
END $$;
