-- The slaughter records of the demo day for the record maintenance: lot
-- 101 (traced, still open) and lot 102 interleaved with gaps in the day's
-- sequence (from 901, after the plant day's animals), anomaly rows, a weighed carcass, a closed lot 103, destinations
-- that condemn, and the demo login with every maintenance right. Loading
-- again puts the records back as they are here, dated today.
INSERT INTO vanto_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria, condenacao, motivo_desclassificacao,
                                        ativo) VALUES
  (4001, 'CONDENADO ABSCESSO', 1, 1, 'AB', 1),
  (4002, 'DESTINO ANTIGO', 0, 0, NULL, 0)
ON CONFLICT (id_tipificacao_gado) DO NOTHING;
UPDATE vanto_pec.tipificacao_gado SET motivo_desclassificacao = 'FR' WHERE id_tipificacao_gado = 3
   AND motivo_desclassificacao IS NULL;
UPDATE vanto_pec.destino_abate SET utiliza_cronologia = 1 WHERE id_destino_abate = 4001;

INSERT INTO vanto_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural)
VALUES (4003, 1, current_date, 4003, 4002, 4002)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.ordem_compra_gado SET data_abate = current_date WHERE id_ordem_compra_gado = 4003;
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate)
VALUES (4003, 4003, 3, 103, current_date, 0, 4002)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.lote_abate SET data = current_date, data_encerramento = least(current_date + 0.5, sysdate()),
       usuario_encerramento = 'SUPERVISOR'
 WHERE id_lote_abate = 4003;

DELETE FROM vanto_pec.historico_anomalia
 WHERE id_registro_abate IN (SELECT id_registro_abate FROM vanto_pec.registro_abate WHERE id_lote_abate IN (4001, 4002, 4003));
DELETE FROM vanto_pec.historico_seq_registro_abate
 WHERE id_registro_abate IN (SELECT id_registro_abate FROM vanto_pec.registro_abate WHERE id_lote_abate IN (4001, 4002, 4003));
DELETE FROM vanto_pec.registro_abate WHERE id_lote_abate IN (4001, 4002, 4003);
DELETE FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 4101;

INSERT INTO vanto_pec.registro_abate
  (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_lote_abate, id_dia, sexo,
   id_idade, id_raca, id_especie, id_tipificacao, resultado_classificacao, ultimo_ponto_atualizado, manual, imprimiu,
   procedencia_classfinal, id_carcaca_pesagem)
VALUES
  (4101, 1, current_date, 901, '7/1', '105500001100101', 4001, 4001, 'M', 2, 1, 1, 1, 'EX', 'CAL', 0, 1, 4001, 0),
  (4102, 1, current_date, 902, '7/2', '105500001100102', 4001, 4002, 'M', 2, 1, 1, 1, 'NE', 'CAL', 0, 1, 4001, 0),
  (4103, 1, current_date, 904, '7/4', '105500001100103', 4001, 4003, 'M', 2, 2, 1, 4001, 'NE', 'FIN', 0, 1, 4001, 0),
  (4104, 1, current_date, 905, '7/5', '105500001100104', 4001, 4004, 'M', 3, 1, 1, 1, 'EX', 'FIN', 0, 1, 4001, 4101),
  (4105, 1, current_date, 907, NULL, '105500001100106', 4001, 4006, 'M', 3, 1, 1, 1, 'EX', 'CAL', 1, 0, 4001, 0),
  (4106, 1, current_date, 908, '7/8', 'SB', 4001, NULL, 'F', 2, 1, 2, 1, 'NR', 'CAL', 1, 0, 4001, 0),
  (4111, 1, current_date, 903, '7/3', '205500001200201', 4002, 4011, 'M', 2, 1, 1, 2, 'EX', 'CAL', 0, 1, 4002, 0),
  (4112, 1, current_date, 909, '7/9', '205500001200202', 4002, 4012, 'M', 2, 1, 1, 2, 'EX', 'CAL', 0, 1, 4002, 0),
  (4113, 1, current_date, 910, '7/10', '205500001200203', 4002, 4013, 'M', 3, 2, 1, 2, 'EX', 'CAL', 0, 1, 4002, 0),
  (4121, 1, current_date, 911, '7/11', '205500001200204', 4003, 4014, 'M', 3, 2, 1, 2, 'EX', 'FIN', 0, 1, 4002, 0),
  (4122, 1, current_date, 913, '7/13', '205500001200205', 4003, 4015, 'F', 2, 1, 2, 2, 'EX', 'FIN', 0, 1, 4002, 0);
INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                          motivo_desclassificacao, ponto_controle, banda)
VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4102, 'NE', 'FR', 'CAL', 'AB'),
       (nextval('vanto_pec.sq_historico_anomalia'), 4103, 'NE', 'AB', 'FIN', 'AB'),
       (nextval('vanto_pec.sq_historico_anomalia'), 4106, 'NE', 'SB', 'CAL', 'AB');
INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                       id_tipificacao_gado, peso1, peso2, data_pesagem)
VALUES (4101, 4001, 4104, 1, 1, 131.5, 129.0, least(current_date + 0.4, sysdate()));

INSERT INTO vanto_pec.parametro_ordem_compra_gado (codigo_empresa, acerto_por_idade_animal) VALUES (1, 0)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_rh.funcionario (id_funcionario, nome, username) VALUES (4001, 'USUÁRIO DE DEMONSTRAÇÃO', 'PISTAGEM_DEMO')
ON CONFLICT DO NOTHING;
UPDATE vanto_rh.funcionario SET visualiza_pistagem = 1, permite_imp_etq_man_brinco = 1, permite_reorganizar_seq_abate = 1
 WHERE upper(username) = 'PISTAGEM_DEMO';
