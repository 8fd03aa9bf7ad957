-- The final classification station on the demo day (always today): badged
-- slaughter records of lots 101 and 102 waiting for their classification
-- (one already classified, stored at an address whose chamber is full),
-- the company's station parameters, the keyboard workstation CLASSIF02
-- printing to files, quality occurrences, a store of three chambers (one
-- not released since its last opening) with a collective, a single and a
-- blocked address (the list opens on the collective one, which takes
-- carcasses), the species' products, and the demo login
-- allowed to type badges by hand. Loading again moves the records to today;
-- it loads after the demos that empty and refill lots 101 and 102.
--
-- Labels: the classification label (layout 3, ZPL, one label per piece of
-- the carcass whose badge it is given, with its band and quality) split
-- between CLASSIF02's two printers, forequarter and flank on the first and
-- hindquarter on the second; the blank label is the fixed-width layout 4
-- (a line per piece whose carcass fields come out empty).
INSERT INTO vanto_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
VALUES (3, 'Etiqueta de classificação (ZPL)', 1, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, P.ORIGEM, P.PECA,\n'
 '       CAST(:BANDA AS varchar(2)) BANDA, NVL(Q.DESCRICAO, '' '') QUALIDADE, E.NOME_FANTASIA EMPRESA\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 '  JOIN VANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n'
 '  LEFT JOIN VANTO_PEC.QUALIDADE_CARCACA Q\n'
 '    ON Q.ID_QUALIDADE_CARCACA = CASE WHEN :BANDA = ''B'' THEN NVL(R.ID_QUALIDADE_B, R.ID_QUALIDADE) ELSE R.ID_QUALIDADE END\n'
 ' CROSS JOIN (SELECT 1 ORIGEM, ''Traseiro'' PECA UNION ALL SELECT 2, ''Ponta De Agulha''\n'
 '             UNION ALL SELECT 3, ''Dianteiro'') P\n'
 ' WHERE R.CRACHA = :CRACHA\n'
 '   AND R.DATA_ABATE = :DATA_ABATE\n'
 '   AND R.CODIGO_EMPRESA = :EMPRESA\n'
 ' ORDER BY P.ORIGEM',
E'^XA^CI28\r\n^FO20,20^A0N,26,26^FD<<EMPRESA>>^FS\r\n^FO20,60^A0N,30,30^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO20,100^A0N,24,24^FDQualidade: <<QUALIDADE>>^FS\r\n^FO20,135^A0N,24,24^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO20,170^BY2^B3N,N,70,Y,N^FD<<CRACHA>>^FS\r\n^XZ',
E'^XA^CI28\r\n^FO30,30^A0N,39,39^FD<<EMPRESA>>^FS\r\n^FO30,90^A0N,45,45^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO30,150^A0N,36,36^FDQualidade: <<QUALIDADE>>^FS\r\n^FO30,202^A0N,36,36^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO30,255^BY3^B3N,N,105,Y,N^FD<<CRACHA>>^FS\r\n^XZ',
E'^XA^CI28\r\n^FO60,60^A0N,78,78^FD<<EMPRESA>>^FS\r\n^FO60,180^A0N,90,90^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO60,300^A0N,72,72^FDQualidade: <<QUALIDADE>>^FS\r\n^FO60,405^A0N,72,72^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO60,510^BY6^B3N,N,210,Y,N^FD<<CRACHA>>^FS\r\n^XZ')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql)
VALUES (4, 'Etiqueta de classificação em branco (texto)', 0, 1,
E'SELECT P.ORIGEM, P.PECA, R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE\n'
 '  FROM (SELECT 1 ORIGEM, ''Traseiro'' PECA UNION ALL SELECT 2, ''Ponta De Agulha''\n'
 '        UNION ALL SELECT 3, ''Dianteiro'') P\n'
 '  LEFT JOIN VANTO_PEC.REGISTRO_ABATE R\n'
 '    ON R.CRACHA = :CRACHA AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA\n'
 ' ORDER BY P.ORIGEM')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao) VALUES
  (41, 4, 1, 'Peça'), (42, 4, 2, 'Crachá e abate')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, conteudo, formato, tamanho, nome) VALUES
  (411, 41, 1, 'C', 'PECA', NULL, 20, 'Peça'),
  (421, 42, 1, 'V', 'CRACHA ', NULL, 7, 'Rótulo crachá'),
  (422, 42, 2, 'C', 'CRACHA', NULL, 13, 'Crachá'),
  (423, 42, 3, 'V', 'ABATE ', NULL, 6, 'Rótulo abate'),
  (424, 42, 4, 'C', 'DATA_ABATE', 'DD/MM/YYYY', 11, 'Data de abate')
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.parametros SET
  layout_etiqueta_classificacao = 3, quantidade_etiquetas = 1, utiliza_etiquetas_simultaneas = 1,
  imprimir_p1_traseiro = 0, imprimir_p1_ponta_agulha = 1, imprimir_p1_dianteiro = 1,
  imprimir_p2_traseiro = 1, imprimir_p2_ponta_agulha = 0, imprimir_p2_dianteiro = 0
 WHERE codigo_empresa = 1 AND layout_etiqueta_classificacao IS NULL;

