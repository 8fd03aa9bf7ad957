-- The change log of the anomaly rows: one row per finding written, changed
-- or removed, with the habilitation the record had before and after it, so
-- that the lowered-habilitation check can show who lowered a carcass and
-- when. Written by triggers on VANTO_PEC.HISTORICO_ANOMALIA, whoever writes
-- the finding (a station, the record maintenance, the demo's generator).
SET client_min_messages = warning;

CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_historico_anomalia_log;
CREATE TABLE IF NOT EXISTS vanto_pec.historico_anomalia_log (
  id_historico_anomalia_log numeric(12) PRIMARY KEY DEFAULT nextval('vanto_pec.sq_historico_anomalia_log'),
  id_historico_anomalia   numeric(12),
  id_registro_abate       numeric(12)  NOT NULL,
  -- 'I' inserted, 'U' changed, 'D' removed
  operacao                varchar(1)   NOT NULL,
  motivo_desclassificacao varchar(20),
  ponto_controle          varchar(3),
  banda                   varchar(2),
  data_log                oracle.date  NOT NULL DEFAULT sysdate(),
  usuario_log             varchar(60)  DEFAULT session_user,
  insercao_manual         numeric(1)   DEFAULT 0,
  procedencia_anterior    numeric(10),
  procedencia_atual       numeric(10)
);
CREATE INDEX IF NOT EXISTS historico_anomalia_log_registro
  ON vanto_pec.historico_anomalia_log (id_registro_abate, id_historico_anomalia_log);

-- The time the animal was identified at control point 1 (the record is
-- made there).
ALTER TABLE vanto_pec.registro_abate ADD COLUMN IF NOT EXISTS data_identificacao oracle.date;

-- The habilitation a record holds for a band: its final origin for the
-- band, else its lot's demoted origin, else the lot's.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.procedencia_atual(p_id_registro_abate numeric,
                                                                           p_banda varchar)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(CASE WHEN p_banda = 'B' THEN r.procedencia_final_b ELSE r.procedencia_final END,
                  vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, l.id_lote_abate),
                  l.id_destino_abate)
    FROM vanto_pec.registro_abate r
    LEFT JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
   WHERE r.id_registro_abate = p_id_registro_abate
$$;

