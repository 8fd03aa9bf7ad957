-- Stand-ins of the exportable summaries (R09, R12).
--
-- Which export destinations ('D') a habilitation ('P') allows; the
-- destinations' pH and maturation requirements.
CREATE TABLE IF NOT EXISTS vanto_pec.destino_abate_procedencia (
  id_destino_abate_procedencia numeric(10)  PRIMARY KEY,
  id_destino_procedencia       numeric(10)  NOT NULL,
  id_destino_abate             numeric(10)  NOT NULL,
  permitir                     numeric(1)   NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS destino_abate_procedencia_origem
  ON vanto_pec.destino_abate_procedencia (id_destino_procedencia, id_destino_abate);

ALTER TABLE vanto_pec.destino_abate
  ADD COLUMN IF NOT EXISTS ph numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desclassifica_ph numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tempo_maturacao numeric(1) DEFAULT 0;
