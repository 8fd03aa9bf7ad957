-- Deboned pieces traced to their producers: the producer invoice a transit
-- document (GTA) travelled with, the producer and rural property an invoice
-- names, the entities' own codes and the types an entity is registered
-- under (type 5: cattle producer).
ALTER TABLE vanto_pec.gta
  ADD COLUMN IF NOT EXISTS id_nota_fiscal_produtor numeric(10);
CREATE INDEX IF NOT EXISTS gta_nota_fiscal_produtor ON vanto_pec.gta (id_nota_fiscal_produtor);

ALTER TABLE vanto_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10);

ALTER TABLE vanto_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric(10);
CREATE INDEX IF NOT EXISTS entidade_codigo ON vanto_ven.entidade (codigo_entidade);

CREATE TABLE IF NOT EXISTS vanto_ven.entidade_tipo_entidade (
  id_entidade          numeric(10) NOT NULL,
  codigo_tipo_entidade numeric(4)  NOT NULL,
  PRIMARY KEY (id_entidade, codigo_tipo_entidade)
);
