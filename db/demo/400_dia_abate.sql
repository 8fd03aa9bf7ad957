-- The demo slaughter day, always today: two lots of company 1 with their
-- corrals, transit documents and the animals' documents (D.I.A.), the
-- origins with their disqualifying reasons and special ear-tag values, a
-- corral reading, and the company's control-point parameters. Loading
-- again moves the demo lots to the current date.
INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo, visib_calha) VALUES
  ('B#D.I.A.', 'SEM D.I.A.', 1, 90, 0),
  ('S#D.I.A.', 'SEXO DIFERENTE DA D.I.A.', 1, 91, 0),
  ('I#D.I.A.', 'IDADE DIFERENTE DA D.I.A.', 1, 92, 0),
  ('R#D.I.A.', 'RAÇA DIFERENTE DA D.I.A.', 1, 93, 0),
  ('S#RECEB', 'SEXO ACIMA DO RECEBIDO', 1, 94, 0),
  ('SB', 'ANIMAL SEM BRINCO', 1, 95, 0),
  ('CRON', 'CRONOLOGIA', 1, 96, 0),
  ('FR', 'FRATURA', 1, 20, 1),
  ('LS', 'LESÃO DE PELE', 1, 21, 1)
ON CONFLICT (sigla) DO NOTHING;
UPDATE vanto_pec.motivo_desclassificacao SET visib_calha = 1 WHERE sigla IN ('AB', 'CT') AND visib_calha IS NULL;

INSERT INTO vanto_pec.linha_abate (id_linha_abate, descricao, padrao) VALUES
  (1, 'LINHA PRINCIPAL', 1), (2, 'LINHA ZEBUÍNOS', 0)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.raca SET id_linha_abate = 2 WHERE id_raca = 1 AND id_linha_abate IS NULL;
INSERT INTO vanto_pec.genero (id_genero, descricao) VALUES (1, 'MACHOS'), (2, 'FÊMEAS') ON CONFLICT DO NOTHING;
UPDATE vanto_pec.especie_gado SET id_genero = 1, sexo = 'M' WHERE id_especie_gado IN (1, 4) AND id_genero IS NULL;
UPDATE vanto_pec.especie_gado SET id_genero = 2, sexo = 'F' WHERE id_especie_gado IN (2, 3) AND id_genero IS NULL;
INSERT INTO vanto_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao) VALUES
  (1, 1, 1, 'BOI'), (2, 1, 2, 'VACA'), (3, 1, 3, 'NOVILHA'), (4, 1, 4, 'TOURO')
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES
  (4001, 'UE', 'UNIÃO EUROPEIA'), (4002, 'MI', 'MERCADO INTERNO'), (4003, 'CHN', 'CHINA')
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.destino_abate SET tipo_destino = 'P', ativo = 1, prioridade = 3, exigencia_cronologia = 1,
       mes_minino_cronologia = 0, mes_maximo_cronologia = 30, motivo_desclass_cronologia = 'CRON'
 WHERE id_destino_abate = 4001 AND prioridade IS NULL;
UPDATE vanto_pec.destino_abate SET tipo_destino = 'P', ativo = 1, prioridade = 1, exigencia_cronologia = 0
 WHERE id_destino_abate = 4002 AND prioridade IS NULL;
UPDATE vanto_pec.destino_abate SET tipo_destino = 'P', ativo = 1, prioridade = 2, exigencia_cronologia = 0
 WHERE id_destino_abate = 4003 AND prioridade IS NULL;

INSERT INTO vanto_pec.destino_abate_motivo
  (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica, desclassificacao_lote,
   resultado_classificacao) VALUES
  (4001, 4001, 'B#D.I.A.', 1, 0, 'NE'), (4002, 4001, 'S#D.I.A.', 1, 0, 'NE'),
  (4003, 4001, 'I#D.I.A.', 1, 0, 'NE'), (4004, 4001, 'R#D.I.A.', 0, 0, 'EX'),
  (4005, 4001, 'S#RECEB', 1, 0, 'NE'), (4006, 4001, 'SB', 1, 0, 'NE'),
  (4007, 4001, 'CRON', 1, 0, 'NE'), (4008, 4001, 'AB', 1, 0, 'NE'),
  (4009, 4001, 'CT', 0, 0, 'EX'), (4010, 4001, 'FR', 1, 0, 'NE'),
  (4011, 4002, 'AB', 1, 0, 'NE'), (4012, 4002, 'FR', 1, 0, 'NE'),
  (4013, 4003, 'B#D.I.A.', 1, 0, 'NE'), (4014, 4003, 'S#D.I.A.', 1, 0, 'NE')
ON CONFLICT DO NOTHING;
SELECT setval('vanto_pec.sq_destino_abate_motivo',
              greatest(4100, (SELECT max(id_destino_abate_motivo) FROM vanto_pec.destino_abate_motivo))::bigint);

INSERT INTO vanto_pec.sigla_ident_pistagem (id_destino_abate, sigla, identificacao_sigla) VALUES
  (4001, 'NR', 'NR'), (4001, 'SB', 'SB'), (4001, 'SB-EX', 'SB-EX'),
  (4003, 'NR', 'NT')
ON CONFLICT DO NOTHING;

