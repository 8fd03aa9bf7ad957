-- The shipped-quarters map reads which weight the plant's expedition keeps:
-- GERAR_ESTOQUE_ABATE 'P' means the stock is made at slaughter and the
-- weight allocated to an order is the final shipped weight.
SET client_min_messages = warning;

ALTER TABLE vanto.config_vanto
  ADD COLUMN IF NOT EXISTS gerar_estoque_abate varchar(1);
