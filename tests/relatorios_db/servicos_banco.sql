-- Rows planted for the database services the reports call: three origins
-- and an inactive one, a destination, reasons with what they disqualify,
-- one order with three lots (one demoted), records with anomalies of each
-- band and point, transit documents in runs, documents, a weighing,
-- sanitary slaughter and an order's invoices.
INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, sif) VALUES (1, 'Empresa Um', '77'), (2, 'Empresa Dois', NULL)
ON CONFLICT (codigo_empresa) DO UPDATE SET sif = excluded.sif;

INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo) VALUES
  ('FR', 'FRATURA', 1, '20'), ('LS', 'LESÃO', 1, '21'), ('PH', 'PH ALTO', 1, '30'), ('CT', 'CONTUSÃO', 1, '05'),
  ('SEMCOD', 'SEM CÓDIGO', 1, NULL);

INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo) VALUES
  (9001, 'UE', 'UNIÃO EUROPEIA', 'P', 3, 1), (9002, 'MI', 'MERCADO INTERNO', 'P', 1, 1),
  (9003, 'CHN', 'CHINA', 'P', 2, 1), (9004, 'OLD', 'ANTIGA', 'P', 0, 0), (9005, 'EUA', 'ESTADOS UNIDOS', 'D', 1, 1);
INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica) VALUES
  (9001, 9001, 'FR', 1), (9002, 9003, 'FR', 1), (9003, 9001, 'LS', 1), (9004, 9001, 'PH', 1), (9005, 9001, 'CT', 0),
  (9006, 9005, 'LS', 1), (9007, 9005, 'FR', 0);

INSERT INTO vanto_fin.cidade (codigo_cidade, nome, uf) VALUES (9001, 'CAMPO GRANDE', 'MS');
INSERT INTO vanto_fin.cep (cep, codigo_cidade) VALUES ('79000-000', 9001);
INSERT INTO vanto_ven.entidade (id_entidade, nome) VALUES (9001, 'JOÃO PECUARISTA');
INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, descricao, cep) VALUES
  (9001, 'FAZENDA BOA VISTA', '79000-000'), (9002, 'SÍTIO SEM CEP', NULL);
INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao) VALUES (9001, 'BOI') ON CONFLICT DO NOTHING;

INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) VALUES
  (9501, 1, 'ABATE UM'), (9502, 2, 'ABATE DOIS');
INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                         id_propriedade_rural, id_linha_producao) VALUES
  (9001, 1, '2026-02-27', 9001, 9001, 9501), (9002, 2, '2026-02-27', 9001, 9001, 9502);
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate, id_destino_rebaixado, id_propriedade_rural) VALUES
  (9001, 9001, 1, 11, '2026-02-27', 1, 9001, NULL, NULL),
  (9002, 9001, 2, 12, '2026-02-27', 0, 9002, NULL, 9002),
  (9003, 9001, 3, 13, '2026-02-27', 1, 9001, 9002, NULL),
  (9004, 9002, 1, 21, '2026-02-27', 1, 9001, NULL, NULL);

-- receptions: items of lot 9001 came on GTAs 100, 101, 102, 105 and "A-7";
-- GTA 103 went to lot 9002 only; GTA 104 is linked to lot 9003 directly
INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9001, 9001);
INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, id_lote_abate, desclassificado) VALUES
  (9100, '100', 9001, NULL, 0), (9101, '101', 9001, NULL, 1), (9102, '102', 9001, NULL, 0),
  (9105, '105', 9001, NULL, 0), (9107, 'A-7', 9001, NULL, 0), (9103, '103', 9001, NULL, 0),
  (9104, '104', NULL, 9003, 0);
INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade, id_especie_gado, id_gta)
SELECT 9000 + g, 9001, 5, 9001, 9000 + g FROM unnest(ARRAY[100, 101, 102, 105, 107, 103]) g;
INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral, quantidade)
SELECT 9000 + g, CASE WHEN g = 103 THEN 9002 ELSE 9001 END, 9000 + g, 'C1', 5
  FROM unnest(ARRAY[100, 101, 102, 105, 107, 103]) g;
-- documents: on GTA 100 one sound and one disqualified (FR); on the
-- disqualified GTA 101 one sound (counted) and one with LS
INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, desclassificado) VALUES
  (9001, 9100, '105500001000001', 0), (9002, 9100, '105500001000002', 1),
  (9003, 9101, '105500001000003', 0), (9004, 9101, '105500001000004', 1);
INSERT INTO vanto_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, motivo_desclassificacao) VALUES
  (9001, 9002, 'FR'), (9002, 9004, 'LS'), (9003, 9004, 'CT');
INSERT INTO vanto_pec.historico_anomalia_gta (id_historico_anomalia_gta, id_gta, motivo_desclassificacao) VALUES
  (9001, 9104, 'LS');
INSERT INTO vanto_pec.motivo_abate_sanitario (id_motivo_abate_sanitario, descricao) VALUES (9001, 'TUBERCULOSE');
INSERT INTO vanto_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_motivo_abate_sanitario, quantidade) VALUES
  (9001, 9001, 9001, 2), (9002, 9001, 9001, 1);

-- records: 9001 has anomalies of every band; 9002 none; 9003 of lot 9002
-- on another day; 9005 of the other company's lot
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, id_lote_abate) VALUES
  (9001, 1, '2026-02-27 08:00', 1, 9001), (9002, 1, '2026-02-27 23:59', 2, 9001), (9003, 1, '2026-02-28 00:00', 1, 9002),
  (9004, 1, '2026-02-27 09:00', 3, 9002), (9005, 2, '2026-02-27 09:00', 1, 9004);
INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao, ponto_controle, banda) VALUES
  (9001, 9001, 'FR', 'DIF', 'A'), (9002, 9001, 'LS', 'DIF', 'B'), (9003, 9001, 'CT', 'CAL', 'AB'),
  (9004, 9001, 'PH', 'PH', 'AB'), (9005, 9001, 'SEMCOD', 'DIF', 'B'), (9006, 9004, 'FR', 'CAL', 'AB');

INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, peso1, peso2) VALUES
  (9001, 9001, 120.5, 118.25), (9002, 9002, 110, NULL), (9003, 9004, NULL, NULL);
UPDATE vanto_pec.registro_abate SET id_carcaca_pesagem = id_registro_abate WHERE id_registro_abate IN (9001, 9002, 9004);

INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social) VALUES (9001, 'CLIENTE');
INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente) VALUES
  (9001, 1, 1, 9001), (9002, 2, 1, 9001);
INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida, situacao) VALUES
  (9001, 9001, 5002, 'I'), (9002, 9001, 5001, NULL), (9003, 9001, 5003, 'C');

-- a received box without slaughter record
INSERT INTO vanto_pcp.lote_entrada (id_lote_entrada, numero_caixa, procedencia) VALUES (9001, 1, 9003), (9002, 2, NULL);
