-- Rows planted by the plant-day generator for the deboned-quarters map, on
-- a deboning line of their own (7220 of company 1), so that the other
-- lines' days keep their plan. Two production orders opened on the second
-- day: 7820001 (hindquarters, two certificates: production orders 7820001
-- and 7820003) and 7820002 (forequarters). The pieces:
--   7820101, 7820102  record 7010011, half A, on both orders (a carcass on
--                     two orders); the first weighed at 23:50 on the second
--                     day (a month's end with the default base date);
--   7820103           record 7010012, half A, weighed at 00:10 on the last day;
--   7820104, 7820105  the two halves of record 7010013 under two
--                     habilitations (their stock lots' origins UE and CHN);
--   7820106           record 7010017, in the sequestration chamber (7004);
--   7820107           record 7010002 (condemned, no storage address at all)
--                     and a weighing without address: a piece without address;
--   7820108, 7820110  piece-weighed stock lots of the plant (quartering rows
--                     'P' without record), under the domestic-market origin,
--                     one under each certificate of order 7820001, their
--                     weighings naming the other band than their quartering
--                     rows (the quartering row tells the half);
--   7820109           a quarter received from another plant (inspection
--                     number 2468) under the origin of its own, 7220 'H2R'
--                     (inactive, so no record's "Conforme Para" names it),
--                     with its traced item.
--   7820111, 7820112  the two halves of record 7010029 (lot 7001002, female):
--                     the transit document of the lot's females carries no
--                     producer invoice, its males' does;
--   7820113           record 7010030 (lot 7001002, male).
-- Producers of the deboning traceability: invoices 7820001 (producer 7221,
-- property 7221) and 7820002 (producer 7222, property 7222) of purchase
-- order 7001001, one per transit document of the order (males 70010011,
-- females 70010012); invoice 7820003 (producer 7221, property 7223) of order
-- 7001002 on its males' document only. Producers 7221 and 7222 are entities
-- of type 5 with codes 7221 and 7222. Boxes of the orders' items (items
-- 7820001 and 7820002): 7820201, 7820202 (order 7820001) and 7820205 (order
-- 7820002) in a chamber on a pallet (7820001 on address 7012, 7820002 on
-- 7013); 7820203 without pallet and 7820204 without chamber.
-- The planned totals go to dias_planta.totais under the line 7220, dated
-- the orders' day: R13_PECAS and R13_PESO (every piece), R13_OP_<order>_PECAS
-- and _PESO, R13_HAB_<sigla>_PECAS and _PESO (per habilitation),
-- R13_TIPO_<1|2|3>_PECAS (per quarter type), R13_SEQUESTRO_PECAS (pieces in
-- a sequestration chamber); R131_PECAS and R131_PESO (the pieces reached
-- through a quartering row: the piece-weighed and the received ones);
-- R13V2_PECAS and R13V2_PESO (the own carcasses' pieces, which the minimal
-- early map lists: neither the piece-weighed nor the received ones);
-- R13_PESADAS_PECAS and _PESO (the piece-weighed stock lots' pieces) and
-- R13_RECEBIDAS_PECAS and _PESO (the received quarters the first early map
-- lists: their reception's destination is the one their box's quartering
-- row gives, the record's final origins (side B first), else their stock
-- lot's origin, a domestic-market origin; the plant's received quarter has
-- no record and its lot no origin, so it is not listed), the sources the
-- early maps read or leave beside the own carcasses;
-- PD_PRODUTO_<code>_PECAS and _PESO (every piece per product), PD_CAIXAS_<order>
-- (boxes listed under an order), PD_PECUARISTA_<code>_PESO (own carcasses'
-- pieces per producer code, 0 for a purchase order's owner without code)
-- and PD_PECUARISTA_PECAS (the own carcasses' pieces).
CREATE OR REPLACE FUNCTION dias_planta.gerar_desossa(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  d0 pg_catalog.date := p_data_base - 2;
  d1 pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.recepcao_item_rastreado WHERE id_recepcao_item_rastreado BETWEEN 7820000 AND 7829999;
  DELETE FROM vanto_pcp.pallet WHERE id_pallet BETWEEN 7820000 AND 7829999;
  DELETE FROM vanto_ven.entidade_tipo_entidade WHERE id_entidade BETWEEN 7220 AND 7249;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao = 7220;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7220, 1, 'DESOSSA II', 'D', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, mercado_interno,
                                       classificacao_pistagem)
  VALUES (7220, 'H2R', 'RECEBIDO HABILITADO', 'P', 0, 0, 'H2R')
  ON CONFLICT (id_destino_abate) DO NOTHING;

  -- piece, order table, production order, record, band, weight, moment,
  -- stock lot's origin, quartering row ('P' piece-weighed, 'R' received),
  -- weighing's address, habilitation's sigla, quarter type, sequestered
  CREATE TEMP TABLE pd_peca AS
  SELECT v.*
    FROM (VALUES
      (7820101, 7820001, 7820001, 7010011, 1, 50.100, d1 + interval '23 hours 50 minutes', NULL::integer, NULL, NULL::integer, 'UE', 1, 0),
      (7820102, 7820002, 7820002, 7010011, 1, 40.200, d1 + interval '10 hours', NULL, NULL, NULL, 'UE', 3, 0),
      (7820103, 7820001, 7820001, 7010012, 1, 49.300, p_data_base + interval '10 minutes', NULL, NULL, NULL, 'UE', 1, 0),
      (7820104, 7820001, 7820003, 7010013, 1, 48.000, d1 + interval '9 hours', 4001, NULL, NULL, 'UE', 1, 0),
      (7820105, 7820001, 7820003, 7010013, 2, 47.500, d1 + interval '9 hours 1 minute', 4003, NULL, NULL, 'CHN', 1, 0),
      (7820106, 7820001, 7820001, 7010017, 1, 45.000, d1 + interval '11 hours', 4002, NULL, NULL, 'MI', 1, 1),
      (7820107, 7820001, 7820001, 7010002, 1, 44.000, d1 + interval '12 hours', 4002, NULL, NULL, 'MI', 1, 0),
      (7820108, 7820001, 7820001, NULL, 2, 30.000, d1 + interval '13 hours', 4002, 'P', 7012, 'MI', 1, 0),
      (7820110, 7820001, 7820003, NULL, 1, 35.000, d1 + interval '15 hours', 4002, 'P', 7012, 'MI', 1, 0),
      (7820109, 7820001, 7820001, NULL, 1, 60.000, d1 + interval '14 hours', NULL, 'R', NULL, 'H2R', 2, 0),
      (7820111, 7820001, 7820001, 7010029, 1, 51.000, d1 + interval '16 hours', 4002, NULL, NULL, 'MI', 1, 0),
      (7820112, 7820001, 7820001, 7010029, 2, 50.500, d1 + interval '16 hours 1 minute', 4002, NULL, NULL, 'MI', 1, 0),
      (7820113, 7820002, 7820002, 7010030, 2, 41.000, d1 + interval '11 hours', 4002, NULL, NULL, 'MI', 3, 0))
      v (id, tabela, ordem, registro, banda, peso, momento, procedencia, quarteio, endereco, sigla, tipo, sequestro);

  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura, data_encerramento)
  VALUES (7820001, 'H2 TRASEIROS', 'P', 1, 7220, 7001, d1, d1, p_data_base + interval '18 hours'),
         (7820002, 'H2 DIANTEIROS', 'P', 1, 7220, 7003, d1, d1, d1 + interval '18 hours');
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, numero_certificado, sif)
  VALUES (7820001, 7820001, d1, 4001, 'H2-CERT-A', '1234'), (7820003, 7820001, d1, 4001, 'H2-CERT-B', '1234'),
         (7820002, 7820002, d1, 4001, 'H2-CERT-C', '1234');

  -- the received quarter: its reception, item and traced item
  INSERT INTO vanto_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, id_destino_abate,
                                          data_recepcao)
  VALUES (7820001, 1, 7020, 7220, d0);
  INSERT INTO vanto_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, sif,
                                               quantidade, peso)
  VALUES (7820001, 7820001, 7003, '2468', 1, 60.00);

  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_movimentacao_saida, codigo_almoxarifado,
     id_camara, id_endereco_almoxarifado, procedencia, id_item_recepcao_produto, usuario_criacao)
  SELECT p.id, p.id, CASE WHEN p.quarteio = 'R' THEN 7003 WHEN p.tipo = 3 THEN 7002 ELSE 7001 END, 1, 7220, 1,
         p.peso + 1, CASE WHEN p.quarteio = 'R' THEN 'REC' ELSE 'PRD' END, d0, d1, d1 + interval '6 hours', p.momento,
         7001, CASE p.quarteio WHEN 'P' THEN 7002 WHEN 'R' THEN 7003 END,
         CASE p.quarteio WHEN 'P' THEN 7012 WHEN 'R' THEN 7013 END, p.procedencia,
         CASE WHEN p.quarteio = 'R' THEN 7820001 END, 'DESOSSA'
    FROM pd_peca p;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT p.id, NULL, p.banda, p.id, CASE WHEN p.quarteio = 'R' THEN 7003 WHEN p.tipo = 3 THEN 7002 ELSE 7001 END,
         p.peso + 1, 'P', p.quarteio,
         d1 + interval '6 hours'
    FROM pd_peca p WHERE p.quarteio IS NOT NULL;
  INSERT INTO vanto_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_item_recepcao_produto, id_lote_entrada,
                                                 sif, data_abate, sequencia_abate, sequencia_lote_transferencia, dia,
                                                 banda, valor_ph)
  VALUES (7820001, 7820001, 7820109, '2468', d0, 77, 5, 'H2DIA77', 1, 5.75);
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento, id_endereco_almoxarifado,
                                         etiqueta_pistagem, procedencia)
  SELECT p.id, p.ordem, p.id, p.registro, CASE WHEN p.quarteio = 'R' THEN 7003 WHEN p.tipo = 3 THEN 7002 ELSE 7001 END,
         CASE WHEN p.quarteio = 'P' THEN 3 - p.banda ELSE p.banda END, p.peso, p.momento, p.endereco, vanto_pcp_pkg_parametros.formata_cod_pistagem(1, '1234', d0),
         p.procedencia
    FROM pd_peca p;

  -- the producers, their properties and invoices; the transit documents
  -- the invoices travelled with
  INSERT INTO vanto_ven.entidade (id_entidade, nome, codigo_entidade)
  VALUES (7221, 'H2 PECUARISTA UM', 7221), (7222, 'H2 PECUARISTA DOIS', 7222);
  INSERT INTO vanto_ven.entidade_tipo_entidade (id_entidade, codigo_tipo_entidade)
  VALUES (7221, 5), (7222, 5), (7222, 2);
  INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, descricao, cep)
  VALUES (7221, 'H2 FAZENDA UM', '79800-700'), (7222, 'H2 FAZENDA DOIS', '78700-700'),
         (7223, 'H2 FAZENDA TRES', '79000-700');
  INSERT INTO vanto_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, serie,
                                              id_entidade, id_propriedade_rural)
  VALUES (7820001, 7001001, '7820001', '1', 7221, 7221), (7820002, 7001001, '7820002', '1', 7222, 7222),
         (7820003, 7001002, '7820003', '1', 7221, 7223);
  UPDATE vanto_pec.gta g SET id_nota_fiscal_produtor = n.nota
    FROM (VALUES (70010011, 7820001), (70010012, 7820002), (70010021, 7820003)) n (gta, nota)
   WHERE g.id_gta = n.gta;

  -- the boxes of the orders' items, in a chamber on a pallet or not
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         data_abate, data_etiqueta)
  VALUES (7820001, 7820001, 7004, 1, d0, d1), (7820002, 7820002, 7004, 1, d0, d1);
  INSERT INTO vanto_pcp.pallet (id_pallet, codigo_empresa, id_endereco_almoxarifado, descricao)
  VALUES (7820001, 1, 7012, 'H2 PALLET 1'), (7820002, 1, 7013, 'H2 PALLET 2');
  CREATE TEMP TABLE pd_caixa AS
  SELECT * FROM (VALUES (7820201, 7820001, 7002, 7820001), (7820202, 7820001, 7003, 7820002),
                        (7820203, 7820001, 7002, NULL), (7820204, 7820001, NULL, 7820001),
                        (7820205, 7820002, 7002, 7820001)) c (id, item, camara, pallet);
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, id_item_tabela_pcp, codigo_almoxarifado, id_camara,
     id_pallet, usuario_criacao)
  SELECT c.id, c.id, 7004, 1, 7220, 1, 20.000, 'PRD', d0, d1, d1 + interval '17 hours', c.item, 7001, c.camara,
         c.pallet, 'DESOSSA'
    FROM pd_caixa c;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d1, 1, 7220, 'PD_CAIXAS_' || c.item, count(*) FROM pd_caixa c
   WHERE c.camara IS NOT NULL AND c.pallet IS NOT NULL GROUP BY c.item;
  -- per product, and the own carcasses' pieces per producer: the producer of
  -- the invoice of the animal's transit document, else the purchase order's
  -- owner (no code)
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d1, 1, 7220, x.item, sum(x.valor)
    FROM pd_peca p
    JOIN vanto_ven.produto pr
      ON pr.sequencial_produto = CASE WHEN p.quarteio = 'R' THEN 7003 WHEN p.tipo = 3 THEN 7002 ELSE 7001 END
    LEFT JOIN vanto_pec.registro_abate r ON r.id_registro_abate = p.registro
    LEFT JOIN vanto_pec.dia di ON di.id_dia = r.id_dia
    LEFT JOIN vanto_pec.gta g ON g.id_gta = di.id_gta
    LEFT JOIN vanto_pec.nota_fiscal_produtor n ON n.id_nota_fiscal_produtor = g.id_nota_fiscal_produtor
    LEFT JOIN vanto_ven.entidade e ON e.id_entidade = n.id_entidade
   CROSS JOIN LATERAL (VALUES ('PD_PRODUTO_' || pr.codigo_produto || '_PECAS', 1::numeric),
                              ('PD_PRODUTO_' || pr.codigo_produto || '_PESO', p.peso),
                              ('PD_PECUARISTA_' || coalesce(e.codigo_entidade, 0) || '_PESO',
                               CASE WHEN p.registro IS NOT NULL THEN p.peso ELSE 0 END),
                              ('PD_PECUARISTA_PECAS', CASE WHEN p.registro IS NOT NULL THEN 1 ELSE 0 END)) x (item, valor)
   GROUP BY x.item HAVING sum(x.valor) <> 0;
  DROP TABLE pd_caixa;

  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT d1, 1, 7220, x.item, sum(x.valor)
    FROM pd_peca p
    LEFT JOIN vanto_ven.recepcao_produto rp ON p.quarteio = 'R' AND rp.id_recepcao_produto = 7820001
    LEFT JOIN vanto_pec.destino_abate dq
      ON dq.id_destino_abate = p.procedencia AND dq.tipo_destino = 'P' AND dq.mercado_interno = 1
   CROSS JOIN LATERAL (VALUES (p.quarteio = 'R' AND dq.id_destino_abate = rp.id_destino_abate)) r (listada)
   CROSS JOIN LATERAL (VALUES ('R13_PECAS', 1::numeric), ('R13_PESO', p.peso),
                              ('R13_OP_' || p.tabela || '_PECAS', 1), ('R13_OP_' || p.tabela || '_PESO', p.peso),
                              ('R13_HAB_' || p.sigla || '_PECAS', 1), ('R13_HAB_' || p.sigla || '_PESO', p.peso),
                              ('R13_TIPO_' || p.tipo || '_PECAS', 1), ('R13_SEQUESTRO_PECAS', p.sequestro),
                              ('R131_PECAS', CASE WHEN p.quarteio IS NOT NULL THEN 1 ELSE 0 END),
                              ('R131_PESO', CASE WHEN p.quarteio IS NOT NULL THEN p.peso ELSE 0 END),
                              ('R13V2_PECAS', CASE WHEN p.registro IS NOT NULL THEN 1 ELSE 0 END),
                              ('R13V2_PESO', CASE WHEN p.registro IS NOT NULL THEN p.peso ELSE 0 END),
                              ('R13_PESADAS_PECAS', CASE WHEN p.quarteio = 'P' THEN 1 ELSE 0 END),
                              ('R13_PESADAS_PESO', CASE WHEN p.quarteio = 'P' THEN p.peso ELSE 0 END),
                              ('R13_RECEBIDAS_PECAS', CASE WHEN r.listada THEN 1 ELSE 0 END),
                              ('R13_RECEBIDAS_PESO', CASE WHEN r.listada THEN p.peso ELSE 0 END))
                x (item, valor)
   GROUP BY x.item HAVING sum(x.valor) <> 0;
  DROP TABLE pd_peca;
END
$$;