UPDATE vanto_pec.parametros SET
  quantidade_etiquetas = 1, utiliza_end_class_final = 1, confirmar_genero_clas_final = 0,
  modo_classificacao_final = 0, solicita_senha_class_final = 1, manter_foco_class_final = 1,
  informar_idade_classif_final = 1, utiliza_apontamento_ocorrencia = 1, utiliza_class_auto_carcaca = 0,
  valida_destino_camara = 0, valida_classif_final_banda = 0
 WHERE codigo_empresa = 1 AND modo_classificacao_final IS NULL;
-- Classifying before the weighing, the carcass labels are printed here, at
-- each save.
UPDATE vanto_pec.parametros SET local_imp_etq_pistagem = '0'
 WHERE codigo_empresa = 1 AND local_imp_etq_pistagem IS NULL;

INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif, qtde_impressoras_estacao, porta_impressora_1, porta_impressora_2)
VALUES (5401, 1, 'CLASSIF02', 'L', 0, 0, 2, '/tmp/pistagem-CLASSIF02-1.prn', '/tmp/pistagem-CLASSIF02-2.prn')
ON CONFLICT DO NOTHING;
-- its label printers print the classification template at 203 dpi
UPDATE vanto_pcp.parametro_balanca SET resolucao_impressora_zebra = '1'
 WHERE id_parametro_balanca = 5401 AND resolucao_impressora_zebra IS NULL;

-- The tax ids the traceability service receives with each classification.
UPDATE vanto_ven.entidade SET cpf_cnpj = '12345678000190', rg_inscricao = '283456789'
 WHERE id_entidade = 4001 AND cpf_cnpj IS NULL;
UPDATE vanto_ven.entidade SET cpf_cnpj = '12345678909', rg_inscricao = '1234567'
 WHERE id_entidade = 4003 AND cpf_cnpj IS NULL;
UPDATE vanto_pec.propriedade_rural SET inscricao_produtor = '280012345'
 WHERE id_propriedade_rural = 4001 AND inscricao_produtor IS NULL;

INSERT INTO vanto_rh.funcionario (id_funcionario, username, nome, permite_digit_manual_cracha) VALUES
  (5401, 'PISTAGEM_DEMO', 'OPERADOR DEMONSTRAÇÃO', 1),
  (5402, 'CLASSIFICADOR', 'CLASSIFICADOR SEM DIGITAÇÃO', 0)
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao) VALUES
  (5401, 'HEMATOMA', 'HEMATOMA'), (5402, 'CONTUSAO', 'CONTUSÃO'), (5403, 'ABCESSO', 'ABCESSO')
ON CONFLICT DO NOTHING;

INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
  (5401, 5401, 'CARCAÇA BOVINA MACHO'), (5402, 5402, 'CARCAÇA BOVINA FÊMEA')
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.especie_gado SET sequencial_produto = CASE WHEN sexo = 'F' THEN 5402 ELSE 5401 END
 WHERE id_especie_gado IN (1, 2, 3, 4) AND sequencial_produto IS NULL;
INSERT INTO vanto_pec.genero_idade (id_genero, id_idade) VALUES (1, 2), (1, 3), (1, 4), (2, 1), (2, 2), (2, 3)
ON CONFLICT DO NOTHING;

-- Store 5401: chamber 1 released, chamber 2 (capacity 1) full, chamber 3
-- not released since its opening of yesterday.
INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (5401, 1, 'CÂMARAS CLASSIFICAÇÃO')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, capacidade, sequencia_armazenagem) VALUES
  (5401, 5401, 41, 'RESFRIAMENTO 41', 1, 200, 1),
  (5402, 5402, 42, 'RESFRIAMENTO 42', 1, 1, 2),
  (5403, 5403, 43, 'RESFRIAMENTO 43', 1, 200, 3)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, ativo,
  situacao, tipo_endereco, numero_posicoes, alocado, modo_armazenagem, permite_misturar_produtos) VALUES
  (5401, 5401, 5401, 'C41-TRILHO 01', 1, 'L', 'C', 10, 0, 'C', 0),
  (5402, 5401, 5401, 'C41-TRILHO 02', 1, 'L', 'U', 1, 0, 'C', 1),
  (5403, 5401, 5401, 'C41-TRILHO 03', 1, 'B', 'C', 10, 0, 'C', 1),
  (5405, 5401, 5402, 'C42-TRILHO 01', 1, 'L', 'C', 10, 0, 'C', 1),
  (5406, 5401, 5403, 'C43-TRILHO 01', 1, 'L', 'C', 10, 0, 'C', 1)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES (5401, 'MANUTENÇÃO DO TRILHO')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.historico_bloqueio_endereco (id_historico_bloqueio_endereco, id_endereco_almoxarifado,
  id_motivo_bloqueio_endereco, tipo, data, usuario, observacao)
