-- What the deboning production synthesis (R20) reads beside the report
-- tables: the origin a weighing order names. The suite keeps its origins
-- as slaughter destinations (ORDEM_PRODUCAO.ID_PROCEDENCIA holds a
-- destination's id), so the origins are read from there.
CREATE OR REPLACE VIEW vanto_pcp.procedencia AS
SELECT d.id_destino_abate AS id_procedencia, d.descricao
  FROM vanto_pec.destino_abate d;
