-- Rows planted by the plant-day generator for the traced stock check (R16),
-- on a line of its own (7970 of company 1), all slaughtered on the second
-- day and quartered on the last, without weighings or species (so that
-- the company-wide reports count only their heads):
--   lot 7960001 (sequence 7971, UE) and lot 7960002 (7972, CHN);
--   record 7960001 (UE): four quarters, its band-1 hindquarter in stock,
--     its band-1 forequarter sold, its band-2 hindquarter sold and also
--     deboned, its band-2 forequarter deboned twice;
--   record 7960002 (UE): four quarters of the same products, its band-2
--     forequarter's stock lot without an address (no chamber), its band-1
--     hindquarter deboned;
--   record 7960003 (UE): its two hindquarters weighed one 'Q' and one 'T'
--     (one product, record and chamber);
--   record 7960004 (UE): three quarters;
--   record 7960005 (UE): five (a "ponta de agulha" besides), one sold;
--   record 7960006 (CHN): six (two "pontas de agulha");
--   record 7960007 (CHN): four quarters, the fourth without a stock lot;
--   record 7960008 (CHN): only half A quartered;
--   record 7960009 (CHN): four quarters, one sold;
--   record 7960010: of the UE lot, reclassified to CHN
--     (PROCEDENCIA_CLASSFINAL).
-- The planned sums per habilitation (the lot's destination) go to
-- dias_planta.totais under line 7970: 'R16_<destination>_<measure>' for the
-- records with exactly four quarters with a stock lot, 'R16PA_...' with
-- four or more ("Incluir PA"); measures PECAS, PESO, ESTOQUE_PECAS,
-- ESTOQUE_PESO, DESOSSADO_PECAS, DESOSSADO_PESO, VENDIDO_PECAS,
-- VENDIDO_PESO (a quarter sold and also deboned is sold).
CREATE OR REPLACE FUNCTION dias_planta.gerar_conferencia_estoque(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  -- what the generator's clean-up leaves
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7970;
  DELETE FROM vanto_ven.produto WHERE sequencial_produto BETWEEN 7960000 AND 7969999;
  DELETE FROM vanto_fin.cliente WHERE codigo_cliente BETWEEN 7960000 AND 7969999;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7970, 1, 'ABATE CONFERÊNCIA ESTOQUE', 'M', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  VALUES (7971, 7001, 7002, 'TRILHO J6 2'), (7972, 7001, 7003, 'TRILHO J6 3');
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_peca) VALUES
    (7960001, 79600001, 'J6 TRASEIRO COM OSSO', 1), (7960002, 79600002, 'J6 PONTA DE AGULHA', 2),
    (7960003, 79600003, 'J6 DIANTEIRO COM OSSO', 3);
  INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, cnpj) VALUES
    (7960001, 'J6 DISTRIBUIDORA LTDA.', '10.000.796/0001-01');

  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao)
  VALUES (7960001, 1, dia, 7970), (7960002, 1, dia, 7970);
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate)
  VALUES (7960001, 7960001, 7971, 7971, dia, 1, 4001), (7960002, 7960002, 7972, 7972, dia, 1, 4003);

  -- record, lot, final habilitation
  CREATE TEMP TABLE ce_registro AS
  SELECT v.*, l.id_destino_abate AS destino
    FROM (VALUES (7960001, 7960001, NULL::integer), (7960002, 7960001, NULL), (7960003, 7960001, NULL),
                 (7960004, 7960001, NULL), (7960005, 7960001, NULL), (7960006, 7960002, NULL),
                 (7960007, 7960002, NULL), (7960008, 7960002, NULL), (7960009, 7960002, NULL),
                 (7960010, 7960001, 4003)) v (id, id_lote, classfinal)
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = v.id_lote;
  INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
                                        numero_brinco, id_lote_abate, sexo, resultado_classificacao,
                                        ultimo_ponto_atualizado, procedencia_classfinal, id_endereco_almoxarifado,
                                        id_endereco_almoxarifado_b)
  SELECT id, 1, dia, 9600 + (id - 7960000), lpad((9600 + (id - 7960000))::text, 4, '0'),
         '105' || lpad(id::text, 12, '0'), id_lote, 'M', 'EX', 'FIN', classfinal, 7971, 7971
    FROM ce_registro;

  -- quarters: id (also of its stock lot and box), record, band, product,
  -- weighing form, address of the stock lot, whether it has a stock lot,
  -- state ('E' stock, 'V' sold, 'D' deboned, 'VD' sold and deboned, 'DD'
  -- deboned twice)
  CREATE TEMP TABLE ce_quarto AS
  SELECT v.*, round(CASE v.produto WHEN 7960001 THEN 80 WHEN 7960002 THEN 12 ELSE 60 END
                    + (v.registro - 7960000) * 0.5 + v.banda * 0.25, 2) AS peso
    FROM (VALUES
      (7961011, 7960001, 1, 7960001, 'Q', 7971, true, 'E'), (7961012, 7960001, 1, 7960003, 'Q', 7971, true, 'V'),
      (7961013, 7960001, 2, 7960001, 'Q', 7971, true, 'VD'), (7961014, 7960001, 2, 7960003, 'Q', 7971, true, 'DD'),
      (7961021, 7960002, 1, 7960001, 'Q', 7971, true, 'D'), (7961022, 7960002, 1, 7960003, 'Q', 7971, true, 'E'),
      (7961023, 7960002, 2, 7960001, 'Q', 7971, true, 'E'), (7961024, 7960002, 2, 7960003, 'Q', NULL, true, 'E'),
      (7961031, 7960003, 1, 7960001, 'Q', 7972, true, 'E'), (7961032, 7960003, 1, 7960003, 'Q', 7972, true, 'E'),
      (7961033, 7960003, 2, 7960001, 'T', 7972, true, 'E'), (7961034, 7960003, 2, 7960003, 'Q', 7972, true, 'E'),
      (7961041, 7960004, 1, 7960001, 'Q', 7971, true, 'E'), (7961042, 7960004, 1, 7960003, 'Q', 7971, true, 'E'),
      (7961043, 7960004, 2, 7960001, 'Q', 7971, true, 'E'),
      (7961051, 7960005, 1, 7960001, 'Q', 7971, true, 'E'), (7961052, 7960005, 1, 7960003, 'Q', 7971, true, 'E'),
      (7961053, 7960005, 2, 7960001, 'Q', 7971, true, 'V'), (7961054, 7960005, 2, 7960003, 'Q', 7971, true, 'E'),
      (7961055, 7960005, 1, 7960002, 'C', 7971, true, 'E'),
      (7961061, 7960006, 1, 7960001, 'Q', 7972, true, 'E'), (7961062, 7960006, 1, 7960003, 'Q', 7972, true, 'E'),
      (7961063, 7960006, 2, 7960001, 'Q', 7972, true, 'E'), (7961064, 7960006, 2, 7960003, 'Q', 7972, true, 'E'),
      (7961065, 7960006, 1, 7960002, 'C', 7972, true, 'E'), (7961066, 7960006, 2, 7960002, 'C', 7972, true, 'E'),
      (7961071, 7960007, 1, 7960001, 'Q', 7972, true, 'E'), (7961072, 7960007, 1, 7960003, 'Q', 7972, true, 'E'),
      (7961073, 7960007, 2, 7960001, 'Q', 7972, true, 'E'), (7961074, 7960007, 2, 7960003, 'Q', 7972, false, 'E'),
      (7961081, 7960008, 1, 7960001, 'Q', 7972, true, 'E'), (7961082, 7960008, 1, 7960003, 'Q', 7972, true, 'E'),
      (7961091, 7960009, 1, 7960001, 'Q', 7972, true, 'V'), (7961092, 7960009, 1, 7960003, 'Q', 7972, true, 'E'),
      (7961093, 7960009, 2, 7960001, 'Q', 7972, true, 'E'), (7961094, 7960009, 2, 7960003, 'Q', 7972, true, 'E'),
      (7961101, 7960010, 1, 7960001, 'Q', 7971, true, 'E'), (7961102, 7960010, 1, 7960003, 'Q', 7971, true, 'E'),
      (7961103, 7960010, 2, 7960001, 'Q', 7971, true, 'E'), (7961104, 7960010, 2, 7960003, 'Q', 7971, true, 'E'))
      v (id, registro, banda, produto, forma, endereco, com_lote, estado);

  -- the sales: one order of the day after, an item and an allocation per
  -- sold quarter
  INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_faturamento,
                                data_entrega)
  VALUES (7960001, 79600001, 1, 7960001, p_data_base, p_data_base + 2);
  INSERT INTO vanto_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_destino_abate,
                                     quantidade, peso)
  SELECT q.id, 7960001, q.produto, r.destino, 1, q.peso
    FROM ce_quarto q JOIN ce_registro r ON r.id = q.registro WHERE q.estado IN ('V', 'VD');
  INSERT INTO vanto_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                          peso, data_movimentacao)
  SELECT q.id, q.id, q.produto, 1, q.peso, p_data_base FROM ce_quarto q WHERE q.estado IN ('V', 'VD');

  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, codigo_almoxarifado, id_camara,
     id_endereco_almoxarifado, id_item_pedido_lote, expedido, usuario_criacao)
  SELECT q.id, q.id, q.produto, 1, 7970, 1, q.peso, 'PRD', dia, p_data_base, p_data_base + interval '6 hours', 7001,
         e.id_camara, q.endereco, CASE WHEN q.estado IN ('V', 'VD') THEN q.id END,
         CASE WHEN q.estado IN ('V', 'VD') THEN 1 ELSE 0 END, 'QUARTEIO'
    FROM ce_quarto q
    LEFT JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = q.endereco
   WHERE q.com_lote;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento, tipo_peca)
  SELECT q.id, q.registro, q.banda, CASE WHEN q.com_lote THEN q.id END, q.produto, q.peso, q.forma, 'Q',
         p_data_base + interval '6 hours', p.tipo_peca
    FROM ce_quarto q JOIN vanto_ven.produto p ON p.sequencial_produto = q.produto;

  -- deboning on the base date: the order and a weighing per deboned quarter
  -- (two for the one deboned twice)
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao,
                                    data_programacao, data_abertura, data_encerramento)
  VALUES (7960001, 'DESOSSA J6', 'P', 1, 7970, p_data_base, p_data_base, p_data_base + interval '18 hours');
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, sif)
  VALUES (7960001, 7960001, p_data_base, 4001, '1234');
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento)
  SELECT 7960000 + row_number() OVER (ORDER BY q.id, n.n), 7960001, q.id, q.registro, q.produto, q.banda,
         round(q.peso * 0.98, 3), p_data_base + make_interval(hours => 8 + n.n)
    FROM ce_quarto q
    CROSS JOIN LATERAL generate_series(1, CASE q.estado WHEN 'DD' THEN 2 ELSE 1 END) n (n)
   WHERE q.estado IN ('D', 'VD', 'DD');

  -- the plan: per habilitation of the lot, the records with exactly four
  -- quarters with a stock lot (R16) or four and more (R16PA); each quarter
  -- in one state, sold before deboned
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7970, g.prefixo || '_' || x.destino || '_' || m.medida, sum(m.valor)
    FROM (SELECT q.*, r.destino, count(*) OVER (PARTITION BY q.registro) AS quartos,
                 CASE WHEN q.estado IN ('V', 'VD') THEN 'VENDIDO' WHEN q.estado IN ('D', 'DD') THEN 'DESOSSADO'
                      ELSE 'ESTOQUE' END AS situacao
            FROM ce_quarto q JOIN ce_registro r ON r.id = q.registro WHERE q.com_lote) x
   CROSS JOIN LATERAL (VALUES ('R16', x.quartos = 4), ('R16PA', x.quartos >= 4)) g (prefixo, conta)
   CROSS JOIN LATERAL (VALUES ('PECAS', 1::numeric), ('PESO', x.peso), (x.situacao || '_PECAS', 1),
                              (x.situacao || '_PESO', x.peso)) m (medida, valor)
   WHERE g.conta
   GROUP BY 1, 2, 3, 4;

  -- the recall counts every record of the company: these heads
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7970, 'R210_CABECAS', count(*) FROM ce_registro;

  DROP TABLE ce_registro, ce_quarto;
END $$;
