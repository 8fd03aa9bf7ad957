-- Deboning traceability: the traced item of a received quarter (the
-- slaughter data the sending plant printed on it), the pallets boxes stand
-- on, and the Chile classification of each half of a carcass.
CREATE TABLE IF NOT EXISTS vanto_pcp.recepcao_item_rastreado (
  id_recepcao_item_rastreado   numeric(12)  PRIMARY KEY,
  id_item_recepcao_produto     numeric(12),
  id_lote_entrada              numeric(12),
  sif                          varchar(20),
  data_abate                   oracle.date,
  sequencia_abate              numeric(6),
  sequencia_lote_transferencia numeric(6),
  dia                          varchar(30),
  banda                        numeric(1),
  valor_ph                     numeric(4,2)
);
CREATE INDEX IF NOT EXISTS recepcao_item_rastreado_lote
  ON vanto_pcp.recepcao_item_rastreado (id_lote_entrada);

CREATE TABLE IF NOT EXISTS vanto_pcp.pallet (
  id_pallet                numeric(10)  PRIMARY KEY,
  codigo_empresa           numeric(4),
  id_endereco_almoxarifado numeric(10),
  descricao                varchar(60)
);

ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS classificacao_chile_a varchar(10),
  ADD COLUMN IF NOT EXISTS classificacao_chile_b varchar(10);
