-- Roles and schemas of the suite.
-- vanto_user carries the rights on the suite's schemas. Login roles are its
-- members without inheriting, so the session set-up's SET ROLE is what
-- grants the rights, as the suite expects.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vanto_user') THEN
    CREATE ROLE vanto_user NOLOGIN;
  END IF;
END $$;

CREATE SCHEMA IF NOT EXISTS vanto;
CREATE SCHEMA IF NOT EXISTS vanto_pec;
CREATE SCHEMA IF NOT EXISTS vanto_mat;
CREATE SCHEMA IF NOT EXISTS vanto_pcp;
CREATE SCHEMA IF NOT EXISTS vanto_ven;
CREATE SCHEMA IF NOT EXISTS vanto_fis;
CREATE SCHEMA IF NOT EXISTS vanto_fro;
CREATE SCHEMA IF NOT EXISTS vanto_fin;
CREATE SCHEMA IF NOT EXISTS vanto_rh;
-- packages: one schema per package
CREATE SCHEMA IF NOT EXISTS vanto_pkg_vanto;

-- Rights on the schemas' objects are granted by 999_grants.sql, after
-- every file has created its objects.

-- A later file that changes a column's type alters it only while it is
-- another type: once views read the column, altering it again is refused,
-- and every file must load again over an existing database. `tipo` is
-- written as format_type() prints it ('numeric(16,0)').
CREATE OR REPLACE PROCEDURE public.pistagem_altera_tipo(tabela regclass, coluna name, tipo text)
LANGUAGE plpgsql AS $$
BEGIN
  IF (SELECT format_type(atttypid, atttypmod) FROM pg_attribute
       WHERE attrelid = tabela AND attname = coluna AND NOT attisdropped) IS DISTINCT FROM tipo THEN
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I TYPE %s', tabela, coluna, tipo);
  END IF;
END $$;
