-- Code lists that the command sheets and code cards print and the capture
-- stations read: disqualification reasons, age bands, breeds, species,
-- typifications, carcass qualities and carcass typifications.
-- Other features add their own columns with ADD COLUMN IF NOT EXISTS.
CREATE TABLE IF NOT EXISTS vanto_pec.motivo_desclassificacao (
  sigla            varchar(20)  PRIMARY KEY,
  descricao        varchar(100),
  ativo            numeric(1)
);
ALTER TABLE vanto_pec.motivo_desclassificacao
  ADD COLUMN IF NOT EXISTS codigo varchar(20),
  ADD COLUMN IF NOT EXISTS visibilidade varchar(1),
  ADD COLUMN IF NOT EXISTS visib_calha numeric(1),
  ADD COLUMN IF NOT EXISTS visib_curral numeric(1),
  ADD COLUMN IF NOT EXISTS visib_cronologia numeric(1),
  ADD COLUMN IF NOT EXISTS visib_dif numeric(1),
  ADD COLUMN IF NOT EXISTS visib_classfinal numeric(1),
  ADD COLUMN IF NOT EXISTS visib_camara numeric(1),
  ADD COLUMN IF NOT EXISTS visib_ph numeric(1);

CREATE TABLE IF NOT EXISTS vanto_pec.idade (
  id_idade         numeric(10)  PRIMARY KEY,
  codigo_idade     numeric(4)   NOT NULL,
  descricao        varchar(60)
);
ALTER TABLE vanto_pec.idade
  ADD COLUMN IF NOT EXISTS meses_inicio numeric(4),
  ADD COLUMN IF NOT EXISTS meses_fim numeric(4);

CREATE TABLE IF NOT EXISTS vanto_pec.raca (
  id_raca          numeric(10)  PRIMARY KEY,
  codigo_raca      numeric(4)   NOT NULL,
  descricao        varchar(60)
);

CREATE TABLE IF NOT EXISTS vanto_pec.especie_gado (
  id_especie_gado  numeric(10)  PRIMARY KEY,
  descricao        varchar(60)
);

CREATE TABLE IF NOT EXISTS vanto_pec.tipificacao_gado (
  id_tipificacao_gado numeric(10) PRIMARY KEY,
  descricao        varchar(60)
);
ALTER TABLE vanto_pec.tipificacao_gado
  ADD COLUMN IF NOT EXISTS graxaria numeric(1),
  ADD COLUMN IF NOT EXISTS condenacao numeric(1),
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar(20);

CREATE TABLE IF NOT EXISTS vanto_pec.qualidade_carcaca (
  id_qualidade_carcaca numeric(10) PRIMARY KEY,
  descricao        varchar(60)
);

CREATE TABLE IF NOT EXISTS vanto_pec.tipificacao_carcaca (
  id_tipificacao_carcaca numeric(10) PRIMARY KEY,
  descricao        varchar(60)
);
