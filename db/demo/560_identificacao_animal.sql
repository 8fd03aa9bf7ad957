-- The older identification station on the demo day (always today): lot 103
-- of company 1, traced, eight heads in corral C09, with six documents on
-- one transit document (national numbers 300301 ... 300306; 300305 is a
-- disqualified document, reason FR), third in the day's schedule. The
-- company may type the next sequence (F6) and the station shows the lot's
-- documents still to be read. Loading again moves the lot to today and
-- removes its records, so the demo starts over.
INSERT INTO vanto_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural)
VALUES (5601, 1, current_date, 4003, 4002, 4002)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.ordem_compra_gado SET data_abate = current_date WHERE id_ordem_compra_gado = 5601;
INSERT INTO vanto_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade)
VALUES (5601, 5601, 1, 8)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, equipamento_codigo)
VALUES (5601, 5601, 4002)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, qtd_macho, qtd_femea)
VALUES (5601, 'MS-0560001', 5601, 0, 8, 0)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                             id_especie_gado, id_gta)
VALUES (5601, 5601, 8, 1, 5601)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate)
VALUES (5601, 5601, 3, 103, current_date, 1, 4001)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.lote_abate SET data = current_date WHERE id_lote_abate = 5601;
INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                         quantidade, rastreado)
VALUES (5601, 5601, 5601, 'C09', 8, 1)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado,
                           motivo_desclassificacao) VALUES
  (5601, 5601, '305600001300301', 'M', 20, 1, 0, NULL),
  (5602, 5601, '305600001300302', 'M', 22, 1, 0, NULL),
  (5603, 5601, '305600001300303', 'M', 24, 1, 0, NULL),
  (5604, 5601, '305600001300304', 'M', 26, 1, 0, NULL),
  (5605, 5601, '305600001300305', 'M', 28, 1, 1, 'FR'),
  (5606, 5601, '305600001300306', 'M', 30, 1, 0, NULL)
ON CONFLICT DO NOTHING;

SELECT vanto_pec_pkg_registro_abate.exclui_registro(id_registro_abate)
  FROM vanto_pec.registro_abate WHERE id_lote_abate = 5601;

UPDATE vanto_pec.parametros SET permite_alterar_seq_abate = 1 WHERE codigo_empresa = 1;
UPDATE vanto.config_vanto SET visualizar_grid_rastr = 1 WHERE visualizar_grid_rastr IS DISTINCT FROM 1;
