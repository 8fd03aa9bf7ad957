-- What the deboning production synthesis (R20) reads beside the report
-- tables: the origin a weighing order names. The suite keeps its origins
-- as slaughter destinations (ORDEM_PRODUCAO.ID_PROCEDENCIA holds a
-- destination's id), so the origins are read from there.
CREATE OR REPLACE VIEW vanto_pcp.procedencia AS
SELECT d.id_destino_abate AS id_procedencia, d.descricao
  FROM vanto_pec.destino_abate d;

-- Separation lots ("Lote EUA"): the lots a day's automated production is
-- separated into, each pre-label printed for one of them; a box (stock
-- lot) made under a pre-label belongs to its separation lot.
CREATE TABLE IF NOT EXISTS vanto_pcp.lote_separacao (
  id_lote_separacao      numeric(10)  PRIMARY KEY,
  data_lote              oracle.date  NOT NULL,
  sequencia_lote         numeric(4)   NOT NULL
);
ALTER TABLE vanto_pcp.pre_etiqueta ADD COLUMN IF NOT EXISTS id_lote_separacao numeric(10);
CREATE INDEX IF NOT EXISTS producao_automatica_lote_entrada ON vanto_pcp.producao_automatica (id_lote_entrada);
