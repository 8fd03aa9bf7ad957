-- Rows planted by the plant-day generator for the offal maps (R15,
-- "Mapeamento de Miúdos"), on a line of their own (7630 of company 1):
--   second day, production order 7630001:
--     tongue boxes for a sales order to UE (two boxes), a tail box and a
--     tongue box without a sales order (domestic market, the tongue box
--     without a slaughter date), so that the order has two items of the
--     tongue;
--     a returned tail box, which is not the day's production;
--     two equal condemnations of the tongue (same reason, pieces and
--     weight), each counted; a condemnation of the tail without weight;
--   third day, no offal on the line: a condemnation of the tail
--     (production order 7630002, without items).
-- The planned figures go to dias_planta.totais under the line 7630 and the
-- day: the boxes, kilograms and pieces of the day (R15M_CAIXAS, R15M_PESO,
-- R15M_PECAS), of the domestic market (R15M_MI_...) and of UE
-- (R15M_UE_...), the condemned pieces per product code and reason
-- (R15M_COND_<code>_<reason>), in all (R15M_COND_TOTAL) and with only "UE"
-- chosen (R15M_COND_UE_TOTAL).
CREATE OR REPLACE FUNCTION dias_planta.gerar_miudos(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.movimento_condenacao WHERE id_movimento_condenacao BETWEEN 7630000 AND 7639999;
  DELETE FROM vanto_pcp.motivo_condenacao WHERE id_motivo_condenacao BETWEEN 7630 AND 7639;
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7630000 AND 7639999;
  DELETE FROM vanto_ven.produto WHERE sequencial_produto BETWEEN 7630 AND 7639;
  DELETE FROM vanto_ven.tipo_conservacao WHERE id_tipo_conservacao BETWEEN 7630 AND 7639;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7630 AND 7639;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7630, 1, 'ABATE MIÚDOS II', 'M', 1, '7630', 'TRÊS LAGOAS - MS');
  INSERT INTO vanto_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (7630, 'RESFRIADO K2');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, id_tipo_conservacao, registro_rotulo,
                                 peso_liquido, quantidade_embalagem)
  VALUES (7630, 76300, 'LÍNGUA BOVINA K2', 7630, '1234', 10.000, 5),
         (7631, 76310, 'RABO BOVINO K2', NULL, '56789', 12.000, 4);
  INSERT INTO vanto_pcp.motivo_condenacao (id_motivo_condenacao, descricao)
  VALUES (7630, 'ABSCESSO K2'), (7631, 'CONTAMINAÇÃO K2');
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES (7630101, 1, 4001);

  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao,
                                    data_programacao, data_abertura)
  VALUES (7630001, 'MIÚDOS K2 ' || to_char(dia, 'DD/MM/YYYY'), 'P', 1, 7630, dia, dia),
         (7630002, 'MIÚDOS K2 ' || to_char(dia + 1, 'DD/MM/YYYY'), 'P', 1, 7630, dia + 1, dia + 1);
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         id_ordem_venda, data_abate, data_etiqueta)
  VALUES (7630011, 7630001, 7630, 1, 7630101, dia, dia), (7630012, 7630001, 7631, 1, NULL, dia, dia),
         (7630013, 7630001, 7630, 1, NULL, dia, dia);
  -- box, item, pieces, kilograms, slaughter date, the lot it returns
  CREATE TEMP TABLE mi_caixa AS
  SELECT v.*, i.sequencial_produto AS produto, i.id_ordem_venda IS NULL AS mi
    FROM (VALUES (76300001, 7630011, 10, 20.500, dia, NULL::numeric), (76300002, 7630011, 12, 22.250, dia, NULL),
                 (76300003, 7630012, 5, 10.000, dia, NULL), (76300004, 7630013, 6, 12.000, NULL, NULL),
                 (76300005, 7630012, 5, 10.000, dia, 76300003)) v (id, item, pecas, peso, abate, devolucao)
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = v.item;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade, id_tabela_pcp,
     id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, id_item_lote_devolucao, usuario_criacao)
  SELECT id, id, produto, 1, 7630, pecas, peso, 'PRD', abate, dia, dia + interval '15 hours', dia, dia + 30, 7630001,
         item, 7001, '7630', devolucao, 'MIUDOS K2'
    FROM mi_caixa;
  -- movement, order, product, reason, pieces, kilograms, day
  CREATE TEMP TABLE mi_condenacao AS
  SELECT v.*, p.codigo_produto
    FROM (VALUES (7630001, 7630001, 7630, 7630, 3, 6.000, dia), (7630002, 7630001, 7630, 7630, 3, 6.000, dia),
                 (7630003, 7630001, 7631, 7631, 2, NULL, dia), (7630004, 7630002, 7631, 7630, 4, 8.000, dia + 1))
         v (id, op, produto, motivo, pecas, peso, data)
    JOIN vanto_ven.produto p ON p.sequencial_produto = v.produto;
  INSERT INTO vanto_pcp.movimento_condenacao (id_movimento_condenacao, id_tabela_pcp, sequencial_produto, quantidade,
                                              codigo_empresa, id_linha_producao, id_motivo_condenacao, peso,
                                              data_movimento)
  SELECT id, op, produto, pecas, 1, 7630, motivo, peso, data + interval '9 hours' FROM mi_condenacao;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7630, x.item || m.medida, sum(m.valor)
    FROM mi_caixa c
   CROSS JOIN LATERAL (VALUES ('R15M_'), (CASE WHEN c.mi THEN 'R15M_MI_' ELSE 'R15M_UE_' END)) x (item)
   CROSS JOIN LATERAL (VALUES ('CAIXAS', 1::numeric), ('PESO', c.peso), ('PECAS', c.pecas)) m (medida, valor)
   WHERE c.devolucao IS NULL AND x.item IS NOT NULL
   GROUP BY 1, 2, 3, 4;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT c.data, 1, 7630, x.item, sum(c.pecas)
    FROM mi_condenacao c
   CROSS JOIN LATERAL (VALUES ('R15M_COND_' || c.codigo_produto || '_' || c.motivo), ('R15M_COND_TOTAL'),
                              -- only the tongue's order has an item for UE
                              (CASE WHEN c.produto = 7630 THEN 'R15M_COND_UE_TOTAL' END)) x (item)
   WHERE x.item IS NOT NULL
   GROUP BY 1, 2, 3, 4;

  DROP TABLE mi_caixa, mi_condenacao;
END $$;
