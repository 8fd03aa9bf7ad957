-- What the older identification station reads and writes besides control
-- point 1's columns: its company parameter (a sequence typed for the next
-- animal is allowed), the configuration key
-- that shows the lot's documents still to be read, a document's own
-- disqualification reason and the chute's answer on the slaughter record.
SET client_min_messages = warning;

ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS permite_alterar_seq_abate numeric(1) DEFAULT 0;

ALTER TABLE vanto.config_vanto
  ADD COLUMN IF NOT EXISTS visualizar_grid_rastr numeric(1) DEFAULT 0;

ALTER TABLE vanto_pec.dia
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar(20);

-- 1: the chute answered whether the animal is disqualified.
ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS classificou_canaleta numeric(1);
