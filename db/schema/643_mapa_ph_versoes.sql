-- What the older pH maps read besides the newest one's tables.
--
-- The production-planning parameters of a company: the observation text
-- the pH map keeps between requests (one row per company, made by the
-- map's first save when the company has none).
CREATE TABLE IF NOT EXISTS vanto_pcp.parametros (
  codigo_empresa         numeric(4)   PRIMARY KEY REFERENCES vanto_fis.empresa,
  observacao_r10         text
);

-- The company's fixed observation under each chamber of the pH check.
ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS observacao_checagem_ph varchar(4000);

-- The result the pH of a chamber item gives for an export destination:
-- 'EX' when the pH lies within the destination's accepted range (the
-- matured range for an opening with maturation; a bound not set does not
-- limit), 'NE' when outside; an item without pH keeps its own result.
CREATE OR REPLACE FUNCTION vanto_pec.resultado_classificacao_ph(p_id_item numeric, p_id_destino numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN i.valor_ph IS NULL THEN i.resultado_classificacao
              WHEN i.valor_ph >= coalesce(CASE WHEN h.maturacao = 1 THEN d.minimo_ph_maturado ELSE d.minimo_ph END,
                                          i.valor_ph)
               AND i.valor_ph <= coalesce(CASE WHEN h.maturacao = 1 THEN d.limite_ph_maturado ELSE d.limite_ph END,
                                          i.valor_ph)
              THEN 'EX' ELSE 'NE' END
    FROM vanto_pec.historico_abertura_camara_item i
    JOIN vanto_pec.historico_abertura_camara h ON h.id_historico_abertura_camara = i.id_historico_abertura_camara
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = p_id_destino
   WHERE i.id_hist_abertura_camara_item = p_id_item
$$;
