-- Pre-labels: labels printed on a production line before the box they
-- will mark is made, and their use. A pre-label is used when a box (its
-- stock lot) is produced under it: a row of PRODUCAO_AUTOMATICA then ties
-- the two, says whether the automated line made the box (ORIGEM_AUTOMATICA
-- 1) or it was made by hand, and when it was produced. No foreign key binds
-- them to the lines or the stock lots: those are cleared and planted again
-- by ranges, whatever refers to them.
CREATE TABLE IF NOT EXISTS vanto_pcp.pre_etiqueta (
  id_pre_etiqueta        numeric(12)  PRIMARY KEY,
  sequencial_produto     numeric(10)  NOT NULL,
  id_linha_producao      numeric(10)  NOT NULL,
  data_criacao           oracle.date  NOT NULL,
  usuario_criacao        varchar(60)
);
CREATE INDEX IF NOT EXISTS pre_etiqueta_criacao ON vanto_pcp.pre_etiqueta (data_criacao);

CREATE TABLE IF NOT EXISTS vanto_pcp.producao_automatica (
  id_producao_automatica numeric(12)  PRIMARY KEY,
  id_pre_etiqueta        numeric(12)  NOT NULL REFERENCES vanto_pcp.pre_etiqueta,
  id_lote_entrada        numeric(12),
  origem_automatica      numeric(1),
  data_producao          oracle.date
);
CREATE INDEX IF NOT EXISTS producao_automatica_pre_etiqueta ON vanto_pcp.producao_automatica (id_pre_etiqueta);
CREATE INDEX IF NOT EXISTS producao_automatica_data ON vanto_pcp.producao_automatica (data_producao);

-- the chamber a pallet stands in
ALTER TABLE vanto_pcp.pallet ADD COLUMN IF NOT EXISTS id_camara numeric(10);
