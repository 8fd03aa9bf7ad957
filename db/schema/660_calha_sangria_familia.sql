-- What the earlier bleeding-rail lists, the spinal-cord list, the corral
-- reading list and the chronology list read beyond the newest bleeding-rail
-- report: the age band's spinal-cord class, the record's reasons of every
-- point in the three-argument form, the test package's copy of it and the
-- reasons of a corral reading.
SET client_min_messages = warning;

-- 'A' fit, 'I' unfit; null: the band has no spinal-cord class.
ALTER TABLE vanto_pec.idade
  ADD COLUMN IF NOT EXISTS classificacao_medula varchar(1);

-- The record's reason codes of every point, by code, joined by commas (null
-- when none). The second argument is the two-argument form's mode (1: 'V'
-- for more than one reason); the third is unused here.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.concatena_anomalias(
  p_id_registro_abate numeric, p_modo numeric, p_flag numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pec_pkg_historico_anomalia.concatena_anomalias(p_id_registro_abate, p_modo)
$$;

-- The suite's test package keeps a one-argument copy of the same routine:
-- every reason code of the record, joined by commas, or null.
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia_teste;
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia_teste.concatena_anomalias(p_id_registro_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pec_pkg_historico_anomalia.concatena_anomalias(p_id_registro_abate, 0)
$$;

-- The reason codes found at the corral on one reading (a reason's number,
-- of two digits at least, or its sigla), by code, joined by commas; null
-- when none.
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia_curral;
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia_curral.anomalias_curral(p_id_registro_curral numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.codigo, ',' ORDER BY c.codigo)
    FROM (SELECT DISTINCT coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao)
                   AS codigo
            FROM vanto_pec.historico_anomalia_curral h
            LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
           WHERE h.id_registro_curral = p_id_registro_curral) c
$$;
