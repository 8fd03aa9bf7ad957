-- What the slaughter schedule and the corral-stage monitoring read of the
-- lots' reception: arrival, property and truck of each reception, the
-- state and the rejected, emergency and dead animals of each corral
-- allocation, the lot's closing date, the order's slaughter type, the
-- company's schedule-closing flag and the property's production systems.
SET client_min_messages = warning;

ALTER TABLE vanto_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS data_chegada oracle.date,
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10);

ALTER TABLE vanto_fro.equipamento
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2);

-- 'C': the animals stand in the corral; other states are not received.
ALTER TABLE vanto_pec.lote_abate_curral
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'C',
  ADD COLUMN IF NOT EXISTS quantidade_rejeitado numeric(5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_emergencia numeric(5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_morto numeric(5) DEFAULT 0;

ALTER TABLE vanto_pec.lote_abate
  ADD COLUMN IF NOT EXISTS data_fechamento oracle.date;

ALTER TABLE vanto_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS tipo_abate varchar(1);

ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS fechamento_escala_abate numeric(1) DEFAULT 0;

ALTER TABLE vanto_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS pecuaria_cria numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pecuaria_recria numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pecuaria_engorda numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pecuaria_leite numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS observacao varchar(400);

CREATE INDEX IF NOT EXISTS item_ordem_compra_gado_ordem ON vanto_pec.item_ordem_compra_gado (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS acerto_ordem ON vanto_pec.acerto (id_ordem_compra_gado);
