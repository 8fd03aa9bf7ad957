-- The weighing-station classification on the demo day (always today): the
-- scale workstation BALANCA01 (keyboard reader, labels to a file in /tmp)
-- of final-inspection group 0, the scale terminals BALANCA-T1 (group 0)
-- and BALANCA-T2 (group 2), six badged records of lots 101 and 102 waiting
-- at the scale (badges 000000005601 ... 000000005606), and the weighings of
-- their lots: lot 101's species is weighed whole, lot 102's in halves, and
-- one of lot 102's weighings misses its second half. Loading again moves
-- the records to today; it loads after the demos that refill lots 101 and
-- 102.
UPDATE vanto_pec.especie_gado SET pesagem = 'U' WHERE id_especie_gado IN (1, 4) AND pesagem IS NULL;
UPDATE vanto_pec.especie_gado SET pesagem = 'M' WHERE id_especie_gado IN (2, 3) AND pesagem IS NULL;

INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor,
  terminal_sem_porta_serial, terminal_dif, qtde_impressoras_estacao, porta_impressora_1, resolucao_impressora_zebra)
VALUES (5601, 1, 'BALANCA01', 'L', 0, 0, 1, '/tmp/pistagem-BALANCA01-1.prn', '1'),
       (5602, 1, 'BALANCA-T1', NULL, 1, 0, NULL, NULL, NULL),
       (5603, 1, 'BALANCA-T2', NULL, 1, 2, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
-- The final classification's demo names BALANCA01 too (the scale terminal
-- of its weighings, group 0): the workstation reads and prints here. A
-- printer port set by hand is kept.
UPDATE vanto_pcp.parametro_balanca
   SET tipo_leitor = 'L', terminal_sem_porta_serial = 0, qtde_impressoras_estacao = 1,
       porta_impressora_1 = '/tmp/pistagem-BALANCA01-1.prn', resolucao_impressora_zebra = '1'
 WHERE codigo_empresa = 1 AND estacao = 'BALANCA01' AND porta_impressora_1 IS NULL;
-- Earlier loads put BALANCA-T1 in group 1.
UPDATE vanto_pcp.parametro_balanca SET terminal_dif = 0
 WHERE id_parametro_balanca = 5602 AND estacao = 'BALANCA-T1' AND terminal_dif = 1;

-- The weighing station's label: the record of the badge before the "/"
-- of the label code, one label per piece.
INSERT INTO vanto_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)
VALUES (5601, 'Etiqueta de carcaça pesada (ZPL)', 1, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE, P.ORIGEM, P.PECA, CAST(:BANDA AS varchar(2)) BANDA,\n'
 '       C.PESO1, C.PESO2\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 '  LEFT JOIN VANTO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n'
 ' CROSS JOIN (SELECT 1 ORIGEM, ''Traseiro'' PECA UNION ALL SELECT 2, ''Ponta De Agulha''\n'
 '             UNION ALL SELECT 3, ''Dianteiro'') P\n'
 ' WHERE R.CRACHA = SPLIT_PART(:CRACHA, ''/'', 1)\n'
 '   AND R.DATA_ABATE = :DATA_ABATE\n'
 '   AND R.CODIGO_EMPRESA = :EMPRESA\n'
 ' ORDER BY P.ORIGEM',
E'^XA^CI28\r\n^FO20,20^A0N,30,30^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO20,60^A0N,24,24^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO20,95^A0N,24,24^FDPeso: <<PESO1>> / <<PESO2>>^FS\r\n^FO20,130^BY2^B3N,N,70,Y,N^FD<<CRACHA>>^FS\r\n^XZ')
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.parametros SET layout_etiqueta_classificacao = 5601, quantidade_etiquetas = 1
 WHERE codigo_empresa = 1 AND layout_etiqueta_classificacao IS NULL;
-- The company's classification label finds its carcass by the badge before
-- the "/" too, as the scale's label code carries the sequence after it.
UPDATE vanto_ven.layout_exp SET sql = replace(sql, 'R.CRACHA = :CRACHA', 'R.CRACHA = SPLIT_PART(:CRACHA, ''/'', 1)')
 WHERE id_layout_exp = 3 AND sql LIKE '%R.CRACHA = :CRACHA%';

DELETE FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 5600001 AND 5600099;
DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 5600001 AND 5600099;
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, ultimo_ponto_atualizado)
SELECT 5600000 + n, 1, current_date, base + n, lpad((5600 + n)::text, 12, '0'),
       CASE WHEN n <= 4 THEN 4001 ELSE 4002 END, CASE WHEN n <= 4 THEN 'M' ELSE 'F' END,
       CASE WHEN n <= 4 THEN 1 ELSE 2 END, 'P1'
  FROM generate_series(1, 6) n,
       (SELECT coalesce(max(sequencia_abate), 0) AS base FROM vanto_pec.registro_abate
         WHERE data_abate = current_date AND codigo_empresa = 1) b;

INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, id_tipificacao_gado,
  id_qualidade_carcaca, id_tipificacao_carcaca, peso1, peso2, data_pesagem, nome_terminal) VALUES
  (5600001, 4001, 1, 1, 1, 2, 262.4, NULL, least(current_date + 0.4, sysdate()), 'BALANCA-T1'),
  (5600002, 4001, 1, 2, 2, 1, 255.0, NULL, least(current_date + 0.4, sysdate()), 'BALANCA-T1'),
  (5600003, 4001, 1, 1, NULL, 3, 270.8, NULL, least(current_date + 0.4, sysdate()), 'BALANCA-T1'),
  (5600004, 4001, 1, 1, 1, 2, 249.9, NULL, least(current_date + 0.4, sysdate()), 'BALANCA-T2'),
  (5600005, 4002, 2, 1, 1, 1, 118.2, 117.6, least(current_date + 0.4, sysdate()), 'BALANCA-T1'),
  (5600006, 4002, 2, 2, 1, 1, 121.0, NULL, least(current_date + 0.4, sysdate()), 'BALANCA-T1');
