-- The chilling-chamber map reads the reason a record was disqualified for
-- (a MOTIVO_DESCLASSIFICACAO sigla).
SET client_min_messages = warning;

ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar(20);
