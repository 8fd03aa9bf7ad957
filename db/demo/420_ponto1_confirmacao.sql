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
