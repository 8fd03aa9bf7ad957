-- The corral reading point: what it needs besides the corral readings and
-- their findings (401_dia_gta.sql), the destinations' chronology columns
-- its lot picker lists, the lookups of a reading and the per-date lock
-- under which a reading takes its sequence.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_registro_curral;

-- How a destination that uses the chronology classifies by it.
ALTER TABLE vanto_pec.destino_abate
  ADD COLUMN IF NOT EXISTS forma_classificacao_cronologia varchar(10);

CREATE INDEX IF NOT EXISTS registro_curral_data ON vanto_pec.registro_curral (data_leitura);
CREATE INDEX IF NOT EXISTS registro_curral_documento ON vanto_pec.registro_curral (id_dia);
CREATE INDEX IF NOT EXISTS historico_anomalia_curral_registro
  ON vanto_pec.historico_anomalia_curral (id_registro_curral);
CREATE INDEX IF NOT EXISTS recebimento_gado_ordem ON vanto_pec.recebimento_gado (id_ordem_compra_gado);

-- Held to the end of the transaction by a station storing a reading of the
-- date: the sequence, the checks of a read and the insert of two stations
-- never interleave.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_curral.bloqueia_leitura_dia(p_data_leitura timestamp)
RETURNS void LANGUAGE sql VOLATILE AS $$
  SELECT pg_advisory_xact_lock(8482, hashtext(p_data_leitura::date::text))
$$;
