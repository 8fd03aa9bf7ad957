-- What the slaughter-record maintenance needs to change a record's anomaly
-- rows by hand and to reprint its labels: the reason on a disqualified
-- D.I.A., the recomputation of the record's origins per control
-- point and of its result after a change.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia;

-- The reason a disqualified D.I.A. was disqualified for (one of its
-- history rows).
ALTER TABLE vanto_pec.dia ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar(20);

-- What the line gave a record apart from its anomaly rows (the chute's
-- "NR", an untraced animal's "NR", an "EX" confirmed without findings),
-- taken when the office first changes the record's rows, and the result the
-- office's reprocessing wrote last. A result written afterwards by another
-- point no longer matches the latter, so it is taken again.
ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS resultado_sem_anomalia varchar(2),
  ADD COLUMN IF NOT EXISTS resultado_reprocessado varchar(2);

-- The weight of a record's result: "NR" over "NE" over "EX" (an animal out
-- of traceability stays out whatever else it has, as control point 1 gives
-- it); null for any text that is no result of the system.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.peso_resultado(p_resultado varchar)
RETURNS int LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_resultado WHEN 'NR' THEN 3 WHEN 'NE' THEN 2 WHEN 'EX' THEN 1 END
$$;

-- The heavier of two results; a text that is no result counts as none.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.pior_resultado(p_a varchar, p_b varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN vanto_pec_pkg_historico_anomalia.peso_resultado(p_b) IS NULL
                THEN CASE WHEN vanto_pec_pkg_historico_anomalia.peso_resultado(p_a) IS NULL THEN NULL ELSE p_a END
              WHEN coalesce(vanto_pec_pkg_historico_anomalia.peso_resultado(p_a), 0)
                   >= vanto_pec_pkg_historico_anomalia.peso_resultado(p_b) THEN p_a
              ELSE p_b END
$$;

-- The result the record keeps whatever its rows say: "NR" for an animal
-- without traceability (its ear tag is its lot's "SB" or "NR" value); the
-- line's result when no row gave it (the chute's "NR", an "EX"); "EX" when
-- the rows gave it.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.resultado_linha(p_id_registro_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pec_pkg_historico_anomalia.pior_resultado(
           CASE WHEN r.numero_brinco IN (vanto_pec_pkg_registro_abate.sigla_pistagem(r.id_lote_abate, 'SB'),
                                         vanto_pec_pkg_registro_abate.sigla_pistagem(r.id_lote_abate, 'NR'))
                THEN 'NR' END,
           CASE WHEN NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                                  WHERE h.id_registro_abate = r.id_registro_abate
                                    AND h.resultado_classificacao = r.resultado_classificacao)
                THEN r.resultado_classificacao
                ELSE 'EX' END)
    FROM vanto_pec.registro_abate r
   WHERE r.id_registro_abate = p_id_registro_abate
$$;

-- Run under the record's lock before the office changes its rows: keeps
-- what the line gave it, unless it was kept already for the same result.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.guarda_resultado_linha(p_id_registro_abate numeric)
RETURNS void LANGUAGE sql VOLATILE AS $$
  UPDATE vanto_pec.registro_abate r
     SET resultado_sem_anomalia = vanto_pec_pkg_historico_anomalia.resultado_linha(r.id_registro_abate),
         resultado_reprocessado = r.resultado_classificacao
   WHERE r.id_registro_abate = p_id_registro_abate
     AND (r.resultado_reprocessado IS DISTINCT FROM r.resultado_classificacao
          OR r.resultado_classificacao IS NULL AND r.resultado_sem_anomalia IS NULL)
$$;

-- Recomputes, from the record's anomaly rows, the origin it keeps at each
-- control point (band A's and band B's from the final inspection on) and
-- its result: the heaviest of its rows' results and of what the line gave
-- it apart from them. So the office never writes a code the system does
-- not have, never makes exportable an animal the line disqualified without
-- a row, and gives a record freed of its rows the line's result back. A
-- record whose line result was not kept keeps at least its present result.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.reprocessa_anomalias(p_id_registro_abate numeric)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_resultado varchar(2);
  v_linha varchar(2);
BEGIN
  SELECT h.resultado_classificacao INTO v_resultado
    FROM vanto_pec.historico_anomalia h
   WHERE h.id_registro_abate = p_id_registro_abate
     AND vanto_pec_pkg_historico_anomalia.peso_resultado(h.resultado_classificacao) IS NOT NULL
   ORDER BY vanto_pec_pkg_historico_anomalia.peso_resultado(h.resultado_classificacao) DESC,
            h.id_historico_anomalia
   LIMIT 1;
  SELECT CASE WHEN r.resultado_reprocessado IS NOT DISTINCT FROM r.resultado_classificacao
              THEN r.resultado_sem_anomalia
              ELSE vanto_pec_pkg_historico_anomalia.pior_resultado(
                     r.resultado_classificacao, vanto_pec_pkg_historico_anomalia.resultado_linha(r.id_registro_abate))
         END
    INTO v_linha
    FROM vanto_pec.registro_abate r
   WHERE r.id_registro_abate = p_id_registro_abate;
  v_resultado := vanto_pec_pkg_historico_anomalia.pior_resultado(v_linha, v_resultado);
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
         resultado_classificacao = v_resultado,
         resultado_reprocessado = v_resultado
   WHERE id_registro_abate = p_id_registro_abate;
  PERFORM vanto_pec_pkg_registro_abate.classifica_ph(p_id_registro_abate, 0);
END $$;

-- Text as text, as the suite's database converts it, for label filters
-- that compare a band column of text or of numbers with the same keys.
CREATE OR REPLACE FUNCTION oracle.to_char(p_texto text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT p_texto $$;
