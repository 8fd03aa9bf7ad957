-- The record maintenance's reprint label and the quality occurrences of the
-- demo day's records (after the final classification's demo, whose
-- occurrence list they use).

-- The classification label the maintenance reprints: one label per half
-- carcass (BANDA) and piece (ORIGEM) of the record, so that the reprint
-- dialog's pieces and bands choose among them; the company's label unless
-- it has one already. The graphics package of the carcass label goes with
-- it.
INSERT INTO vanto_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
VALUES (3, 'Etiqueta de classificação (ZPL)', 1, 1,
E'SELECT R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, P.ORIGEM, P.PECA, B.BANDA\n'
 '  FROM VANTO_PEC.REGISTRO_ABATE R\n'
 ' CROSS JOIN (SELECT ''A'' BANDA UNION ALL SELECT ''B'') B\n'
 ' CROSS JOIN (SELECT 1 ORIGEM, ''Traseiro'' PECA UNION ALL SELECT 2, ''Ponta De Agulha''\n'
 '             UNION ALL SELECT 3, ''Dianteiro'') P\n'
 ' WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n'
 '   AND R.DATA_ABATE = :DATA_ABATE\n'
 '   AND R.CODIGO_EMPRESA = :EMPRESA\n'
 '   AND :BANDA = ''AB''\n'
 ' ORDER BY B.BANDA, P.ORIGEM',
E'^XA^CI28\r\n^FO20,15^XGR:LOGO.GRF,1,1^FS\r\n^FO20,110^A0N,30,30^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO20,150^A0N,24,24^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO20,185^A0N,24,24^FDBrinco: <<NUMERO_BRINCO>>^FS\r\n^XZ',
E'^XA^CI28\r\n^FO30,22^XGR:LOGO.GRF,2,2^FS\r\n^FO30,165^A0N,45,45^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO30,225^A0N,36,36^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO30,278^A0N,36,36^FDBrinco: <<NUMERO_BRINCO>>^FS\r\n^XZ',
E'^XA^CI28\r\n^FO60,45^XGR:LOGO.GRF,4,4^FS\r\n^FO60,330^A0N,90,90^FD<<PECA>> - Banda <<BANDA>>^FS\r\n'
 '^FO60,450^A0N,72,72^FDAbate: <<DATA_ABATE>>  Seq.: <<SEQUENCIA_ABATE>>^FS\r\n'
 '^FO60,555^A0N,72,72^FDBrinco: <<NUMERO_BRINCO>>^FS\r\n^XZ')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_ven.layout_exp_grf (id_layout_exp, id_pacote_grf)
SELECT 3, 1 WHERE EXISTS (SELECT 1 FROM vanto_pcp.pacote_grf WHERE id_pacote_grf = 1)
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.parametros SET layout_etiqueta_classificacao = 3, quantidade_etiquetas = 1
 WHERE codigo_empresa = 1 AND layout_etiqueta_classificacao IS NULL;

-- Quality occurrences of the final classification's list on two records
-- of lot 101.
DELETE FROM vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate_ocorrencia IN (4001, 4002);
INSERT INTO vanto_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate,
                                                 id_ocorrencia_qualidade, banda)
SELECT x.id, x.registro, x.ocorrencia, x.banda
  FROM (VALUES (4001, 4101, 5401, 'A'), (4002, 4102, 5402, 'AB')) AS x (id, registro, ocorrencia, banda)
 WHERE EXISTS (SELECT 1 FROM vanto_pec.ocorrencia_qualidade o WHERE o.id_ocorrencia_qualidade = x.ocorrencia)
   AND EXISTS (SELECT 1 FROM vanto_pec.registro_abate r WHERE r.id_registro_abate = x.registro);