INSERT INTO vanto_ven.entidade (id_entidade, nome) VALUES
  (4001, 'AGROPECUÁRIA SANTA FÉ LTDA.'), (4002, 'JOSÉ LIMA (ASSESSOR)'), (4003, 'MARIA APARECIDA SOUZA')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES
  (4001, 'FAZENDA SANTA FÉ - CAMPO GRANDE/MS'), (4002, 'SÍTIO SÃO JOSÉ - DOURADOS/MS')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_fro.equipamento (codigo_equipamento, carimbo_recepcao, placa) VALUES
  (4001, 'CARIMBO 0417', 'ABC1D23'), (4002, 'CARIMBO 0522', 'XYZ9K87')
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural)
VALUES (4001, 1, current_date, 4001, 4002, 4001),
       (4002, 1, current_date, 4003, 4002, 4002)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.ordem_compra_gado SET data_abate = current_date WHERE id_ordem_compra_gado IN (4001, 4002);
INSERT INTO vanto_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade)
VALUES (4001, 4001, 1, 8), (4002, 4001, 2, 2), (4003, 4002, 1, 6)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, equipamento_codigo)
VALUES (4001, 4001, 4001), (4002, 4002, 4002)
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, qtd_macho, qtd_femea,
                           faixa1_m, faixa1_f, faixa2_m, faixa2_f, faixa3_m, faixa3_f, faixa4_m, faixa4_f, faixa5_m, faixa5_f)
VALUES (4001, 'MS-0417001', 4001, 0, 6, 2, 0, 0, 4, 1, 2, 1, 0, 0, 0, 0),
       (4002, 'MS-0522002', 4002, 0, 4, 2, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0),
       (4003, 'MS-0417003', 4001, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.historico_anomalia_gta (id_historico_anomalia_gta, id_gta, motivo_desclassificacao,
                                              resultado_classificacao)
VALUES (4001, 4003, 'AB', 'NE') ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                             id_especie_gado, id_gta)
VALUES (4001, 4001, 8, 1, 4001), (4002, 4002, 6, 1, 4002), (4003, 4001, 2, 2, 4003)
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate)
VALUES (4001, 4001, 1, 101, current_date, 1, 4001),
       (4002, 4002, 2, 102, current_date, 0, 4002)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.lote_abate SET data = current_date WHERE id_lote_abate IN (4001, 4002);
INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                         quantidade, rastreado)
VALUES (4001, 4001, 4001, 'C01', 8, 1), (4002, 4001, 4003, 'C02', 2, 1), (4003, 4002, 4002, 'C07', 6, 0)
ON CONFLICT DO NOTHING;

-- Documents: the six digits at position 10 are the national number the
-- readers may give alone (100101 ... 100110, 200201 ... 200206).
INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado) VALUES
  (4001, 4001, '105500001100101', 'M', 20, 1, 0),
  (4002, 4001, '105500001100102', 'M', 22, 1, 0),
  (4003, 4001, '105500001100103', 'M', 18, 2, 0),
  (4004, 4001, '105500001100104', 'M', 28, 1, 0),
  (4005, 4001, '105500001100105', 'M', 30, 3, 1),
  (4006, 4001, '105500001100106', 'M', 34, 1, 0),
  (4007, 4001, '105500001100107', 'F', 16, 1, 0),
  (4008, 4001, '105500001100108', 'F', 26, 1, 0),
  (4009, 4003, '105500001100109', 'F', 20, 1, 0),
  (4010, 4003, '105500001100110', 'F', 23, 2, 0),
  (4011, 4002, '205500001200201', 'M', 15, 1, 0),
  (4012, 4002, '205500001200202', 'M', 17, 1, 0),
  (4013, 4002, '205500001200203', 'M', 26, 2, 0),
  (4014, 4002, '205500001200204', 'M', 27, 2, 0),
  (4015, 4002, '205500001200205', 'F', 19, 1, 0),
  (4016, 4002, '205500001200206', 'F', 21, 3, 0)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, motivo_desclassificacao,
                                              resultado_classificacao)
VALUES (4001, 4005, 'AB', 'NE') ON CONFLICT DO NOTHING;

-- The corral read animal 100103 as a female.
INSERT INTO vanto_pec.registro_curral (id_registro_curral, id_lote_abate, id_dia, numero_brinco, data_leitura, sexo,
                                       id_idade, id_raca, idade_meses, resultado_classificacao, sequencia)
VALUES (4001, 4001, 4003, '105500001100103', current_date, 'F', 2, 2, 18, 'NC', 1)
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE vanto_pec.parametros
   SET ponto_leitura_cracha_pistagem = 2, metodo_identifica_animal_abate = 'C', modo_desclassificacao_pistagem = 2,
       motivo_desclassifica_canaleta = 'Desclassificação manual já marcada', utiliza_seq_escala_abate = 0,
       limpa_brinco_primeiro_ponto = 0, obriga_raca_primeiro_ponto = 1, informa_genero_primeiro_ponto = 0,
       tolerancia_mes = 2, utiliza_tolerancia_descl_idade = 1, exibir_quadro_ponto1 = 1, informar_veiculo_ponto1 = 0,
       ponto_desclass_cronologia = 'CAL', nao_altera_classif_ponto_ant = 0, imprimir_etiqueta_couro_p1 = 0,
       cadastrar_gta_lote_abate = 0, abate_genero_nao_negociado = 0
 WHERE codigo_empresa = 1 AND modo_desclassificacao_pistagem IS NULL;
UPDATE vanto.config_vanto SET buscar_seq_pistagem = 0, tipo_sequencia_abate = 'E'
 WHERE id_config = 1 AND tipo_sequencia_abate IS NULL;
