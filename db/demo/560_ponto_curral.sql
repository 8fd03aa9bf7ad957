-- The corral reading point's demo lot, always yesterday (the screen opens
-- on the server date minus one): lot 103 of company 1, origin "UE" (whose
-- rules disqualify by "B#D.I.A.", "S#D.I.A." and "I#D.I.A." and only mark
-- "R#D.I.A."), corral C03 with 8 heads and their documents: national
-- numbers 300301 to 300306 (15 characters), 300307 (14 characters) and
-- 300308 (16 characters). Document 300303 says female for a male animal.
-- Loading again moves the lot to the current date minus one.
INSERT INTO vanto_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural)
VALUES (4004, 1, current_date - 1, 4001, 4002, 4001)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.ordem_compra_gado SET data_abate = current_date - 1 WHERE id_ordem_compra_gado = 4004;
INSERT INTO vanto_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade)
VALUES (4004, 4004, 1, 8)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, equipamento_codigo)
VALUES (4004, 4004, 4001)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, qtd_macho, qtd_femea)
VALUES (4004, 'MS-0417004', 4004, 0, 7, 1)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                             id_especie_gado, id_gta)
VALUES (4004, 4004, 8, 1, 4004)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate)
VALUES (4004, 4004, 1, 103, current_date - 1, 1, 4001)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.lote_abate SET data = current_date - 1 WHERE id_lote_abate = 4004;
-- Its readings start over at each load (their findings go with them), as
-- the other stations' demo records do: the lot's heads can be read again.
DELETE FROM vanto_pec.registro_curral WHERE id_lote_abate = 4004;
INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                         quantidade, rastreado)
VALUES (4004, 4004, 4004, 'C03', 8, 1)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado) VALUES
  (4031, 4004, '305500001300301', 'M', 20, 1, 0),
  (4032, 4004, '305500001300302', 'M', 22, 1, 0),
  (4033, 4004, '305500001300303', 'F', 18, 2, 0),
  (4034, 4004, '305500001300304', 'M', 28, 1, 0),
  (4035, 4004, '305500001300305', 'M', 26, 3, 0),
  (4036, 4004, '305500001300306', 'M', 16, 1, 0),
  (4037, 4004, '30550003003071', 'M', 24, 1, 0),
  (4038, 4004, '3055000013003085', 'F', 30, 2, 0)
ON CONFLICT DO NOTHING;
