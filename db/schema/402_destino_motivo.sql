-- Which reasons disqualify for which origin or destination, the special
-- ear-tag values of an origin, genera of cattle and the age bands they
-- admit, slaughter lines of the breeds, and the code-list columns the
-- capture stations read.
SET client_min_messages = warning;

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_destino_abate_motivo;
CREATE TABLE IF NOT EXISTS vanto_pec.destino_abate_motivo (
  id_destino_abate_motivo numeric(10) PRIMARY KEY DEFAULT nextval('vanto_pec.sq_destino_abate_motivo'),
  id_destino_abate       numeric(10)  NOT NULL REFERENCES vanto_pec.destino_abate,
  motivo_desclassificacao varchar(20) NOT NULL,
  desclassifica          numeric(1)   DEFAULT 0,
  desclassificacao_lote  numeric(1)   DEFAULT 0,
  resultado_classificacao varchar(2)
);
CREATE INDEX IF NOT EXISTS destino_abate_motivo_destino
  ON vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao);

-- How an origin spells the special ear-tag values: SIGLA 'NR' (not traced),
-- 'SB' (no ear tag) or 'SB-EX' (no ear tag, still exportable).
CREATE TABLE IF NOT EXISTS vanto_pec.sigla_ident_pistagem (
  id_destino_abate       numeric(10)  NOT NULL REFERENCES vanto_pec.destino_abate,
  sigla                  varchar(10)  NOT NULL,
  identificacao_sigla    varchar(20)  NOT NULL,
  PRIMARY KEY (id_destino_abate, sigla)
);
CREATE OR REPLACE VIEW vanto_pec.v_sigla_ident_pistagem AS
  SELECT s.id_destino_abate AS id_destino_procedencia, s.sigla, s.identificacao_sigla
    FROM vanto_pec.sigla_ident_pistagem s;

ALTER TABLE vanto_pec.motivo_desclassificacao
  ADD COLUMN IF NOT EXISTS interno numeric(1),
  ADD COLUMN IF NOT EXISTS sigla_etiqueta varchar(20);

CREATE TABLE IF NOT EXISTS vanto_pec.linha_abate (
  id_linha_abate         numeric(10)  PRIMARY KEY,
  descricao              varchar(60),
  padrao                 numeric(1)   DEFAULT 0
);
ALTER TABLE vanto_pec.raca ADD COLUMN IF NOT EXISTS id_linha_abate numeric(10);

-- Genera group the species (ESPECIE_GADO, the "gênero" shown on screen);
-- a genus without GENERO_IDADE rows admits every age band.
CREATE TABLE IF NOT EXISTS vanto_pec.genero (
  id_genero              numeric(10)  PRIMARY KEY,
  descricao              varchar(60)
);
CREATE TABLE IF NOT EXISTS vanto_pec.genero_idade (
  id_genero              numeric(10)  NOT NULL REFERENCES vanto_pec.genero,
  id_idade               numeric(10)  NOT NULL,
  PRIMARY KEY (id_genero, id_idade)
);
ALTER TABLE vanto_pec.especie_gado
  ADD COLUMN IF NOT EXISTS id_genero numeric(10),
  ADD COLUMN IF NOT EXISTS sexo varchar(1),
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

ALTER TABLE vanto_pec.tipificacao_carcaca ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

-- Weighing classes per company and genus.
CREATE TABLE IF NOT EXISTS vanto_pec.classificacao_pesagem (
  id_classificacao_pesagem numeric(10) PRIMARY KEY,
  codigo_empresa         numeric(4)   NOT NULL,
  id_especie_gado        numeric(10)  NOT NULL,
  descricao              varchar(60)
);
