-- Animal documents: the transit documents (GTA) of a reception and the
-- animals' identification documents (D.I.A.) on them, the disqualifications
-- already recorded on both before slaughter, and the corral readings.
SET client_min_messages = warning;

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_gta;
CREATE TABLE IF NOT EXISTS vanto_pec.gta (
  id_gta                 numeric(10)  PRIMARY KEY,
  numero_gta             varchar(30),
  id_recebimento_gado    numeric(10)  REFERENCES vanto_pec.recebimento_gado,
  -- set when the company links transit documents to lots directly
  id_lote_abate          numeric(10)  REFERENCES vanto_pec.lote_abate,
  desclassificado        numeric(1)   DEFAULT 0,
  qtd_macho              numeric(5),
  qtd_femea              numeric(5),
  faixa1_m numeric(5), faixa1_f numeric(5),
  faixa2_m numeric(5), faixa2_f numeric(5),
  faixa3_m numeric(5), faixa3_f numeric(5),
  faixa4_m numeric(5), faixa4_f numeric(5),
  faixa5_m numeric(5), faixa5_f numeric(5)
);
CREATE INDEX IF NOT EXISTS gta_recebimento ON vanto_pec.gta (id_recebimento_gado);
CREATE INDEX IF NOT EXISTS gta_lote ON vanto_pec.gta (id_lote_abate);

-- NUMERO_DIA is 14, 15 or 16 characters; its national six-digit number
-- sits at position 8 (14 characters) or 10 (16 characters).
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_dia;
CREATE TABLE IF NOT EXISTS vanto_pec.dia (
  id_dia                 numeric(12)  PRIMARY KEY,
  id_gta                 numeric(10)  REFERENCES vanto_pec.gta,
  numero_dia             varchar(20)  NOT NULL,
  sexo                   varchar(1),
  idade_meses            numeric(4),
  data_nascimento        oracle.date,
  id_raca                numeric(10),
  desclassificado        numeric(1)   DEFAULT 0
);
CREATE INDEX IF NOT EXISTS dia_gta ON vanto_pec.dia (id_gta);
CREATE INDEX IF NOT EXISTS dia_numero ON vanto_pec.dia (numero_dia);

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_historico_anomalia_gta;
CREATE TABLE IF NOT EXISTS vanto_pec.historico_anomalia_gta (
  id_historico_anomalia_gta numeric(12) PRIMARY KEY,
  id_gta                 numeric(10)  NOT NULL REFERENCES vanto_pec.gta,
  motivo_desclassificacao varchar(20) NOT NULL,
  resultado_classificacao varchar(2)
);
CREATE INDEX IF NOT EXISTS historico_anomalia_gta_gta ON vanto_pec.historico_anomalia_gta (id_gta);

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_historico_anomalia_dia;
CREATE TABLE IF NOT EXISTS vanto_pec.historico_anomalia_dia (
  id_historico_anomalia_dia numeric(12) PRIMARY KEY,
  id_dia                 numeric(12)  NOT NULL REFERENCES vanto_pec.dia,
  motivo_desclassificacao varchar(20) NOT NULL,
  resultado_classificacao varchar(2)
);
CREATE INDEX IF NOT EXISTS historico_anomalia_dia_dia ON vanto_pec.historico_anomalia_dia (id_dia);

-- Corral readings (one per animal read at the corral) and their findings.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_registro_curral;
CREATE TABLE IF NOT EXISTS vanto_pec.registro_curral (
  id_registro_curral     numeric(12)  PRIMARY KEY,
  id_lote_abate          numeric(10)  NOT NULL,
  id_dia                 numeric(12),
  numero_brinco          varchar(30),
  data_leitura           oracle.date,
  usuario_leitura        varchar(60),
  sexo                   varchar(1),
  id_idade               numeric(10),
  id_raca                numeric(10),
  idade_meses            numeric(4),
  resultado_classificacao varchar(2),
  sequencia              numeric(6)
);
CREATE INDEX IF NOT EXISTS registro_curral_lote ON vanto_pec.registro_curral (id_lote_abate);

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_historico_anomalia_curral;
CREATE TABLE IF NOT EXISTS vanto_pec.historico_anomalia_curral (
  id_historico_anomalia_curral numeric(12) PRIMARY KEY,
  id_registro_curral     numeric(12)  NOT NULL REFERENCES vanto_pec.registro_curral ON DELETE CASCADE,
  resultado_classificacao varchar(2),
  motivo_desclassificacao varchar(20)
);
