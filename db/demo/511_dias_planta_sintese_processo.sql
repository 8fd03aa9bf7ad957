-- Rows planted by the plant-day generator for the per-process deboning
-- production synthesis (the older R20 forms), on two lines of their own of
-- company 1, all on the second day unless said:
--   deboning line 7686: production order 7740001 (family TRASEIRO) with
--     boxes of "K9 MAMINHA" for the home market on the second and the last
--     day (two production dates) and for a sales order to UE whose item's
--     stored code is "X" (a box of another inspection number, 5678); its
--     input: two hindquarters quartered here and a forequarter never
--     quartered (listed by its product in the first form);
--   offal line 7685 (process 'M', inactive: the slaughter lines' pickers
--     never list it): production order 7740002 with boxes of "K9 FÍGADO"
--     (a product of no piece type), never weighed.
-- The planned figures go to dias_planta.totais: under line 7686 and each
-- production date the outputs ('R20V3_PECAS', _CAIXAS, _PESO), under 7686
-- and the second day the line's outputs of the three days ('R20P_PECAS',
-- _CAIXAS, _PESO), the inputs per piece type ('R20V3_ENT_TRASEIRO_PECAS',
-- _PESO ...), all of them ('R20P_ENT_PECAS', _PESO) and those never
-- quartered ('R20P_ENT_SEM_QUARTEIO_PECAS'); under 7685 the offal outputs
-- ('R20V3_MIUDO_PECAS', _CAIXAS, _PESO).
CREATE OR REPLACE FUNCTION dias_planta.gerar_sintese_processo(p_data_base pg_catalog.date)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  dia pg_catalog.date := p_data_base - 1;
BEGIN
  DELETE FROM vanto_pcp.ordem_producao WHERE id_ordem_producao BETWEEN 7740000 AND 7749999;
  DELETE FROM vanto_ven.ordem_venda WHERE id_ordem_venda BETWEEN 7740000 AND 7749999;
  DELETE FROM vanto_ven.tipo_conservacao WHERE id_tipo_conservacao BETWEEN 7685 AND 7689;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7685 AND 7689;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao)
  VALUES (7685, 1, 'MIÚDOS K9', 'M', 0, '1234', 'CAMPO GRANDE - MS'),
         (7686, 1, 'DESOSSA K9', 'D', 1, '1234', 'CAMPO GRANDE - MS');
  INSERT INTO vanto_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (7685, 'K9 CONGELADO');
  INSERT INTO vanto_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material)
  VALUES (7685, 7001, 7685);
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_tipo_conservacao,
                                 registro_rotulo)
  VALUES (7685, 7740100, 'K9 MAMINHA', 7685, 7685, 'K9-0001/2026'),
         (7686, 7740110, 'K9 FÍGADO', 7686, 7685, 'K9-0002/2026');
  INSERT INTO vanto_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES (7740001, 1, 4001);
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura)
  VALUES (7740001, 'K9 DESOSSA', 'P', 1, 7686, 7001, dia, dia),
         (7740002, 'K9 MIÚDOS', 'P', 1, 7685, NULL, dia, dia);
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         id_ordem_venda, data_abate, data_etiqueta, pistagem)
  VALUES (7740011, 7740001, 7685, 1, NULL, dia - 1, dia, NULL),
         (7740012, 7740001, 7685, 1, 7740001, dia - 1, dia, 'X'),
         (7740021, 7740002, 7686, 1, NULL, dia - 1, dia, NULL);
  -- boxes: item, pieces, kilograms, production day, inspection number
  CREATE TEMP TABLE sp_caixa AS
  SELECT v.*, i.id_tabela_pcp AS op, i.sequencial_produto AS produto, t.id_linha_producao AS linha
    FROM (VALUES (7740101, 7740011, 10, 24.000, 0, '1234'), (7740102, 7740011, 6, 15.500, 1, '1234'),
                 (7740103, 7740012, 8, 19.250, 0, '5678'), (7740104, 7740021, 20, 31.000, 0, '1234'))
         v (id, item, pecas, peso, d, sif)
    JOIN vanto_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = v.item
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_impressa, data_validade,
     id_tabela_pcp, id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, usuario_criacao)
  SELECT id, id, produto, 1, linha, pecas, peso, 'PRD', dia - 1, dia + d, dia + d + interval '14 hours', dia + d,
         dia + d, dia + 30, op, item, 7001, sif, 'K9 DESOSSA'
    FROM sp_caixa;

  -- the weighed quarters of order 7740001: their own stock lots, quartering
  -- rows for the two hindquarters
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, numero_certificado, sif)
  VALUES (7740001, 7740001, dia, 4001, 'K9-CERT-1', '1234');
  CREATE TEMP TABLE sp_quarto AS
  SELECT * FROM (VALUES (7740301, 7001, 1, true, 60.000), (7740302, 7002, 1, false, 70.500),
                        (7740303, 7001, 2, true, 58.500)) v (id, produto, banda, quarteado, peso);
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, codigo_sif, usuario_criacao)
  SELECT id, id, produto, 1, 7686, 1, peso, 'DES', dia - 1, dia - 1, dia + interval '7 hours', '1234', 'K9 DESOSSA'
    FROM sp_quarto;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, data_movimento)
  SELECT id, NULL, banda, id, produto, peso, 'P', dia - 1 + interval '20 hours' FROM sp_quarto WHERE quarteado;
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento, etiqueta_pistagem)
  SELECT id + 100, 7740001, id, NULL, produto, banda, peso, dia + interval '8 hours',
         vanto_pcp_pkg_parametros.formata_cod_pistagem(1, '1234', dia - 1)
    FROM sp_quarto;

  -- the plan
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT x.data, 1, c.linha, x.item || '_' || m.medida, sum(m.valor)
    FROM sp_caixa c
   CROSS JOIN LATERAL (VALUES (dia + c.d, CASE WHEN c.linha = 7685 THEN 'R20V3_MIUDO' ELSE 'R20V3' END),
                              (dia, CASE WHEN c.linha = 7686 THEN 'R20P' END)) x (data, item)
   CROSS JOIN LATERAL (VALUES ('PECAS', c.pecas::numeric), ('CAIXAS', 1), ('PESO', c.peso)) m (medida, valor)
   WHERE x.item IS NOT NULL
   GROUP BY 1, 2, 3, 4;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT dia, 1, 7686, x.item || '_' || m.medida, sum(m.valor)
    FROM sp_quarto q
   CROSS JOIN LATERAL (VALUES ('R20V3_ENT_' || CASE q.produto WHEN 7001 THEN 'TRASEIRO' ELSE 'DIANTEIRO' END),
                              ('R20P_ENT'), (CASE WHEN NOT q.quarteado THEN 'R20P_ENT_SEM_QUARTEIO' END)) x (item)
   CROSS JOIN LATERAL (VALUES ('PECAS', 1::numeric), ('PESO', q.peso)) m (medida, valor)
   WHERE x.item IS NOT NULL
   GROUP BY 1, 2, 3, 4;

  DROP TABLE sp_caixa, sp_quarto;
END $$;
