-- Where a disqualification takes a carcass: the downgrade chain of the
-- origins, kept as rows, and the function the stations and the record
-- maintenance ask for the next origin of a record.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia;

-- One step of the chain: a carcass of origin ID_DESTINO_ABATE disqualified
-- for MOTIVO_DESCLASSIFICACAO goes to ID_DESTINO_REBAIXADO. A row without
-- reason is the origin's step for every reason that has no row of its own.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_destino_abate_rebaixamento;
CREATE TABLE IF NOT EXISTS vanto_pec.destino_abate_rebaixamento (
  id_destino_abate_rebaixamento numeric(10) PRIMARY KEY
                                 DEFAULT nextval('vanto_pec.sq_destino_abate_rebaixamento'),
  id_destino_abate        numeric(10)  NOT NULL REFERENCES vanto_pec.destino_abate,
  motivo_desclassificacao varchar(20),
  id_destino_rebaixado    numeric(10)  NOT NULL REFERENCES vanto_pec.destino_abate,
  ativo                   numeric(1)   NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IF NOT EXISTS destino_abate_rebaixamento_passo
  ON vanto_pec.destino_abate_rebaixamento (id_destino_abate, coalesce(motivo_desclassificacao, ''));

-- The origin a record goes to when it is disqualified for a reason at a
-- point: the step of the chain from the given origin (or, without one, the
-- record's own origin for the band: its final origin, else its lot's
-- demoted origin, else the lot's) for that reason. Null when the reason
-- does not disqualify under that origin (no active rule with DESCLASSIFICA
-- = 1) or the chain has no step for it: the carcass keeps its origin.
-- The point and the fourth argument (always 0) do not change the step.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.retorna_proxima_procedencia(
  p_id_registro_abate numeric, p_ponto_controle varchar, p_motivo varchar, p_zero numeric,
  p_banda varchar, p_id_destino_origem numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  WITH origem AS (
    SELECT CASE WHEN coalesce(p_id_destino_origem, 0) <> 0 THEN p_id_destino_origem
                ELSE (SELECT coalesce(CASE WHEN p_banda = 'B' THEN r.procedencia_final_b
                                           ELSE r.procedencia_final END,
                                      vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(
                                        0, 0, l.id_lote_abate),
                                      l.id_destino_abate)
                        FROM vanto_pec.registro_abate r
                        LEFT JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
                       WHERE r.id_registro_abate = p_id_registro_abate) END AS id
  )
  SELECT p.id_destino_rebaixado
    FROM origem o
    JOIN vanto_pec.destino_abate_rebaixamento p ON p.id_destino_abate = o.id AND p.ativo = 1
                                                AND (p.motivo_desclassificacao = p_motivo
                                                     OR p.motivo_desclassificacao IS NULL)
   WHERE EXISTS (SELECT 1
                   FROM vanto_pec.destino_abate_motivo dm
                   JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = dm.motivo_desclassificacao
                  WHERE dm.id_destino_abate = o.id AND dm.motivo_desclassificacao = p_motivo
                    AND dm.desclassifica = 1 AND coalesce(m.ativo, 1) = 1)
   ORDER BY p.motivo_desclassificacao NULLS LAST
   LIMIT 1
$$;
