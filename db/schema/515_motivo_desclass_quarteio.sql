-- Products released at quartering for a disqualification reason (after
-- the product catalogue is defined).
SET client_min_messages = warning;

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_motivo_desclass_quarteio;
CREATE TABLE IF NOT EXISTS vanto_pec.motivo_desclass_quarteio (
  id_motivo_desclass_quarteio   numeric(10)  PRIMARY KEY,
  sigla_motivo_desclassificacao varchar(20)  NOT NULL,
  sequencial_produto            numeric(10)  NOT NULL REFERENCES vanto_ven.produto
);
CREATE UNIQUE INDEX IF NOT EXISTS motivo_desclass_quarteio_uk
  ON vanto_pec.motivo_desclass_quarteio (sigla_motivo_desclassificacao, sequencial_produto);
