-- Outside services: their settings, the endpoint of each operation and the
-- log of every request.

-- The company's tax id under the name the integration reads (CGC), kept
-- equal to CNPJ.
ALTER TABLE vanto_fis.empresa ADD COLUMN IF NOT EXISTS cgc varchar(18) GENERATED ALWAYS AS (cnpj) STORED;

CREATE TABLE IF NOT EXISTS vanto_mat.integracao_api (
  id_integracao_api  numeric(10)   PRIMARY KEY,
  nome               varchar(60)   NOT NULL,
  usuario            varchar(120),
  senha              varchar(120),
  url                varchar(400)
);

CREATE TABLE IF NOT EXISTS vanto_mat.integracao_recurso (
  id_integracao_recurso numeric(10) PRIMARY KEY,
  id_integracao_api     numeric(10) NOT NULL REFERENCES vanto_mat.integracao_api (id_integracao_api),
  nome_recurso          varchar(100) NOT NULL,
  stored_procedure      varchar(400)
);
CREATE INDEX IF NOT EXISTS integracao_recurso_api_nome
  ON vanto_mat.integracao_recurso (id_integracao_api, nome_recurso);

CREATE SEQUENCE IF NOT EXISTS vanto_mat.seq_integracao_log;

CREATE TABLE IF NOT EXISTS vanto_mat.integracao_log (
  id_integracao_log     numeric(12)   PRIMARY KEY DEFAULT nextval('vanto_mat.seq_integracao_log'),
  id_integracao_recurso numeric(10),
  data_hora             oracle.date,
  identificador         varchar(400),
  chave                 numeric(10),
  situacao              varchar(40),
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  usuario               varchar(60)   DEFAULT session_user,
  data_gravacao         oracle.date   DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS integracao_log_recurso ON vanto_mat.integracao_log (id_integracao_recurso, data_hora);

CREATE SCHEMA IF NOT EXISTS vanto_mat_pkg_integracao_log;

-- One log row. datahora comes as the workstation's "dd/mm/yyyy  hh:mm:ss";
-- text that is not a date leaves data_hora empty rather than losing the row.
CREATE OR REPLACE FUNCTION vanto_mat_pkg_integracao_log.inserir_log_ecotrace(
  p_id_integracao_recurso numeric,
  p_datahora              varchar,
  p_identificador         varchar,
  p_chave                 numeric,
  p_situacao              varchar,
  p_json_envio            text,
  p_json_retorno          text,
  p_mensagem_retorno      text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_data oracle.date;
BEGIN
  BEGIN
    v_data := pg_catalog.to_timestamp(p_datahora, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0);
  EXCEPTION WHEN others THEN
    v_data := NULL;
  END;
  INSERT INTO vanto_mat.integracao_log
    (id_integracao_recurso, data_hora, identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno)
  VALUES
    (p_id_integracao_recurso, v_data, p_identificador, p_chave, p_situacao, p_json_envio, p_json_retorno,
     p_mensagem_retorno);
END $$;
