-- Session services of the suite: configuration, companies, the current
-- company, user rights and the temporary key lists.

CREATE TABLE IF NOT EXISTS vanto_fis.empresa (
  codigo_empresa   numeric(4)    PRIMARY KEY,
  razao_social     varchar(100)  NOT NULL,
  nome_fantasia    varchar(60),
  cnpj             varchar(18),
  logotipo         bytea
);

-- One row: the suite's settings, read by column name.
CREATE TABLE IF NOT EXISTS vanto.config_vanto (
  id_config        numeric(2)    PRIMARY KEY DEFAULT 1 CHECK (id_config = 1),
  nome_sistema     varchar(60),
  versao_banco     varchar(20),
  diretorio_relatorios varchar(200)
);

-- Rights on list screens, per database user; no row grants everything.
CREATE TABLE IF NOT EXISTS vanto.direito_usuario (
  usuario          varchar(60)   PRIMARY KEY,
  no_insert        numeric(1),
  no_update        numeric(1),
  no_delete        numeric(1)
);

-- Temporary key lists. The rows belong to the server process that wrote
-- them; the view shows a session only its own, so VANTO.CLAUSULA_IN keeps
-- its name and behaves as private to the database session. The session
-- set-up clears what a former process of the same id left behind.
CREATE TABLE IF NOT EXISTS vanto.clausula_in_sessao (
  pid       integer        NOT NULL DEFAULT pg_backend_pid(),
  chave     numeric(10)    NOT NULL,
  numero    numeric,
  data      oracle.date,
  caracter  varchar(4000)
);
CREATE INDEX IF NOT EXISTS clausula_in_sessao_pid_chave ON vanto.clausula_in_sessao (pid, chave);

CREATE OR REPLACE VIEW vanto.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM vanto.clausula_in_sessao
   WHERE pid = pg_backend_pid();

CREATE OR REPLACE FUNCTION vanto.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  -- sysdate() follows orafce's own zone: make it the session's.
  PERFORM set_config('orafce.timezone', current_setting('TimeZone'), false);
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  -- numbers a statement turns into text: decimal comma, thousands point
  PERFORM set_config('vanto.nls_numeric_characters', ',.', false);
  DELETE FROM vanto.clausula_in_sessao
   WHERE pid = pg_backend_pid()
      OR pid NOT IN (SELECT a.pid FROM pg_stat_activity a WHERE a.pid IS NOT NULL);
END $$;

-- The session's decimal and group characters (Brazilian unless the session
-- says otherwise). The server's own locale (lc_numeric) is never read: a
-- server with only the C locales prints "5,40" as one with pt_BR does.
CREATE OR REPLACE FUNCTION vanto.caracteres_numericos() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN length(s) = 2 THEN s ELSE ',.' END
    FROM coalesce(current_setting('vanto.nls_numeric_characters', true), '') AS s
$$;

CREATE OR REPLACE FUNCTION vanto_pkg_vanto.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('vanto.empresa', coalesce(p_empresa::text, ''), false);
END $$;

CREATE OR REPLACE FUNCTION vanto_pkg_vanto.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('vanto.empresa', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION vanto_pkg_vanto.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT d.no_insert FROM vanto.direito_usuario d WHERE upper(d.usuario) = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION vanto_pkg_vanto.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT d.no_update FROM vanto.direito_usuario d WHERE upper(d.usuario) = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION vanto_pkg_vanto.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT d.no_delete FROM vanto.direito_usuario d WHERE upper(d.usuario) = upper(session_user)
$$;

-- General-purpose sequences the suite's screens draw numbers from.
CREATE SEQUENCE IF NOT EXISTS vanto.seq_geral;
