-- The demo's workstations: a control-point-1 station with a barcode reader
-- on COM1 and an RFID reader on COM2 (CR-terminated packets), and a
-- classification station with a reader on COM3 and two label printers.
INSERT INTO vanto_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
   bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
   ativa_leitor_2, porta_leitor_2, tipo_leitor_2, string_fim_leitor_2, bits_segundos_leitor_2, bits_dados_leitor_2,
   bits_parada_leitor_2, paridade_leitor_2, controle_fluxo_leitor_2, utiliza_estabilizacao_balanca,
   utiliza_estabilizacao_balancao, terminal_sem_porta_serial, resolucao_impressora_zebra)
VALUES
  (1, 1, 'PISTAGEM01', 'COM1', 'S', NULL, chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM',
   1, 'COM2', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 1, 1, 0, '1')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, porta_leitor, tipo_leitor, string_fim_leitor,
   bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
   utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao, terminal_sem_porta_serial, terminal_dif,
   resolucao_impressora_zebra, qtde_impressoras_estacao, porta_impressora_1, porta_impressora_2)
VALUES
  (2, 1, 'CLASSIF01', 'COM3', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 1, 1, 0, 1, '1', 2, 'LPT1', 'LPT2')
ON CONFLICT DO NOTHING;
SELECT setval('vanto_pcp.sq_parametro_balanca', greatest(2, (SELECT max(id_parametro_balanca) FROM vanto_pcp.parametro_balanca))::bigint);
