-- What the demo slaughter day needs to confirm animals at control point 1
-- end to end: the owners' and properties' tax ids and the producer
-- invoices that the slaughter correlation sends. The correlation endpoint
-- of the demo is left unregistered (db/demo/200_integracao.sql), so each
-- confirmation only logs it.
UPDATE vanto_ven.entidade SET cpf_cnpj = '12.345.678/0001-95', rg_inscricao = '283.456.789'
 WHERE id_entidade = 4001 AND cpf_cnpj IS NULL;
UPDATE vanto_ven.entidade SET cpf_cnpj = '123.456.789-09', rg_inscricao = 'ISENTO'
 WHERE id_entidade = 4003 AND cpf_cnpj IS NULL;
UPDATE vanto_pec.propriedade_rural SET cnpj_propriedade = '98.765.432/0001-10', inscricao_produtor = '28.123.456-7'
 WHERE id_propriedade_rural = 4001 AND cnpj_propriedade IS NULL;

INSERT INTO vanto_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, serie) VALUES
  (4001, 4001, '1234', '1'), (4002, 4001, '1235', '1'), (4003, 4002, '887', NULL)
ON CONFLICT DO NOTHING;

-- The identification label of control point 1 (ZPL, one template for every
-- resolution): badge, sequence, ear tag and the barcode of the badge's
-- sequence and the slaughter date. And a fixed-width hide label.
INSERT INTO vanto_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
SELECT 4201, 'Etiqueta identificação pistagem', 1, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO, R.SEXO, R.RESULTADO_CLASSIFICACAO,\n'
 '       SUBSTR(R.CRACHA, 1, 4) || TO_CHAR(R.DATA_ABATE, ''DDMMYYYY'') CODIGO_BARRAS\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 ' WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE',
 t.zpl, t.zpl, t.zpl
  FROM (SELECT E'^XA^CI28\r\n^FO30,20^A0N,40,40^FDSeq <<SEQUENCIA_ABATE>> - <<RESULTADO_CLASSIFICACAO>>^FS\r\n'
               '^FO30,70^A0N,28,28^FDBrinco <<NUMERO_BRINCO>> <<SEXO>>^FS\r\n'
               '^FO30,110^BY2^BCN,80,Y,N,N^FD<<CODIGO_BARRAS>>^FS\r\n^XZ' zpl) t
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql)
VALUES (4202, 'Etiqueta couro pistagem', 0, 1,
E'SELECT R.SEQUENCIA_ABATE, SUBSTR(R.CRACHA, 1, 4) || TO_CHAR(R.DATA_ABATE, ''DDMMYYYY'') CODIGO_BARRAS\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 ' WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)
VALUES (4201, 4202, 1, 'Linha única') ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, conteudo, formato, tamanho)
VALUES (4201, 4201, 1, 'V', 'COURO SEQ ', NULL, 10),
       (4202, 4201, 2, 'C', 'SEQUENCIA_ABATE', 'FM00000', 6),
       (4203, 4201, 3, 'C', 'CODIGO_BARRAS', NULL, 12)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.parametros SET id_layout_etq_identifica_abate = 4201, id_layout_etiqueta_couro = 4202
 WHERE codigo_empresa = 1 AND id_layout_etq_identifica_abate IS NULL;
