-- What control point 2 and the dentition-age point write on a slaughter
-- record: the band control point 1 gave (kept when the teeth change it),
-- when and by whom the chronology was judged; the lock that keeps a badge
-- to one record of a date, and the index of the records still without
-- badge that control point 2 takes in sequence order.
SET client_min_messages = warning;

ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS id_idade_ponto1 numeric(10),
  ADD COLUMN IF NOT EXISTS data_cronologia oracle.date,
  ADD COLUMN IF NOT EXISTS usuario_cronologia varchar(60);

CREATE INDEX IF NOT EXISTS registro_abate_sem_cracha
  ON vanto_pec.registro_abate (data_abate, sequencia_abate) WHERE cracha IS NULL;
-- and the count of a lot's records still without badge that it shows
CREATE INDEX IF NOT EXISTS registro_abate_lote_sem_cracha
  ON vanto_pec.registro_abate (id_lote_abate, data_abate) WHERE cracha IS NULL;

-- Held until the end of the caller's transaction: one writer of the badges
-- of a slaughter date at a time (a badge is unique on its date whatever the
-- company), so a badge checked under it cannot be taken before the write.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.bloqueia_cracha_dia(p_data_abate timestamp)
RETURNS void LANGUAGE sql VOLATILE AS $$
  SELECT pg_advisory_xact_lock(8448, hashtext(p_data_abate::date::text))
$$;
