-- Rows planted for the database services the reports call: three origins
-- and an inactive one, a destination, reasons with what they disqualify,
-- one order with three lots (one demoted), records with anomalies of each
-- band and point, transit documents in runs, documents, a weighing,
-- sanitary slaughter and an order's invoices.
INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, sif) VALUES (1, 'Empresa Um', '77'), (2, 'Empresa Dois', NULL)
ON CONFLICT (codigo_empresa) DO UPDATE SET sif = excluded.sif;

INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo) VALUES
  ('FR', 'FRATURA', 1, '20'), ('LS', 'LESÃO', 1, '21'), ('PH', 'PH ALTO', 1, '30'), ('CT', 'CONTUSÃO', 1, '05'),
  ('SEMCOD', 'SEM CÓDIGO', 1, NULL)
ON CONFLICT (sigla) DO UPDATE SET codigo = excluded.codigo;

INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo) VALUES
  (8001, 'UE', 'UNIÃO EUROPEIA', 'P', 3, 1), (8002, 'MI', 'MERCADO INTERNO', 'P', 1, 1),
  (8003, 'CHN', 'CHINA', 'P', 2, 1), (8004, 'OLD', 'ANTIGA', 'P', 0, 0), (8005, 'EUA', 'ESTADOS UNIDOS', 'D', 1, 1);
INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica) VALUES
  (8001, 8001, 'FR', 1), (8002, 8003, 'FR', 1), (8003, 8001, 'LS', 1), (8004, 8001, 'PH', 1), (8005, 8001, 'CT', 0),
  (8006, 8005, 'LS', 1), (8007, 8005, 'FR', 0);

INSERT INTO vanto_fin.cidade (codigo_cidade, nome, uf) VALUES (8001, 'CAMPO GRANDE', 'MS');
INSERT INTO vanto_fin.cep (cep, codigo_cidade) VALUES ('79000-000', 8001);
INSERT INTO vanto_ven.entidade (id_entidade, nome) VALUES (8001, 'JOÃO PECUARISTA');
INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, descricao, cep) VALUES
  (8001, 'FAZENDA BOA VISTA', '79000-000'), (8002, 'SÍTIO SEM CEP', NULL);
INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao) VALUES (8001, 'BOI') ON CONFLICT DO NOTHING;

INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) VALUES
  (8501, 1, 'ABATE UM'), (8502, 2, 'ABATE DOIS');
INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                         id_propriedade_rural, id_linha_producao) VALUES
  (8001, 1, '2026-02-27', 8001, 8001, 8501), (8002, 2, '2026-02-27', 8001, 8001, 8502);
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate, id_destino_rebaixado, id_propriedade_rural) VALUES
  (8001, 8001, 1, 11, '2026-02-27', 1, 8001, NULL, NULL),
  (8002, 8001, 2, 12, '2026-02-27', 0, 8002, NULL, 8002),
  (8003, 8001, 3, 13, '2026-02-27', 1, 8001, 8002, NULL),
  (8004, 8002, 1, 21, '2026-02-27', 1, 8001, NULL, NULL);

-- receptions: items of lot 8001 came on GTAs 100, 101, 102, 105 and "A-7";
-- GTA 103 went to lot 8002 only; GTA 104 is linked to lot 8003 directly
INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (8001, 8001);
INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, id_lote_abate, desclassificado) VALUES
  (8100, '100', 8001, NULL, 0), (8101, '101', 8001, NULL, 1), (8102, '102', 8001, NULL, 0),
  (8105, '105', 8001, NULL, 0), (8107, 'A-7', 8001, NULL, 0), (8103, '103', 8001, NULL, 0),
  (8104, '104', NULL, 8003, 0);
INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade, id_especie_gado, id_gta)
SELECT 8000 + g, 8001, 5, 8001, 8000 + g FROM unnest(ARRAY[100, 101, 102, 105, 107, 103]) g;
INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral, quantidade)
SELECT 8000 + g, CASE WHEN g = 103 THEN 8002 ELSE 8001 END, 8000 + g, 'C1', 5
  FROM unnest(ARRAY[100, 101, 102, 105, 107, 103]) g;
-- documents: on GTA 100 one sound and one disqualified (FR); on the
-- disqualified GTA 101 one sound (counted) and one with LS
INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, desclassificado) VALUES
  (8001, 8100, '105500001000001', 0), (8002, 8100, '105500001000002', 1),
  (8003, 8101, '105500001000003', 0), (8004, 8101, '105500001000004', 1);
INSERT INTO vanto_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, motivo_desclassificacao) VALUES
  (8001, 8002, 'FR'), (8002, 8004, 'LS'), (8003, 8004, 'CT');
INSERT INTO vanto_pec.historico_anomalia_gta (id_historico_anomalia_gta, id_gta, motivo_desclassificacao) VALUES
  (8001, 8104, 'LS');
INSERT INTO vanto_pec.motivo_abate_sanitario (id_motivo_abate_sanitario, descricao) VALUES (8001, 'TUBERCULOSE');
INSERT INTO vanto_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_motivo_abate_sanitario, quantidade) VALUES
  (8001, 8001, 8001, 2), (8002, 8001, 8001, 1);

-- records: 8001 has anomalies of every band; 8002 none; 8003 of lot 8002
-- on another day; 8005 of the other company's lot
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, id_lote_abate) VALUES
  (8001, 1, '2026-02-27 08:00', 1, 8001), (8002, 1, '2026-02-27 23:59', 2, 8001), (8003, 1, '2026-02-28 00:00', 1, 8002),
  (8004, 1, '2026-02-27 09:00', 3, 8002), (8005, 2, '2026-02-27 09:00', 1, 8004);
INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao, ponto_controle, banda) VALUES
  (8001, 8001, 'FR', 'DIF', 'A'), (8002, 8001, 'LS', 'DIF', 'B'), (8003, 8001, 'CT', 'CAL', 'AB'),
  (8004, 8001, 'PH', 'PH', 'AB'), (8005, 8001, 'SEMCOD', 'DIF', 'B'), (8006, 8004, 'FR', 'CAL', 'AB');

INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, peso1, peso2) VALUES
  (8001, 8001, 120.5, 118.25), (8002, 8002, 110, NULL), (8003, 8004, NULL, NULL);
UPDATE vanto_pec.registro_abate SET id_carcaca_pesagem = id_registro_abate WHERE id_registro_abate IN (8001, 8002, 8004);

INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social) VALUES (8001, 'CLIENTE');
INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente) VALUES
  (8001, 1, 1, 8001), (8002, 2, 1, 8001);
INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida, situacao) VALUES
  (8001, 8001, 5002, 'I'), (8002, 8001, 5001, NULL), (8003, 8001, 5003, 'C');

-- a received box without slaughter record
INSERT INTO vanto_pcp.lote_entrada (id_lote_entrada, numero_caixa, procedencia) VALUES (8001, 1, 8003), (8002, 2, NULL);
