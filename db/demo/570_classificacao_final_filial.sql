-- The final classification of whole carcasses at CLASSIF02, on company 2
-- (the branch plant: no band mode, badges): company 1 reads badges too but
-- counts carcasses by half, and a badge carries no band, so there every
-- save asks for one. Company 2 gets the station's parameters (those of
-- company 1 but for the band), CLASSIF02's workstation row printing to the
-- same two port files, a store with one chamber and a collective trail that
-- takes carcasses, and lot 201 of today (six badged records after the day's
-- last sequence of the company, badges = sequences; the first is
-- classified, so the screen opens with its pickers). Loading again moves
-- the records to today and starts them over. Company 1's rows are not
-- touched.
INSERT INTO vanto_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda) VALUES (2, 0)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.parametros SET
  metodo_identifica_animal_abate = 'C', modo_desclassificacao_pistagem = 2, informa_genero_primeiro_ponto = 0,
  abate_genero_nao_negociado = 0, tolerancia_mes = 2, utiliza_tolerancia_descl_idade = 1,
  ponto_desclass_cronologia = 'CAL',
  layout_etiqueta_classificacao = 3, quantidade_etiquetas = 1, utiliza_etiquetas_simultaneas = 1,
  imprimir_p1_traseiro = 0, imprimir_p1_ponta_agulha = 1, imprimir_p1_dianteiro = 1,
  imprimir_p2_traseiro = 1, imprimir_p2_ponta_agulha = 0, imprimir_p2_dianteiro = 0,
  utiliza_end_class_final = 1, confirmar_genero_clas_final = 0, modo_classificacao_final = 0,
  solicita_senha_class_final = 1, manter_foco_class_final = 1, informar_idade_classif_final = 1,
  utiliza_apontamento_ocorrencia = 1, utiliza_class_auto_carcaca = 0, valida_destino_camara = 0,
  valida_classif_final_banda = 0, local_imp_etq_pistagem = '0'
 WHERE codigo_empresa = 2 AND modo_classificacao_final IS NULL;

INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif, qtde_impressoras_estacao, porta_impressora_1, porta_impressora_2,
  resolucao_impressora_zebra)
VALUES (5403, 2, 'CLASSIF02', 'L', 0, 0, 2, '/tmp/pistagem-CLASSIF02-1.prn', '/tmp/pistagem-CLASSIF02-2.prn', '1')
ON CONFLICT DO NOTHING;

-- Store 5402: chamber 45, released, with a collective trail.
INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)
VALUES (5402, 2, 'CÂMARAS CLASSIFICAÇÃO FILIAL')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, capacidade, sequencia_armazenagem)
VALUES (5405, 5405, 45, 'RESFRIAMENTO 45 FILIAL', 1, 200, 5)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, ativo,
  situacao, tipo_endereco, numero_posicoes, alocado, modo_armazenagem, permite_misturar_produtos)
VALUES (5408, 5402, 5405, 'C45-TRILHO 01', 1, 'L', 'C', 10, 0, 'C', 1)
ON CONFLICT DO NOTHING;

-- Lot 201: four steers and two cows, home market, not traced.
INSERT INTO vanto_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural)
VALUES (5421, 2, current_date, 4003, 4002, 4002)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.ordem_compra_gado SET data_abate = current_date WHERE id_ordem_compra_gado = 5421;
INSERT INTO vanto_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade)
VALUES (5421, 5421, 1, 4), (5422, 5421, 2, 2)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                  id_destino_abate)
SELECT 5421, 5421, coalesce(max(l.sequencia), 0) + 1, 201, current_date, 0, 4002
  FROM vanto_pec.lote_abate l
  JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE l.data >= current_date AND l.data < current_date + 1 AND o.codigo_empresa = 2
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.lote_abate SET data = current_date WHERE id_lote_abate = 5421;

DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 5400021 AND 5400026;

INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado)
SELECT 5400020 + n, 2, current_date, base + n, lpad((base + n)::text, 4, '0'), 5421,
       CASE WHEN n IN (3, 6) THEN 'F' ELSE 'M' END, CASE WHEN n IN (3, 6) THEN 2 ELSE 1 END, 2, 1, 'P1'
  FROM generate_series(1, 6) n,
       (SELECT coalesce(max(sequencia_abate), 0) AS base FROM vanto_pec.registro_abate
         WHERE data_abate = current_date AND codigo_empresa = 2) b;
-- The first one is classified and stored on the trail (a minute after
-- midnight, before anything the operator saves).
UPDATE vanto_pec.registro_abate
   SET classificado = 1, classificado_banda_b = 1, ultima_banda_classificada = 'AB', id_qualidade = 1,
       id_tipificacao_carcaca = 1, id_endereco_almoxarifado = 5408,
       data_classificacao = least(current_date + time '00:01', sysdate()),
       usuario_classificacao = 'PISTAGEM_DEMO', sequencia_classificacao = 1
 WHERE id_registro_abate = 5400021;
