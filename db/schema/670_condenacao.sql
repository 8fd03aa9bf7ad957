-- Condemnation movements of production: the reason of each, the line and
-- order item it was condemned from, and its kilograms (the pieces and the
-- order are in the movement table the traced-stock reports read).
SET client_min_messages = warning;

CREATE TABLE IF NOT EXISTS vanto_pcp.motivo_condenacao (
  id_motivo_condenacao   numeric(10)  PRIMARY KEY,
  descricao              varchar(100) NOT NULL,
  ativo                  numeric(1)   DEFAULT 1
);

CREATE TABLE IF NOT EXISTS vanto_pcp.movimento_condenacao (
  id_movimento_condenacao numeric(12) PRIMARY KEY,
  id_tabela_pcp          numeric(10),
  sequencial_produto     numeric(10),
  quantidade             numeric(9)
);
ALTER TABLE vanto_pcp.movimento_condenacao
  ADD COLUMN IF NOT EXISTS id_linha_producao numeric(10),
  ADD COLUMN IF NOT EXISTS id_item_tabela_pcp numeric(12),
  ADD COLUMN IF NOT EXISTS id_motivo_condenacao numeric(10),
  ADD COLUMN IF NOT EXISTS peso numeric(12,3);
CREATE INDEX IF NOT EXISTS movimento_condenacao_tabela_pcp ON vanto_pcp.movimento_condenacao (id_tabela_pcp);

-- The day of a movement and its company (the offal maps list a line's
-- condemnations of a day), and the label registration of a product
-- ("DIPOA/SIF").
ALTER TABLE vanto_pcp.movimento_condenacao
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(4),
  ADD COLUMN IF NOT EXISTS data_movimento oracle.date;
CREATE INDEX IF NOT EXISTS movimento_condenacao_linha_dia
  ON vanto_pcp.movimento_condenacao (id_linha_producao, data_movimento);
ALTER TABLE vanto_ven.produto ADD COLUMN IF NOT EXISTS registro_rotulo varchar(20);
