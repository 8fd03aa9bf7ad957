-- Shipments planted by the plant-day generator for the hanging-rail
-- sequence by shipment, from animals slaughtered on the first day on lines
-- of companies of their own (line 7420 of company 7420, which counts by
-- half, line 7421 of company 7421, which does not), shipped on the second
-- day, so that the other lines' days and the company-wide reports of
-- companies 1 and 2 keep their plan:
--   shipping list 7840001 (company 7420), two orders:
--     order 7840001 (customer 7420): the two hindquarter halves of record
--       7840011 (box numbers ending "1" and "2" in the sixteenth position,
--       product "TR CAP"), its forequarter ("3"), the forequarter of record
--       7840012 (result 'NE', so shipped as "NE"), and a rib box of record
--       7840013 (another product, a home-trade lot);
--     order 7840002 (customer 7421): one hindquarter half of record
--       7840013 and a box of cuts without a slaughter record (printed the
--       second day);
--   shipping list 7840002 (company 7421): order 7840003 (customer 7421), the
--     forequarter of record 7840014.
-- The planned totals go to dias_planta.totais under the first day and the
-- company and line 7420 or 7421: RST_PEDIDO_<order>_PECAS and
-- _PESO, RST_TOTAL_PECAS and _PESO (the newest and the first version: boxes
-- of a slaughter record), RSTV2_ the same for the second version (boxes
-- without a record too), RST_LINHAS_<order> (the analytic lines).
CREATE OR REPLACE FUNCTION dias_planta.gerar_tendal(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_abate pg_catalog.date := p_data_base - 2;
  v_saida pg_catalog.date := p_data_base - 1;
BEGIN
  INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif, cidade, uf)
  VALUES (7421, 'H4 Frigorífico Filial Ltda.', 'H4 Filial', '5678', 'CUIABÁ', 'MT')
  ON CONFLICT (codigo_empresa) DO NOTHING;
  INSERT INTO vanto_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda, data_emissao_relatorio)
  VALUES (7421, 0, 0)
  ON CONFLICT (codigo_empresa) DO UPDATE
    SET utiliza_desclassificacao_banda = excluded.utiliza_desclassificacao_banda,
        data_emissao_relatorio = excluded.data_emissao_relatorio;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7421;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7421, 7421, 'ABATE H4 FILIAL', 'M', 1, NULL, NULL);
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
    (7420, 74201, 'QUARTO BOVINO TR CAP'), (7421, 74202, 'COSTELA H4'), (7422, 74203, 'CONTRAFILÉ H4');
  INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, cnpj) VALUES
    (7420, 'H4 ATACADO DE CARNES LTDA.', '10.000.742/0001-20'), (7421, 'H4 EXPORTADORA S.A.', '10.000.742/0001-21');

  -- the animals, slaughtered on the first day
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  VALUES (7840011, 7420, v_abate, 7003, 7003, 7420), (7840012, 7420, v_abate, 7004, 7004, 7420),
         (7840013, 7421, v_abate, 7005, 7005, 7421);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  SELECT v.id, v.id, coalesce((SELECT max(l.sequencia) FROM vanto_pec.lote_abate l
                                 JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
                                WHERE l.data = v_abate AND o.codigo_empresa = v.e), 0)
           + row_number() OVER (PARTITION BY v.e ORDER BY v.id),
         v.numero, v_abate, v.rastreado, v.destino
    FROM (VALUES (7840011, 7420, 8411, 1, 4001), (7840012, 7420, 8412, 0, 4002), (7840013, 7421, 8413, 1, 4003))
         v (id, e, numero, rastreado, destino)
   ORDER BY v.id;
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, resultado_classificacao,
                                        ultimo_ponto_atualizado, procedencia_final, procedencia_final_b, manual)
  SELECT v.id, v.e, v_abate, v.seq, lpad(v.seq::text, 4, '0'), '105' || lpad((v.id - 7000000)::text, 12, '0'), v.lote,
         'M', v.resultado, 'PH', v.destino, CASE WHEN v.e = 7420 THEN v.destino END, 0
    FROM (VALUES (7840011, 7420, 9411, 7840011, 'EX', 4001), (7840012, 7420, 9412, 7840011, 'NE', 4002),
                 (7840013, 7420, 9413, 7840012, 'EX', 4002), (7840014, 7421, 9414, 7840013, 'EX', 4003))
         v (id, e, seq, lote, resultado, destino);

  -- the boxes: a stock lot per box (with its quartering row when it comes
  -- from a carcass) and the shipped lot allocated to the order item
  CREATE TEMP TABLE ts_caixa AS
  SELECT v.*, 7840100 + v.n AS id_estoque, 7840200 + v.n AS id_expedido
    FROM (VALUES (1, 7840001, 7840011, 7420, 7420, 7840011000000011, 7840011, 1, 55.10),
                 (2, 7840001, 7840011, 7420, 7420, 7840011000000012, 7840011, 2, 54.90),
                 (3, 7840001, 7840011, 7420, 7420, 7840011000000013, 7840011, 1, 48.00),
                 (4, 7840001, 7840011, 7420, 7420, 7840012000000013, 7840012, 1, 47.50),
                 (5, 7840001, 7840012, 7420, 7421, 7840013000000015, 7840013, 1, 12.30),
                 (6, 7840002, 7840021, 7420, 7420, 7840013000000011, 7840013, 1, 50.00),
                 (7, 7840002, 7840022, 7420, 7422, 7840000000000025, NULL, NULL, 20.00),
                 (8, 7840003, 7840031, 7421, 7420, 7840014000000013, 7840014, 1, 46.00))
         v (n, pedido, item, e, produto, caixa, registro, banda, peso);

  INSERT INTO vanto_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, observacao, data_saida)
  VALUES (7840001, 7420, v_saida, 'H4A1234', 'H4 CARGA TENDAL MATRIZ', v_saida),
         (7840002, 7421, v_saida, 'H4B5678', 'H4 CARGA TENDAL FILIAL', v_saida);
  INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_faturamento,
                                data_entrega, sequencial_romaneio)
  VALUES (7840001, 84001, 7420, 7420, v_saida, v_saida + 2, 7840001),
         (7840002, 84002, 7420, 7421, v_saida, v_saida + 2, 7840001),
         (7840003, 84003, 7421, 7421, v_saida, v_saida + 2, 7840002);
  INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio,
                                    nota_saida, serie, data_emissao, data_saida, situacao)
  VALUES (7840001, 7420, 7840001, 7840001, 784001, '1', v_saida, v_saida, 'I'),
         (7840002, 7420, 7840002, 7840001, 784002, '1', v_saida, v_saida, 'I'),
         (7840003, 7421, 7840003, 7840002, 784003, '1', v_saida, v_saida, 'I');
  INSERT INTO vanto_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, peso)
  SELECT item, min(pedido), min(produto), count(*), sum(peso) FROM ts_caixa GROUP BY item;
  INSERT INTO vanto_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                          peso, data_movimentacao)
  SELECT id_expedido, item, produto, 1, peso, v_saida + interval '14 hours' FROM ts_caixa;
  INSERT INTO vanto_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,
                                      id_linha_producao, quantidade, peso, especie_movimento, data_abate, data_producao,
                                      data_movimento, data_impressa, codigo_sif, expedido, usuario_criacao)
  SELECT id_estoque, caixa, produto, e, e, 1, peso, 'PRD', CASE WHEN registro IS NOT NULL THEN v_abate END,
         v_saida, v_saida + interval '6 hours', v_saida, CASE WHEN e = 7420 THEN '1234' END, 1, 'TENDAL'
    FROM ts_caixa;
  INSERT INTO vanto_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,
                                      id_linha_producao, quantidade, peso, especie_movimento, data_abate, data_producao,
                                      data_movimento, data_impressa, codigo_sif, id_item_pedido_lote, expedido,
                                      usuario_criacao)
  SELECT id_expedido, caixa, produto, e, e, 1, peso, 'EXP', CASE WHEN registro IS NOT NULL THEN v_abate END,
         v_saida, v_saida + interval '14 hours', v_saida, CASE WHEN e = 7420 THEN '1234' END, id_expedido, 1, 'EXPEDICAO'
    FROM ts_caixa;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT id_estoque, registro, banda, id_estoque, produto, peso, 'C', 'Q', v_saida + interval '6 hours'
    FROM ts_caixa WHERE registro IS NOT NULL;

  -- the plan: hindquarter halves count 0.5 (the pair of one carcass one
  -- line of 1), anything else 1; the first and the newest version list the
  -- boxes of a slaughter record only
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT v_abate, t.e, t.e, t.item, t.valor
    FROM (SELECT c.e, x.item, sum(x.valor) AS valor
            FROM (SELECT c.*, CASE WHEN c.produto = 7420 AND c.caixa % 10 IN (1, 2) THEN 0.5 ELSE 1 END AS pecas
                    FROM ts_caixa c) c
           CROSS JOIN LATERAL (VALUES ('RSTV2_PEDIDO_' || c.pedido || '_PECAS', c.pecas),
                                      ('RSTV2_PEDIDO_' || c.pedido || '_PESO', c.peso),
                                      ('RSTV2_TOTAL_PECAS', c.pecas), ('RSTV2_TOTAL_PESO', c.peso),
                                      ('RST_PEDIDO_' || c.pedido || '_PECAS', CASE WHEN c.registro IS NOT NULL THEN c.pecas END),
                                      ('RST_PEDIDO_' || c.pedido || '_PESO', CASE WHEN c.registro IS NOT NULL THEN c.peso END),
                                      ('RST_TOTAL_PECAS', CASE WHEN c.registro IS NOT NULL THEN c.pecas END),
                                      ('RST_TOTAL_PESO', CASE WHEN c.registro IS NOT NULL THEN c.peso END)) x (item, valor)
           WHERE x.valor IS NOT NULL
           GROUP BY c.e, x.item
          UNION ALL
          -- the analytic lines: the two halves of one carcass make one
          SELECT e, 'RST_LINHAS_' || pedido, count(DISTINCT CASE WHEN produto = 7420 AND caixa % 10 = 2 THEN caixa - 1
                                                                ELSE caixa END)
            FROM ts_caixa WHERE registro IS NOT NULL GROUP BY e, pedido) t;
  DROP TABLE ts_caixa;
END $$;
