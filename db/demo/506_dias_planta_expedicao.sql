-- Rows planted by the plant-day generator for the shipped quarters map's
-- older versions (R14):
--   every weighing of the plant days carries its record's age band, but
--     record 7010013's (every quarter of it shipped) has none;
--   record 7010012 has no final habilitation of its own (PROCEDENCIA_FINAL
--     empty; its half B's, the same, stands in);
--   company 2 receives four quarters from another establishment on the
--     second day (reception 7850001, habilitation UE, inspection 9876,
--     stock lots of line 7520) and ships them on the last day:
--       order 7850001 (customer 7002, shipping list 7850001) with two
--         invoices, 785001 and 785002: a hindquarter and a forequarter;
--       order 7850002 (customer 7003) without a shipping list, one invoice
--         785003: a hindquarter and a quarter of product 7004, whose family
--         (7004, code 74) has reference 0.
-- Their planned totals go to dias_planta.totais under company 2 and line
-- 7520 (the boxes' line) with the generator's own items: QUARTOS_RECEBIDOS
-- and QUARTOS_RECEBIDOS_EXPEDICAO on the reception day, PESO_FATURADO and
-- the R14_ items on the billing day (those of order 7850002, without a
-- shipping list, also as R14_SEM_ROMANEIO_ items).
CREATE OR REPLACE FUNCTION dias_planta.gerar_expedicao(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  recepcao pg_catalog.date := p_data_base - 1;
  faturamento pg_catalog.date := p_data_base;
BEGIN
  UPDATE vanto_pec.carcaca_pesagem c SET id_idade = r.id_idade
    FROM vanto_pec.registro_abate r
   WHERE r.id_registro_abate = c.id_registro_abate AND c.id_carcaca_pesagem BETWEEN 7000000 AND 79999999
     AND r.id_registro_abate <> 7010013;
  UPDATE vanto_pec.registro_abate SET procedencia_final = NULL WHERE id_registro_abate = 7010012;

  -- quarter, product, family reference, band, box weight, weight billed,
  -- order, order item
  CREATE TEMP TABLE px_quarto AS
  SELECT v.*
    FROM (VALUES (7850001, 7001, 1, 1, 80.000, 79.750, 7850001, 7850001),
                 (7850002, 7002, 3, 2, 75.500, 75.250, 7850001, 7850002),
                 (7850003, 7001, 1, 1, 81.250, 81.000, 7850002, 7850003),
                 (7850004, 7004, 0, 1, 40.000, 39.750, 7850002, 7850004))
         v (id, produto, ref, banda, peso, peso_faturado, pedido, item);

  INSERT INTO vanto_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, id_destino_abate,
                                          data_recepcao)
  VALUES (7850001, 2, 7020, 4001, recepcao);
  INSERT INTO vanto_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, sif,
                                               quantidade, peso)
  SELECT 7850000 + row_number() OVER (ORDER BY produto), 7850001, produto, '9876', count(*), sum(peso)
    FROM px_quarto GROUP BY produto;
  -- the received stock lots and their quartering rows (no slaughter record)
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_movimentacao_saida, codigo_almoxarifado,
     codigo_sif, procedencia, id_item_recepcao_produto, expedido, usuario_criacao)
  SELECT q.id, q.id, q.produto, 2, 7520, 1, q.peso, 'REC', recepcao, recepcao, recepcao + interval '8 hours',
         faturamento + interval '14 hours', 7002, '9876', 4001,
         (SELECT i.id_item_recepcao_produto FROM vanto_ven.item_recepcao_produto i
           WHERE i.id_recepcao_produto = 7850001 AND i.sequencial_produto = q.produto),
         1, 'RECEPCAO'
    FROM px_quarto q;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT q.id, NULL, q.banda, q.id, q.produto, q.peso, 'P', 'R', recepcao + interval '8 hours' FROM px_quarto q;

  -- the orders, their items and invoices; the boxes allocated to them
  INSERT INTO vanto_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, observacao)
  VALUES (7850001, 2, faturamento, 'H5A7850', 'CARGA RECEBIDOS');
  INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_faturamento,
                                data_entrega, sequencial_romaneio)
  VALUES (7850001, 785001, 2, 7002, faturamento, faturamento + 2, 7850001),
         (7850002, 785002, 2, 7003, faturamento, faturamento + 2, NULL);
  INSERT INTO vanto_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_destino_abate,
                                     quantidade, peso)
  SELECT item, pedido, produto, NULL, 1, peso_faturado FROM px_quarto;
  INSERT INTO vanto_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                          peso, data_movimentacao)
  SELECT id, item, produto, 1, peso_faturado, faturamento + interval '14 hours' + make_interval(mins => id - 7850000)
    FROM px_quarto;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, id_item_pedido_lote, expedido, usuario_criacao)
  SELECT id + 10, id, produto, 2, 7520, 1, peso, 'EXP', recepcao, recepcao,
         faturamento + interval '14 hours' + make_interval(mins => id - 7850000), id, 1, 'EXPEDICAO'
    FROM px_quarto;
  INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio,
                                    nota_saida, serie, data_emissao, data_saida, situacao)
  VALUES (7850001, 2, 7850001, 7850001, 785001, '1', faturamento, faturamento, 'I'),
         (7850002, 2, 7850001, 7850001, 785002, '1', faturamento, faturamento, 'I'),
         (7850003, 2, 7850002, NULL, 785003, '1', faturamento, faturamento, 'I');

  -- the plan: received and shipped on their days, and the map's pieces,
  -- weights and legend pairs (habilitation UE, no result) per reference
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT recepcao, 2, 7520, 'QUARTOS_RECEBIDOS', count(*) FROM px_quarto
  UNION ALL SELECT recepcao, 2, 7520, 'QUARTOS_RECEBIDOS_EXPEDICAO', count(*) FROM px_quarto
  UNION ALL SELECT faturamento, 2, 7520, 'PESO_FATURADO', sum(peso_faturado) FROM px_quarto
  UNION ALL SELECT faturamento, 2, 7520, 'R14_PECAS_REF_' || ref, count(*) FROM px_quarto GROUP BY ref
  UNION ALL SELECT faturamento, 2, 7520, 'R14_PESO_REF_' || ref, sum(peso_faturado) FROM px_quarto GROUP BY ref
  UNION ALL SELECT faturamento, 2, 7520, 'R14_PESO_CAIXA_REF_' || ref, sum(peso) FROM px_quarto GROUP BY ref
  UNION ALL SELECT faturamento, 2, 7520, 'R14_LEG_UE_SEM_REF_' || ref, count(*) FROM px_quarto GROUP BY ref
  UNION ALL SELECT faturamento, 2, 7520, 'R14_LEG_PESO_UE_SEM_REF_' || ref, sum(peso_faturado) FROM px_quarto
             GROUP BY ref
  UNION ALL SELECT faturamento, 2, 7520, 'R14_LOTE_UE_REF_' || ref, count(*) FROM px_quarto GROUP BY ref
  -- order 7850002 has no shipping list
  UNION ALL SELECT faturamento, 2, 7520, 'R14_SEM_ROMANEIO_PECAS_REF_' || ref, count(*) FROM px_quarto
             WHERE pedido = 7850002 GROUP BY ref
  UNION ALL SELECT faturamento, 2, 7520, 'R14_SEM_ROMANEIO_PESO_CAIXA_REF_' || ref, sum(peso) FROM px_quarto
             WHERE pedido = 7850002 GROUP BY ref;

  DROP TABLE px_quarto;
END;
$$;
