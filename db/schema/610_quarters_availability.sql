-- What the quarters' availability (R120) reads beside the report tables.
--
-- The piece a quartering row made (1 hindquarter, 2 "ponta de agulha",
-- 3 forequarter); rows without one take their product's.
ALTER TABLE vanto_pcp.quarteio ADD COLUMN IF NOT EXISTS tipo_peca numeric(1);

-- Findings recorded on a quarter's stock lot after quartering.
CREATE TABLE IF NOT EXISTS vanto_pcp.historico_anomalia_quartos (
  id_historico_anomalia_quartos numeric(12) PRIMARY KEY,
  id_lote_entrada        numeric(12)  NOT NULL,
  motivo_desclassificacao varchar(20) NOT NULL,
  data_hora              oracle.date  DEFAULT sysdate()
);
CREATE INDEX IF NOT EXISTS historico_anomalia_quartos_lote
  ON vanto_pcp.historico_anomalia_quartos (id_lote_entrada);

-- A stock lot's exit is the loading scale's moment, to the millisecond: a
-- quarter that leaves in the last second of a day has left that day.
CALL public.pistagem_altera_tipo('vanto_pcp.lote_entrada', 'data_movimentacao_saida', 'timestamp(3) without time zone');
