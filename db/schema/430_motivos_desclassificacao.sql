-- Disqualification reasons as the office maintains them: where each reason
-- is offered, who deactivated it, its number, one rule per reason and
-- origin or destination, and the slaughter-record columns the classification station's reason dialog
-- reads (where each band was stored and for which destination).
SET client_min_messages = warning;

ALTER TABLE vanto_pec.motivo_desclassificacao
  ADD COLUMN IF NOT EXISTS visib_quarteio numeric(1),
  ADD COLUMN IF NOT EXISTS visib_enderecamento numeric(1),
  ADD COLUMN IF NOT EXISTS usuario_desativacao varchar(60),
  ADD COLUMN IF NOT EXISTS data_desativacao oracle.date;

-- CODIGO is the number shown in lists. Older databases held it as text (the
-- sigla or digits): digits keep their number, anything else, and a number
-- already taken, gets the next free one, so the unique index below holds.
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
       WHERE table_schema = 'vanto_pec' AND table_name = 'motivo_desclassificacao'
         AND column_name = 'codigo') <> 'numeric' THEN
    ALTER TABLE vanto_pec.motivo_desclassificacao ADD COLUMN codigo_numero numeric(6);
    UPDATE vanto_pec.motivo_desclassificacao m
       SET codigo_numero = n.codigo
      FROM (SELECT sigla, codigo::numeric AS codigo,
                   row_number() OVER (PARTITION BY codigo::numeric ORDER BY sigla) AS ordem
              FROM vanto_pec.motivo_desclassificacao
             WHERE codigo ~ '^\s*[0-9]{1,6}\s*$') n
     WHERE m.sigla = n.sigla AND n.ordem = 1;
    UPDATE vanto_pec.motivo_desclassificacao m
       SET codigo_numero = n.base + n.ordem
      FROM (SELECT sigla, row_number() OVER (ORDER BY sigla) AS ordem,
                   (SELECT coalesce(max(codigo_numero), 0) FROM vanto_pec.motivo_desclassificacao) AS base
              FROM vanto_pec.motivo_desclassificacao
             WHERE codigo_numero IS NULL) n
     WHERE m.sigla = n.sigla;
    ALTER TABLE vanto_pec.motivo_desclassificacao DROP COLUMN codigo;
    ALTER TABLE vanto_pec.motivo_desclassificacao RENAME COLUMN codigo_numero TO codigo;
  END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS motivo_desclassificacao_codigo
  ON vanto_pec.motivo_desclassificacao (codigo);

-- One rule per origin or destination and reason. Older databases may hold
-- the same rule twice: the first one stays.
DO $$
BEGIN
  IF to_regclass('vanto_pec.destino_abate_motivo_uk') IS NULL THEN
    DELETE FROM vanto_pec.destino_abate_motivo d
     USING vanto_pec.destino_abate_motivo o
     WHERE o.id_destino_abate = d.id_destino_abate
       AND o.motivo_desclassificacao = d.motivo_desclassificacao
       AND o.id_destino_abate_motivo < d.id_destino_abate_motivo;
    CREATE UNIQUE INDEX destino_abate_motivo_uk
      ON vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao);
  END IF;
END $$;

-- Where each band of a carcass was stored and for which destination it was
-- classified (the final classification writes them).
ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric(10),
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado_b numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_classfinal numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_classfinal_b numeric(10);
CREATE INDEX IF NOT EXISTS registro_abate_endereco
  ON vanto_pec.registro_abate (data_abate, id_endereco_almoxarifado);
CREATE INDEX IF NOT EXISTS registro_abate_endereco_b
  ON vanto_pec.registro_abate (data_abate, id_endereco_almoxarifado_b);

-- Whether any anomaly row names the reason (such a reason may be
-- deactivated, not deleted).
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_motivo_desclassificacao;
CREATE OR REPLACE FUNCTION vanto_pec_pkg_motivo_desclassificacao.motivo_utilizado(p_sigla varchar)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia WHERE motivo_desclassificacao = p_sigla)
                OR EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia_gta WHERE motivo_desclassificacao = p_sigla)
                OR EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia_dia WHERE motivo_desclassificacao = p_sigla)
                OR EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia_curral WHERE motivo_desclassificacao = p_sigla)
              THEN 1 ELSE 0 END::numeric
$$;
CREATE INDEX IF NOT EXISTS historico_anomalia_motivo
  ON vanto_pec.historico_anomalia (motivo_desclassificacao);

-- Who deactivated a reason and when, kept by the database whatever screen
-- or process deactivates it; reactivating clears them.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_motivo_desclassificacao.registra_desativacao()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.ativo = 0 AND coalesce(OLD.ativo, 1) <> 0 THEN
    NEW.usuario_desativacao := upper(session_user::text);
    NEW.data_desativacao := localtimestamp(0);
  ELSIF coalesce(NEW.ativo, 1) <> 0 AND OLD.ativo = 0 THEN
    NEW.usuario_desativacao := NULL;
    NEW.data_desativacao := NULL;
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS motivo_desclassificacao_desativacao ON vanto_pec.motivo_desclassificacao;
CREATE TRIGGER motivo_desclassificacao_desativacao
  BEFORE UPDATE OF ativo ON vanto_pec.motivo_desclassificacao
  FOR EACH ROW EXECUTE FUNCTION vanto_pec_pkg_motivo_desclassificacao.registra_desativacao();
