-- The demo plant's label layouts: the carcass label as a ZPL template
-- (203, 300 and 600 dpi), the same label as a fixed-width text layout for
-- the older printers, and the graphics package the template needs.
INSERT INTO vanto_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
VALUES (1, 'Etiqueta de carcaça (ZPL)', 1, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, P.ORIGEM, P.PECA,\n'
 '       CAST(:BANDA AS varchar(2)) BANDA, E.NOME_FANTASIA EMPRESA\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 '  JOIN VANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n'
 ' CROSS JOIN (SELECT 1 ORIGEM, ''Traseiro'' PECA UNION ALL SELECT 2, ''Ponta De Agulha''\n'
 '             UNION ALL SELECT 3, ''Dianteiro'') P\n'
 ' WHERE SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4)\n'
 '   AND R.DATA_ABATE = :DATA_ABATE\n'
 '   AND R.CODIGO_EMPRESA = :EMPRESA\n'
 ' ORDER BY P.ORIGEM',
E'^XA^CI28\r\n^FO20,15^XGR:LOGO.GRF,1,1^FS\r\n^FO200,20^A0N,26,26^FD<<EMPRESA>>^FS\r\n'
 '^FO20,110^A0N,30,30^FD<<PECA>> - Banda <<BANDA>>^FS\r\n^FO20,150^A0N,24,24^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO20,185^A0N,24,24^FDBrinco: <<NUMERO_BRINCO>>^FS\r\n^FO20,220^BY2^B3N,N,70,Y,N^FD<<CRACHA>>^FS\r\n^XZ',
E'^XA^CI28\r\n^FO30,22^XGR:LOGO.GRF,2,2^FS\r\n^FO300,30^A0N,39,39^FD<<EMPRESA>>^FS\r\n'
 '^FO30,165^A0N,45,45^FD<<PECA>> - Banda <<BANDA>>^FS\r\n^FO30,225^A0N,36,36^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO30,278^A0N,36,36^FDBrinco: <<NUMERO_BRINCO>>^FS\r\n^FO30,330^BY3^B3N,N,105,Y,N^FD<<CRACHA>>^FS\r\n^XZ',
E'^XA^CI28\r\n^FO60,45^XGR:LOGO.GRF,4,4^FS\r\n^FO600,60^A0N,78,78^FD<<EMPRESA>>^FS\r\n'
 '^FO60,330^A0N,90,90^FD<<PECA>> - Banda <<BANDA>>^FS\r\n^FO60,450^A0N,72,72^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO60,555^A0N,72,72^FDBrinco: <<NUMERO_BRINCO>>^FS\r\n^FO60,660^BY6^B3N,N,210,Y,N^FD<<CRACHA>>^FS\r\n^XZ')
ON CONFLICT DO NOTHING;

INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql)
VALUES (2, 'Etiqueta de carcaça (texto)', 0, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, P.ORIGEM, P.PECA,\n'
 '       CAST(:BANDA AS varchar(2)) BANDA\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 ' CROSS JOIN (SELECT 1 ORIGEM, ''Traseiro'' PECA UNION ALL SELECT 2, ''Ponta De Agulha''\n'
 '             UNION ALL SELECT 3, ''Dianteiro'') P\n'
 ' WHERE SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4)\n'
 '   AND R.DATA_ABATE = :DATA_ABATE\n'
 '   AND R.CODIGO_EMPRESA = :EMPRESA\n'
 ' ORDER BY P.ORIGEM')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao) VALUES
  (21, 2, 1, 'Peça e crachá'), (22, 2, 2, 'Abate'), (23, 2, 3, 'Brinco')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, conteudo, formato, tamanho, nome) VALUES
  (211, 21, 1, 'C', 'PECA', NULL, 17, 'Peça'),
  (212, 21, 2, 'V', 'BANDA ', NULL, 6, 'Rótulo banda'),
  (213, 21, 3, 'C', 'BANDA', NULL, 3, 'Banda'),
  (214, 21, 4, 'C', 'CRACHA', NULL, 13, 'Crachá'),
  (221, 22, 1, 'V', 'ABATE ', NULL, 6, 'Rótulo abate'),
  (222, 22, 2, 'C', 'DATA_ABATE', 'DD/MM/YYYY', 11, 'Data de abate'),
  (223, 22, 3, 'V', 'SEQ. ', NULL, 5, 'Rótulo sequência'),
  (224, 22, 4, 'C', 'SEQUENCIA_ABATE', '0000', 5, 'Sequência'),
  (231, 23, 1, 'V', 'BRINCO ', NULL, 7, 'Rótulo brinco'),
  (232, 23, 2, 'C', 'NUMERO_BRINCO', NULL, 20, 'Brinco')
ON CONFLICT DO NOTHING;

INSERT INTO vanto_pcp.pacote_grf (id_pacote_grf, descricao) VALUES
  (1, 'Logotipo Frigorífico Demo')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
  (1, 1, 'LOGO.GRF',
   E'~DGR:LOGO.GRF,00032,004,\r\nFFFFFFFF\r\n80000001\r\n8FF00FF1\r\n88100811\r\n8FF00FF1\r\n80000001\r\nFFFFFFFF\r\n00000000')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (1, 1)
ON CONFLICT DO NOTHING;
