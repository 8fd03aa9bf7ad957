-- What the production synthesis (R15) reads beside the report tables: the
-- sales order of a production order's item (its habilitation and the
-- country it goes to), countries, the products' conservation types, an
-- emergency slaughter lot and the received material a species is.
CREATE TABLE IF NOT EXISTS vanto_fis.pais (
  codigo_pais            numeric(5)   PRIMARY KEY,
  descricao              varchar(60)  NOT NULL
);
CREATE TABLE IF NOT EXISTS vanto_ven.ordem_venda (
  id_ordem_venda         numeric(10)  PRIMARY KEY
);
ALTER TABLE vanto_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(4),
  ADD COLUMN IF NOT EXISTS id_destino_abate numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_pais numeric(5);
CREATE TABLE IF NOT EXISTS vanto_ven.tipo_conservacao (
  id_tipo_conservacao    numeric(10)  PRIMARY KEY,
  descricao              varchar(60)  NOT NULL
);
ALTER TABLE vanto_ven.produto ADD COLUMN IF NOT EXISTS id_tipo_conservacao numeric(10);
ALTER TABLE vanto_pec.lote_abate ADD COLUMN IF NOT EXISTS emergencia numeric(1) DEFAULT 0;
ALTER TABLE vanto_pec.especie_gado ADD COLUMN IF NOT EXISTS codigo_material_recebimento numeric(10);
CREATE INDEX IF NOT EXISTS lote_entrada_tabela_pcp ON vanto_pcp.lote_entrada (id_tabela_pcp);
