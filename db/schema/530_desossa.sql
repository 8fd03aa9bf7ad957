-- Deboning costs (schema vanto_cst): the deboning runs of a day per unit,
-- the raw material that went in and the products that came out of each
-- production order, and the price of each run's finished products; the
-- product groups of production planning and the raw materials each group
-- is made from. The deboning-result viewer reads them, with the products,
-- production orders, their weighing orders and deboning weighings of
-- 510_relatorios_tabelas.sql; it writes only DESOSSA_PRECO.PRECO.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_cst;

-- Product groups: CODIGO_GRUPO n.0 is a group, n.1, n.2 ... its subgroups
-- (the whole part of a subgroup's code is its group's code).
CREATE TABLE IF NOT EXISTS vanto_pcp.grupo (
  id_grupo               numeric(10)  PRIMARY KEY,
  codigo_grupo           numeric(6,1) NOT NULL UNIQUE,
  descricao              varchar(60)  NOT NULL
);
-- The raw materials (products) a group is deboned from.
CREATE TABLE IF NOT EXISTS vanto_pcp.grupo_materia_prima (
  id_grupo               numeric(10)  NOT NULL REFERENCES vanto_pcp.grupo,
  sequencial_produto     numeric(10)  NOT NULL,
  PRIMARY KEY (id_grupo, sequencial_produto)
);

-- A product's group and its standard deboning yield (%).
ALTER TABLE vanto_ven.produto
  ADD COLUMN IF NOT EXISTS id_grupo numeric(10),
  ADD COLUMN IF NOT EXISTS rendimento_padrao numeric(7,4);

-- A deboning run of a unit on a day, with its general costs (labour,
-- packaging, energy) in currency.
CREATE TABLE IF NOT EXISTS vanto_cst.desossa (
  id_desossa             numeric(10)  PRIMARY KEY,
  data                   oracle.date  NOT NULL,
  id_unidade             numeric(4)   NOT NULL,
  custo_geral            numeric(14,2) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS desossa_data ON vanto_cst.desossa (data, id_unidade);

-- The price per kg of a finished product in a run (raw material bought
-- in, or a product sold).
CREATE TABLE IF NOT EXISTS vanto_cst.desossa_preco (
  id_desossa_preco       numeric(12)  PRIMARY KEY,
  id_desossa             numeric(10)  NOT NULL REFERENCES vanto_cst.desossa,
  id_produto_acabado     numeric(10)  NOT NULL,
  preco                  numeric(14,4),
  UNIQUE (id_desossa, id_produto_acabado)
);

-- The raw material of a run, per production order (ID_ORDEM_PRODUCAO is
-- the order's VANTO_PCP.TABELA_PCP row).
CREATE TABLE IF NOT EXISTS vanto_cst.desossa_materia_prima (
  id_desossa_materia_prima numeric(12) PRIMARY KEY,
  id_desossa             numeric(10)  NOT NULL REFERENCES vanto_cst.desossa,
  id_produto_acabado     numeric(10)  NOT NULL,
  id_ordem_producao      numeric(10)  NOT NULL,
  quantidade             numeric(10)  NOT NULL DEFAULT 0,
  peso                   numeric(14,3) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS desossa_materia_prima_desossa ON vanto_cst.desossa_materia_prima (id_desossa);

-- The products a run made, per production order.
CREATE TABLE IF NOT EXISTS vanto_cst.desossa_produto (
  id_desossa_produto     numeric(12)  PRIMARY KEY,
  id_desossa             numeric(10)  NOT NULL REFERENCES vanto_cst.desossa,
  id_produto             numeric(10)  NOT NULL,
  id_ordem_producao      numeric(10)  NOT NULL,
  caixas                 numeric(10)  NOT NULL DEFAULT 0,
  pecas                  numeric(10)  NOT NULL DEFAULT 0,
  peso                   numeric(14,3) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS desossa_produto_desossa ON vanto_cst.desossa_produto (id_desossa);

-- The viewer finds an order's weighing orders by the order.
CREATE INDEX IF NOT EXISTS ordem_producao_tabela_pcp ON vanto_pcp.ordem_producao (id_tabela_pcp);
