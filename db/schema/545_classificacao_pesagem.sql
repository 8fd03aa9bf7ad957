-- The weighing-station classification: the scale terminal that made each
-- weighing, and a weighing linked to one slaughter record at most.
SET client_min_messages = warning;

ALTER TABLE vanto_pec.carcaca_pesagem
  ADD COLUMN IF NOT EXISTS nome_terminal varchar(60),
  ADD COLUMN IF NOT EXISTS id_tipificacao_gado numeric(10);

-- Two stations linking at once never share a weighing (0 and null: none).
CREATE UNIQUE INDEX IF NOT EXISTS registro_abate_carcaca_pesagem_unica
  ON vanto_pec.registro_abate (id_carcaca_pesagem) WHERE id_carcaca_pesagem <> 0;
