-- Slaughter lots and what the lot pickers read of them: the purchase
-- orders of cattle, their reception items allocated to the lots' corrals,
-- the owners and rural properties, and the slaughter destinations. The
-- capture stations add their own columns to these tables.
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_lote_abate;

CREATE TABLE IF NOT EXISTS vanto_ven.entidade (
  id_entidade            numeric(10)  PRIMARY KEY,
  nome                   varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS vanto_pec.propriedade_rural (
  id_propriedade_rural   numeric(10)  PRIMARY KEY,
  descricao              varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS vanto_pec.destino_abate (
  id_destino_abate       numeric(10)  PRIMARY KEY,
  sigla                  varchar(10)  NOT NULL,
  descricao              varchar(60)
);

CREATE TABLE IF NOT EXISTS vanto_pec.ordem_compra_gado (
  id_ordem_compra_gado     numeric(10) PRIMARY KEY,
  codigo_empresa           numeric(4)  NOT NULL REFERENCES vanto_fis.empresa,
  data_abate               oracle.date NOT NULL,
  id_entidade_proprietario numeric(10) REFERENCES vanto_ven.entidade,
  id_entidade_acessor      numeric(10) REFERENCES vanto_ven.entidade,
  id_propriedade_rural     numeric(10) REFERENCES vanto_pec.propriedade_rural
);
CREATE INDEX IF NOT EXISTS ordem_compra_gado_data ON vanto_pec.ordem_compra_gado (data_abate, codigo_empresa);

CREATE TABLE IF NOT EXISTS vanto_pec.lote_abate (
  id_lote_abate          numeric(10)  PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado,
  sequencia              numeric(4)   NOT NULL DEFAULT 0,
  numero_lote            numeric(6)   NOT NULL DEFAULT 0,
  data                   oracle.date,
  rastreado              numeric(1)   NOT NULL DEFAULT 0,
  id_destino_abate       numeric(10)  REFERENCES vanto_pec.destino_abate,
  -- a lot of its own owner or property, when it differs from its order's
  id_entidade_proprietario numeric(10) REFERENCES vanto_ven.entidade,
  id_propriedade_rural   numeric(10)  REFERENCES vanto_pec.propriedade_rural
);
CREATE INDEX IF NOT EXISTS lote_abate_ordem ON vanto_pec.lote_abate (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS vanto_pec.recebimento_gado (
  id_recebimento_gado    numeric(10)  PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado
);

CREATE TABLE IF NOT EXISTS vanto_pec.item_recebimento_gado (
  id_item_recebimento_gado numeric(10) PRIMARY KEY,
  id_recebimento_gado    numeric(10)  NOT NULL REFERENCES vanto_pec.recebimento_gado,
  quantidade             numeric(5)   NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS vanto_pec.lote_abate_curral (
  id_lote_abate_curral   numeric(10)  PRIMARY KEY,
  id_lote_abate          numeric(10)  NOT NULL REFERENCES vanto_pec.lote_abate,
  id_item_recebimento_gado numeric(10) NOT NULL REFERENCES vanto_pec.item_recebimento_gado,
  curral                 varchar(10)  NOT NULL,
  quantidade             numeric(5)   NOT NULL DEFAULT 0,
  rastreado              numeric(1)   NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS lote_abate_curral_lote ON vanto_pec.lote_abate_curral (id_lote_abate);

-- Display texts of a lot.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.currais(p_lote numeric, p_ordem numeric DEFAULT 1,
                                                            p_zero numeric DEFAULT 0, p_lista numeric DEFAULT 0)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.curral, ', ' ORDER BY CASE WHEN p_ordem = 2 THEN c.id_lote_abate_curral END, c.curral)
    FROM (SELECT DISTINCT ON (curral) curral, id_lote_abate_curral
            FROM vanto_pec.lote_abate_curral WHERE id_lote_abate = p_lote
           ORDER BY curral, id_lote_abate_curral) c
$$;

CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.nome_pecuarista(p_ordem numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT e.nome FROM vanto_pec.ordem_compra_gado o JOIN vanto_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
   WHERE o.id_ordem_compra_gado = p_ordem
$$;

-- The owner and the rural property of a lot: its own when it has one, else
-- its order's.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.nome_pecuarista_lote(p_lote numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT e.nome FROM vanto_pec.lote_abate l
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_ven.entidade e ON e.id_entidade = coalesce(l.id_entidade_proprietario, o.id_entidade_proprietario)
   WHERE l.id_lote_abate = p_lote
$$;

CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.propriedade_rural(p_ordem numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT p.descricao FROM vanto_pec.ordem_compra_gado o
    JOIN vanto_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
   WHERE o.id_ordem_compra_gado = p_ordem
$$;

CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.propriedade_rural_lote(p_lote numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT p.descricao FROM vanto_pec.lote_abate l
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.propriedade_rural p ON p.id_propriedade_rural = coalesce(l.id_propriedade_rural, o.id_propriedade_rural)
   WHERE l.id_lote_abate = p_lote
$$;