-- Where a finding takes the record: the next origin of the downgrade chain
-- from the habilitation it holds, or that habilitation when the reason
-- does not disqualify under it.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.procedencia_apos(p_id_registro_abate numeric,
  p_ponto varchar, p_motivo varchar, p_banda varchar, p_atual numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(vanto_pec_pkg_historico_anomalia.retorna_proxima_procedencia(p_id_registro_abate, p_ponto,
                    p_motivo, 0, p_banda, p_atual), p_atual)
$$;

-- One statement's findings into the log at once (a generator writes
-- thousands in one statement), with the habilitation before and after the
-- finding as the anomaly row holds them; where the row does not hold them,
-- the record's habilitation and where the finding takes it. A removed
-- finding goes back from where it took the record to where it came from.
CREATE OR REPLACE FUNCTION vanto_pec.historico_anomalia_registra_log()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO vanto_pec.historico_anomalia_log
      (id_historico_anomalia, id_registro_abate, operacao, motivo_desclassificacao, ponto_controle, banda,
       insercao_manual, procedencia_anterior, procedencia_atual)
    SELECT n.id_historico_anomalia, n.id_registro_abate, 'I', n.motivo_desclassificacao, n.ponto_controle, n.banda,
           coalesce(n.manual, 0), x.anterior,
           coalesce(n.id_habilitacao_atual,
                    vanto_pec_pkg_historico_anomalia.procedencia_apos(n.id_registro_abate, n.ponto_controle,
                      n.motivo_desclassificacao, n.banda, x.anterior))
      FROM novas n
      CROSS JOIN LATERAL (SELECT coalesce(n.id_habilitacao_anterior,
                                          vanto_pec_pkg_historico_anomalia.procedencia_atual(n.id_registro_abate,
                                            n.banda)) AS anterior) x
     ORDER BY n.id_historico_anomalia;
  ELSIF TG_OP = 'UPDATE' THEN
    INSERT INTO vanto_pec.historico_anomalia_log
      (id_historico_anomalia, id_registro_abate, operacao, motivo_desclassificacao, ponto_controle, banda,
       insercao_manual, procedencia_anterior, procedencia_atual)
    SELECT n.id_historico_anomalia, n.id_registro_abate, 'U', n.motivo_desclassificacao, n.ponto_controle, n.banda,
           coalesce(n.manual, 0),
           coalesce(o.id_habilitacao_atual,
                    vanto_pec_pkg_historico_anomalia.procedencia_apos(o.id_registro_abate, o.ponto_controle,
                      o.motivo_desclassificacao, o.banda, x.origem)),
           coalesce(n.id_habilitacao_atual,
                    vanto_pec_pkg_historico_anomalia.procedencia_apos(n.id_registro_abate, n.ponto_controle,
                      n.motivo_desclassificacao, n.banda, x.origem))
      FROM novas n
      JOIN antigas o ON o.id_historico_anomalia = n.id_historico_anomalia
      CROSS JOIN LATERAL (SELECT coalesce(n.id_habilitacao_anterior,
                                          vanto_pec_pkg_historico_anomalia.procedencia_atual(n.id_registro_abate,
                                            n.banda)) AS origem) x
     WHERE (o.motivo_desclassificacao, o.ponto_controle, o.banda, o.resultado_classificacao, o.id_registro_abate,
            o.manual, o.id_habilitacao_anterior, o.id_habilitacao_atual)
           IS DISTINCT FROM
           (n.motivo_desclassificacao, n.ponto_controle, n.banda, n.resultado_classificacao, n.id_registro_abate,
            n.manual, n.id_habilitacao_anterior, n.id_habilitacao_atual)
     ORDER BY n.id_historico_anomalia;
  ELSE
    INSERT INTO vanto_pec.historico_anomalia_log
      (id_historico_anomalia, id_registro_abate, operacao, motivo_desclassificacao, ponto_controle, banda,
       insercao_manual, procedencia_anterior, procedencia_atual)
    SELECT o.id_historico_anomalia, o.id_registro_abate, 'D', o.motivo_desclassificacao, o.ponto_controle, o.banda,
           coalesce(o.manual, 0),
           coalesce(o.id_habilitacao_atual,
                    vanto_pec_pkg_historico_anomalia.procedencia_apos(o.id_registro_abate, o.ponto_controle,
                      o.motivo_desclassificacao, o.banda, x.origem)),
           x.origem
      FROM antigas o
      CROSS JOIN LATERAL (SELECT coalesce(o.id_habilitacao_anterior,
                                          vanto_pec_pkg_historico_anomalia.procedencia_atual(o.id_registro_abate,
                                            o.banda)) AS origem) x
     ORDER BY o.id_historico_anomalia;
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS historico_anomalia_log_i ON vanto_pec.historico_anomalia;
CREATE TRIGGER historico_anomalia_log_i AFTER INSERT ON vanto_pec.historico_anomalia
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vanto_pec.historico_anomalia_registra_log();
DROP TRIGGER IF EXISTS historico_anomalia_log_u ON vanto_pec.historico_anomalia;
CREATE TRIGGER historico_anomalia_log_u AFTER UPDATE ON vanto_pec.historico_anomalia
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
  FOR EACH STATEMENT EXECUTE FUNCTION vanto_pec.historico_anomalia_registra_log();
DROP TRIGGER IF EXISTS historico_anomalia_log_d ON vanto_pec.historico_anomalia;
CREATE TRIGGER historico_anomalia_log_d AFTER DELETE ON vanto_pec.historico_anomalia
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION vanto_pec.historico_anomalia_registra_log();
