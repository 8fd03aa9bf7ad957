-- A stand-in for the schema, for what scripts/demo-db.sh reads and grants:
-- the slaughter records and corral readings with their sequences, and the
-- role the demo login is given.
DO $$ BEGIN CREATE ROLE vanto_user NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;
CREATE SCHEMA IF NOT EXISTS vanto_pec;
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_registro_abate;
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_registro_curral;
CREATE TABLE IF NOT EXISTS vanto_pec.registro_abate (id_registro_abate numeric PRIMARY KEY, id_lote_abate numeric);
CREATE TABLE IF NOT EXISTS vanto_pec.registro_curral (id_registro_curral numeric PRIMARY KEY, id_lote_abate numeric);