VALUES (5401, 5403, 5401, 'B', current_date, 'PISTAGEM_DEMO', 'TRILHO QUEBRADO')
ON CONFLICT DO NOTHING;
DELETE FROM vanto_pec.historico_abertura_camara WHERE id_historico_abertura_camara = 5401;
INSERT INTO vanto_pec.historico_abertura_camara (id_historico_abertura_camara, id_camara, data_abate, liberada)
VALUES (5401, 5403, current_date - 1, 0);

-- Ten records of today after the day's last sequence, badges = sequences.
DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 5400001 AND 5400010;
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado, id_dia)
SELECT 5400000 + n, 1, current_date, base + n, lpad((base + n)::text, 4, '0'),
       CASE WHEN n <= 6 THEN 4001 ELSE 4002 END,
       CASE WHEN n IN (2, 5) THEN 'F' ELSE 'M' END, CASE WHEN n IN (2, 5) THEN 2 ELSE 1 END,
       2, 1, 'P1', NULL
  FROM generate_series(1, 10) n,
       (SELECT coalesce(max(sequencia_abate), 0) AS base FROM vanto_pec.registro_abate
         WHERE data_abate = current_date AND codigo_empresa = 1) b;
-- The first one is classified and stored in chamber 42 (which it fills),
-- the last classification of the day so far (a minute after midnight: the
-- carcass of chamber 44 was classified before it, and any the operator
-- saves comes after).
UPDATE vanto_pec.registro_abate
   SET classificado = 1, classificado_banda_b = 1, ultima_banda_classificada = 'AB', id_qualidade = 1,
       id_tipificacao_carcaca = 1, id_endereco_almoxarifado = 5405,
       data_classificacao = least(current_date + time '00:01', sysdate()),
       usuario_classificacao = 'PISTAGEM_DEMO', sequencia_classificacao = 1
 WHERE id_registro_abate = 5400001;

-- What the save pairs and fills in: the scale workstation BALANCA01 (not a
-- DIF terminal, like CLASSIF02) with a weighing of both halves for each
-- carcass of the two lots (the station waits for them in classification
-- mode 2), weight classes by the carcass's total weight, a nomenclature of
-- young heavy steers, and Nelore as a breed that controls its
-- classification.
INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif)
VALUES (5402, 1, 'BALANCA01', 'S', 1, 0)
ON CONFLICT DO NOTHING;
DELETE FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 5401 AND 5410;
INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, nome_terminal, peso1, peso2, data_pesagem)
SELECT 5400 + n, CASE WHEN n <= 6 THEN 4001 ELSE 4002 END, 'BALANCA01', 110 + 3 * n, 108 + 3 * n, current_date
  FROM generate_series(1, 10) n;
UPDATE vanto_pec.classificacao_pesagem SET peso_inicial = 0, peso_final = 239.99, ativo = 1
 WHERE id_classificacao_pesagem IN (1, 2, 3, 4) AND peso_inicial IS NULL;
INSERT INTO vanto_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao,
  peso_inicial, peso_final, ativo) VALUES
  (5401, 1, 1, 'BOI PESADO', 240, 9999, 1), (5402, 1, 2, 'VACA PESADA', 240, 9999, 1),
  (5403, 1, 3, 'NOVILHA PESADA', 240, 9999, 1), (5404, 1, 4, 'TOURO PESADO', 240, 9999, 1)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.nomenclatura_abate (id_nomenclatura_abate, codigo_empresa, id_especie_gado, id_idade,
  id_qualidade_carcaca, id_classificacao_pesagem, descricao) VALUES
  (5401, 1, 1, 2, 1, 5401, 'BOI JOVEM PESADO'), (5402, 1, 1, 2, 1, 1, 'BOI JOVEM LEVE')
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.raca SET controla_classificacao_raca = 1 WHERE id_raca = 1 AND controla_classificacao_raca = 0;

-- Chamber 44, meant for the home market (its carcass: 560_classificacao_final_camara.sql),
-- with a trail and a pallet address (which refuses carcasses). An earlier
-- load put the pallets in chamber 41, at the head of the address list.
INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, capacidade, sequencia_armazenagem)
VALUES (5404, 5404, 44, 'RESFRIAMENTO 44 MI', 1, 200, 4)
ON CONFLICT DO NOTHING;
INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, ativo,
  situacao, tipo_endereco, numero_posicoes, alocado, modo_armazenagem, permite_misturar_produtos)
VALUES (5407, 5401, 5404, 'C44-TRILHO 01', 1, 'L', 'C', 10, 0, 'C', 1),
       (5404, 5401, 5404, 'C44-PALETES', 1, 'L', 'C', 10, 0, 'P', 1)
ON CONFLICT DO NOTHING;
UPDATE vanto_mat.endereco_almoxarifado SET id_camara = 5404, descricao = 'C44-PALETES'
 WHERE id_endereco_almoxarifado = 5404 AND descricao = 'C41-PALETES';
