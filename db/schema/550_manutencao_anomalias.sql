-- What the slaughter-record maintenance needs to change a record's anomaly
-- rows by hand and to reprint its labels: the reason on a disqualified
-- D.I.A., the recomputation of the record's origins per control
-- point and of its result after a change.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia;

-- The reason a disqualified D.I.A. was disqualified for (one of its
-- history rows).
ALTER TABLE vanto_pec.dia ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar(20);

-- Recomputes, from the record's anomaly rows, the origin it keeps at each
-- control point (band A's and band B's from the final inspection on) and
-- its result: the worst result of its rows (NE, then EX, then NR, then any
-- other), 'C' when it has none.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.reprocessa_anomalias(p_id_registro_abate numeric)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_resultado varchar(2);
BEGIN
  SELECT h.resultado_classificacao INTO v_resultado
    FROM vanto_pec.historico_anomalia h
   WHERE h.id_registro_abate = p_id_registro_abate
   ORDER BY CASE h.resultado_classificacao WHEN 'NE' THEN 1 WHEN 'EX' THEN 2 WHEN 'NR' THEN 3 ELSE 4 END,
            h.id_historico_anomalia
   LIMIT 1;
  UPDATE vanto_pec.registro_abate
     SET procedencia_curral = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['CUR'], ARRAY['A', 'B', 'AB']),
         procedencia_calha = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['CAL'], ARRAY['A', 'B', 'AB']),
         procedencia_cronologia = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['CRO'], ARRAY['A', 'B', 'AB']),
         procedencia_dif = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['DIF'], ARRAY['A', 'AB']),
         procedencia_dif_b = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['DIF'], ARRAY['B', 'AB']),
         procedencia_classfinal = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['FIN'], ARRAY['A', 'AB']),
         procedencia_classfinal_b = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['FIN'], ARRAY['B', 'AB']),
         procedencia_camara = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['CAM'], ARRAY['A', 'AB']),
         procedencia_camara_b = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['CAM'], ARRAY['B', 'AB']),
         resultado_classificacao = coalesce(v_resultado, 'C')
   WHERE id_registro_abate = p_id_registro_abate;
  PERFORM vanto_pec_pkg_registro_abate.classifica_ph(p_id_registro_abate, 0);
END $$;

-- Text as text, as the suite's database converts it, for label filters
-- that compare a band column of text or of numbers with the same keys.
CREATE OR REPLACE FUNCTION oracle.to_char(p_texto text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT p_texto $$;
